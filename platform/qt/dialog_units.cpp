#include "platform/qt/dialog_units.h"

#include <QFontMetrics>

#include "platform/qt/byte_text.h"
#include "platform/qt/default_font.h"

namespace platform::qt {

namespace {

// value * numerator / denominator, halves away from zero.
int Scale(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int letters = static_cast<int>(kLetters.size());
  return {(metrics.horizontalAdvance(kLetters) + letters / 2) / letters, metrics.height()};
}

QRect DialogUnitsToPixels(DialogBaseUnits units, int x, int y, int width, int height) {
  return QRect(Scale(x, units.x, 4), Scale(y, units.y, 8), Scale(width, units.x, 4),
               Scale(height, units.y, 8));
}

QFont DialogFont(const resources::DialogTemplate& dialog) {
  if (dialog.font.empty()) return DefaultFont();
  QFont font(dialog.font == "Helv" ? DefaultFont().family() : ToQString(dialog.font));
  font.setStyleHint(QFont::SansSerif);
  if (dialog.pointSize > 0) font.setPointSize(dialog.pointSize);
  return font;
}

}  // namespace platform::qt
