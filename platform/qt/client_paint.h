#pragma once

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include "platform/window_client.h"

namespace platform::qt {

// The picture of a client area is painted here and nowhere else, so that the
// window, its clipboard copy and a picture file show the same pixels.

// Erases a client area of that size in the window colour and has the client
// paint the canvas whose point origin lands on the area's top-left corner; a
// null client paints nothing.
void PaintClient(QPainter& painter, QSize size, QPoint origin, WindowClient* client);

// A bordered static text: a one-pixel black frame inside the box, the text
// black on white and centred both ways inside the frame.
void PaintChildBox(QPainter& painter, const QRect& box, const QString& text);

// The child text control of a client area, drawn by PaintChildBox.
class ChildBox : public QWidget {
 public:
  ChildBox(const QString& text, QWidget* parent);
  const QString& text() const { return text_; }
  void setText(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

}  // namespace platform::qt
