#include "platform/qt/client_paint.h"

#include "platform/palette.h"
#include "platform/qt/default_font.h"
#include "platform/qt/qt_canvas.h"

namespace platform::qt {

void PaintClient(QPainter& painter, QSize size, QPoint origin, WindowClient* client) {
  painter.fillRect(QRect(QPoint(0, 0), size),
                   QColor(kWindowBackground.red, kWindowBackground.green, kWindowBackground.blue));
  if (client == nullptr) return;
  QtCanvas canvas(painter, origin);
  client->Paint(canvas);
}

void PaintChildBox(QPainter& painter, const QRect& box, const QString& text) {
  painter.save();
  painter.fillRect(box, Qt::white);
  painter.setPen(Qt::black);
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.setFont(DefaultFont());
  // Centred on the digits' own height, not on the font's line with its
  // descent, so that they sit in the middle and clear of the border.
  const QFontMetrics metrics(painter.font());
  const QRect inside = box.adjusted(1, 1, -1, -1);
  const QRect digits = metrics.tightBoundingRect(QStringLiteral("0123456789"));
  const int baseline = inside.top() + (inside.height() - digits.height()) / 2 - digits.top();
  const int left = inside.left() + (inside.width() - metrics.horizontalAdvance(text)) / 2;
  painter.setClipRect(inside);
  painter.drawText(QPoint(left, baseline), text);
  painter.restore();
}

ChildBox::ChildBox(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // its repaints leave the picture alone
}

void ChildBox::setText(const QString& text) {
  text_ = text;
  update();
}

void ChildBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintChildBox(painter, rect(), text_);
}

}  // namespace platform::qt
