#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>

#include "platform/canvas.h"

namespace platform::qt {

// A Canvas over any QPainter (a window's backing image, a QImage, an SVG
// generator), with the semantics of the old device context: right and bottom
// corners exclusive, corners in either order, no anti-aliasing on rectangles.
// A pen of width w is centred on the one-pixel outline: it reaches w / 2
// pixels outside the rectangle and the rest inside. A null pen draws no
// outline and fills one pixel less to the right and at the bottom, as the
// old device did. Uses only QtGui, so headless renderers can paint with it.
class QtCanvas : public Canvas {
 public:
  // Canvas point (x, y) lands on device point (x - origin.x(), y - origin.y()).
  QtCanvas(QPainter& painter, QPoint origin);
  ~QtCanvas() override;
  QtCanvas(const QtCanvas&) = delete;
  QtCanvas& operator=(const QtCanvas&) = delete;

  void SelectPen(const PenSpec& pen) override;
  void SelectBrush(BrushSpec brush) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
  void EraseText(int x, int y, std::string_view text) override;

 private:
  // The device rectangle [left, right) x [top, bottom), corners sorted.
  QRect DeviceBox(int left, int top, int right, int bottom) const;
  QPoint OnDevicePoint(int x, int y) const;
  QColor PenColour() const;
  QColor BrushColour() const;
  int PenWidth() const;

  QPainter& painter_;
  QPoint origin_;
  QFont font_;
  PenSpec pen_ = PenSpec::Default();
  BrushSpec brush_ = BrushSpec::White;
};

}  // namespace platform::qt
