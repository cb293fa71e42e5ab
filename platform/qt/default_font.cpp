#include "platform/qt/default_font.h"

namespace platform::qt {

QFont DefaultFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(14);
  return font;
}

}  // namespace platform::qt
