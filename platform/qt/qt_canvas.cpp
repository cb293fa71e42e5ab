#include "platform/qt/qt_canvas.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/palette.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/default_font.h"
#include "text/shown_text.h"

namespace platform::qt {

namespace {

QColor ToColour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Any int is accepted; what lies this far off every device is drawn at the
// limit, which keeps the arithmetic below from overflowing.
int OnDevice(long long coordinate) {
  constexpr long long kFar = 1 << 24;
  return static_cast<int>(std::clamp(coordinate, -kFar, kFar));
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter, QPoint origin)
    : painter_(painter), origin_(origin), font_(DefaultFont()) {
  painter_.save();
}

QtCanvas::~QtCanvas() { painter_.restore(); }

void QtCanvas::SelectPen(const PenSpec& pen) { pen_ = pen; }

void QtCanvas::SelectBrush(BrushSpec brush) { brush_ = brush; }

QRect QtCanvas::DeviceBox(int left, int top, int right, int bottom) const {
  const int x0 = OnDevice(static_cast<long long>(std::min(left, right)) - origin_.x());
  const int x1 = OnDevice(static_cast<long long>(std::max(left, right)) - origin_.x());
  const int y0 = OnDevice(static_cast<long long>(std::min(top, bottom)) - origin_.y());
  const int y1 = OnDevice(static_cast<long long>(std::max(top, bottom)) - origin_.y());
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

QColor QtCanvas::PenColour() const {
  const int index = std::clamp(pen_.paletteIndex, 0, static_cast<int>(kSystemPalette.size()) - 1);
  return ToColour(kSystemPalette[static_cast<std::size_t>(index)]);
}

QColor QtCanvas::BrushColour() const {
  return brush_ == BrushSpec::LightGrey ? QColor(192, 192, 192) : QColor(255, 255, 255);
}

// A zero width means the thinnest line, as on the old device.
int QtCanvas::PenWidth() const { return std::max(pen_.width, 1); }

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  const QRect box = DeviceBox(left, top, right, bottom);
  if (box.isEmpty()) return;
  if (pen_.style == PenSpec::Style::Null) {
    painter_.fillRect(box.adjusted(0, 0, -1, -1), BrushColour());
    return;
  }
  const int width = PenWidth();
  const int outside = width / 2;
  const QRect outer = box.adjusted(-outside, -outside, outside, outside);
  painter_.fillRect(outer, PenColour());
  const QRect inner = outer.adjusted(width, width, -width, -width);
  if (!inner.isEmpty()) painter_.fillRect(inner, BrushColour());
}

void QtCanvas::Ellipse(int left, int top, int right, int bottom) {
  const QRect box = DeviceBox(left, top, right, bottom);
  if (box.isEmpty()) return;
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setBrush(BrushColour());
  if (pen_.style == PenSpec::Style::Null) {
    painter_.setPen(Qt::NoPen);
    painter_.drawEllipse(QRectF(box.x(), box.y(), box.width() - 1, box.height() - 1));
  } else {
    // The outline runs through the centres of the border pixels.
    painter_.setPen(QPen(PenColour(), PenWidth(), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter_.drawEllipse(
        QRectF(box.x() + 0.5, box.y() + 0.5, box.width() - 1.0, box.height() - 1.0));
  }
  painter_.restore();
}

QPoint QtCanvas::OnDevicePoint(int x, int y) const {
  return QPoint(OnDevice(static_cast<long long>(x) - origin_.x()),
                OnDevice(static_cast<long long>(y) - origin_.y()));
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  // Names drawn on the map stay on one line, their control bytes escaped.
  const QString shown = QString::fromStdString(text::ShownName(text));
  const QFontMetrics metrics(font_, painter_.device());
  const QPoint at = OnDevicePoint(x, y);
  painter_.save();
  painter_.fillRect(QRect(at, QSize(metrics.horizontalAdvance(shown), metrics.height())),
                    Qt::white);
  painter_.setFont(font_);
  painter_.setPen(Qt::black);
  painter_.drawText(QPoint(at.x(), at.y() + metrics.ascent()), shown);
  painter_.restore();
}

// The text's background box and whatever of its glyphs reaches beyond it.
void QtCanvas::EraseText(int x, int y, std::string_view text) {
  const QString shown = QString::fromStdString(text::ShownName(text));
  const QFontMetrics metrics(font_, painter_.device());
  const QPoint at = OnDevicePoint(x, y);
  const QRect background(at, QSize(metrics.horizontalAdvance(shown), metrics.height()));
  const QRect glyphs = metrics.boundingRect(shown).translated(at.x(), at.y() + metrics.ascent());
  painter_.fillRect(background.united(glyphs), Qt::white);
}

}  // namespace platform::qt
