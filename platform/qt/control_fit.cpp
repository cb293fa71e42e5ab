#include "platform/qt/control_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace platform::qt {

namespace {

using resources::ControlKind;

int Metric(const QWidget& widget, QStyle::PixelMetric metric) {
  return widget.style()->pixelMetric(metric, nullptr, &widget);
}

int WidestDigit(const QFontMetrics& metrics) {
  int widest = 0;
  for (char digit = '0'; digit <= '9'; ++digit)
    widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
  return widest;
}

// As the edit sizes itself: the text, its inner margins and the cursor,
// inside the style's frame.
int EditWidth(const QLineEdit& edit, int characters) {
  const QFontMetrics metrics(edit.font());
  const QMargins margins = edit.textMargins();
  constexpr int kInnerMargin = 2;  // each side, as the edit keeps it
  const int text =
      WidestDigit(metrics) * characters + 2 * kInnerMargin + margins.left() + margins.right() + 1;
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth = Metric(edit, QStyle::PM_DefaultFrameWidth);
  return edit.style()
      ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, metrics.height()), &edit)
      .width();
}

}  // namespace

int NeededWidth(const QWidget& widget, const resources::ControlTemplate& control) {
  const QFontMetrics metrics(widget.font());
  switch (control.kind) {
    case ControlKind::Text:
    case ControlKind::CentredText:
      return metrics.horizontalAdvance(static_cast<const QLabel&>(widget).text());
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      return metrics.size(Qt::TextShowMnemonic, static_cast<const QAbstractButton&>(widget).text())
                 .width() +
             2 * Metric(widget, QStyle::PM_ButtonMargin) +
             2 * Metric(widget, QStyle::PM_DefaultFrameWidth);
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      return widget.sizeHint().width();
    case ControlKind::Edit:
      return control.textLimit > 0
                 ? EditWidth(static_cast<const QLineEdit&>(widget), control.textLimit)
                 : 0;
    case ControlKind::GroupBox:
    case ControlKind::ListBox:
    case ControlKind::ShadedFrame:
    case ControlKind::Icon:
      return 0;
  }
  return 0;
}

DialogBaseUnits FittingBaseUnits(DialogBaseUnits font, const std::vector<PlacedControl>& controls) {
  int x = font.x;
  for (const auto& [widget, control] : controls) {
    if (control->width <= 0) continue;
    // The smallest base whose width in pixels, width * x / 4, holds the need.
    const int need = NeededWidth(*widget, *control);
    x = std::max(x, (4 * need + control->width - 1) / control->width);
  }
  return {x, (font.y * x + font.x / 2) / font.x};
}

}  // namespace platform::qt
