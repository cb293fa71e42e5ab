#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>
#include <QTimer>
#include <functional>
#include <string_view>

#include "platform/canvas.h"
#include "platform/qt/client_paint.h"
#include "platform/shell.h"
#include "platform/window_client.h"

namespace platform::qt {

// The main window's client area: the canvas seen through the scroll bars.
// It keeps a client-sized image of what the screen shows; invalidated parts
// are erased and painted by the client, drawing outside painting goes
// straight onto the image, and the next repaint replaces it. The one child
// text moves with the scrolled picture. Holding the left button and moving
// beyond an edge scrolls that way until the button is released.
class ClientView : public QAbstractScrollArea {
 public:
  ClientView(const WindowSpec& spec, QWidget* parent);

  void SetClient(WindowClient* client) { client_ = client; }

  // The whole area, painted when the event loop gets to it.
  void Invalidate();
  // The whole area, painted and shown before returning.
  void Refresh();
  // Clamped to the scroll ranges; what the move uncovers is painted at once.
  void ScrollTo(int h, int v);
  ScrollPosition Position() const;
  QSize ClientSize() const;
  // Shows the text at once, also while a command keeps the event loop waiting.
  void SetChildText(int id, std::string_view text);
  // Onto the image, in canvas coordinates.
  void DrawNow(const std::function<void(Canvas&)>& draw);
  // The client area's picture as the window shows it, child included and
  // without anything another window lays over it; a null image when there is
  // nothing to see.
  QImage Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The canvas point shown at the client area's top-left corner.
  QPoint Origin() const;
  void PaintInvalidParts();
  // Puts the image on the screen without painting anything.
  void ShowNow(QWidget& widget);
  void SetPageSteps();
  void AutoScroll();

  WindowClient* client_ = nullptr;
  const int unit_;
  QImage image_;
  QRegion invalid_;
  bool painting_ = false;
  bool showingOnly_ = false;
  ChildBox* child_;  // nullptr for a window without one
  const int childId_;
  const QPoint childAt_;  // canvas point
  QTimer autoScroll_;
  QPoint pointer_;  // where the pointer was last seen with the left button held
};

}  // namespace platform::qt
