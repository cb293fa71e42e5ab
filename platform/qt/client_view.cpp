#include "platform/qt/client_view.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "platform/palette.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/client_paint.h"
#include "platform/qt/qt_canvas.h"

namespace platform::qt {

namespace {

const QColor kBackground(kWindowBackground.red, kWindowBackground.green, kWindowBackground.blue);
constexpr int kAutoScrollMilliseconds = 50;

ChildBox* MakeChildBox(const ChildText& child, QWidget* parent) {
  auto* box = new ChildBox(ToQString(child.text), parent);
  box->setGeometry(child.x, child.y, child.width, child.height);
  return box;
}

// -1, 0 or 1: which way a point lies beyond [low, high].
int Beyond(int point, int low, int high) {
  if (point < low) return -1;
  return point > high ? 1 : 0;
}

}  // namespace

ClientView::ClientView(const WindowSpec& spec, QWidget* parent)
    : QAbstractScrollArea(parent),
      unit_(std::max(spec.scrollUnit, 1)),
      child_(spec.child ? MakeChildBox(*spec.child, viewport()) : nullptr),
      childId_(spec.child ? spec.child->id : 0),
      childAt_(spec.child ? QPoint(spec.child->x, spec.child->y) : QPoint()) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  horizontalScrollBar()->setRange(0, spec.scrollRangeH);
  verticalScrollBar()->setRange(0, spec.scrollRangeV);
  autoScroll_.setInterval(kAutoScrollMilliseconds);
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
}

QPoint ClientView::Origin() const {
  return {unit_ * horizontalScrollBar()->value(), unit_ * verticalScrollBar()->value()};
}

ScrollPosition ClientView::Position() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

QSize ClientView::ClientSize() const { return viewport()->size(); }

void ClientView::Invalidate() {
  invalid_ = QRegion(image_.rect());
  viewport()->update();
}

void ClientView::Refresh() {
  invalid_ = QRegion(image_.rect());
  PaintInvalidParts();
  ShowNow(*viewport());
}

void ClientView::ScrollTo(int h, int v) {
  horizontalScrollBar()->setValue(std::clamp(h, 0, horizontalScrollBar()->maximum()));
  verticalScrollBar()->setValue(std::clamp(v, 0, verticalScrollBar()->maximum()));
  viewport()->repaint();
}

void ClientView::SetChildText(int id, std::string_view text) {
  if (child_ == nullptr || id != childId_) return;
  child_->setText(ToQString(text));
  // While painting, the label follows with the picture.
  if (!painting_) ShowNow(*child_);
}

void ClientView::DrawNow(const std::function<void(Canvas&)>& draw) {
  if (image_.isNull()) return;
  {
    QPainter painter(&image_);
    QtCanvas canvas(painter, Origin());
    draw(canvas);
  }
  ShowNow(*viewport());
}

QImage ClientView::Picture() {
  if (image_.isNull() || !isVisible() || window()->isMinimized()) return {};
  PaintInvalidParts();
  QImage picture = image_.copy();
  QPainter painter(&picture);
  if (child_ != nullptr) PaintChildBox(painter, child_->geometry(), child_->text());
  return picture;
}

void ClientView::PaintInvalidParts() {
  if (invalid_.isEmpty() || image_.isNull() || painting_) return;
  const QRegion parts = std::exchange(invalid_, QRegion());
  painting_ = true;
  {
    QPainter painter(&image_);
    painter.setClipRegion(parts);
    PaintClient(painter, image_.size(), Origin(), client_);
  }
  painting_ = false;
}

void ClientView::ShowNow(QWidget& widget) {
  showingOnly_ = true;
  widget.repaint();
  showingOnly_ = false;
}

void ClientView::paintEvent(QPaintEvent* event) {
  if (!showingOnly_) PaintInvalidParts();
  QPainter painter(viewport());
  if (image_.isNull()) {
    painter.fillRect(event->rect(), kBackground);
  } else {
    painter.drawImage(event->rect(), image_, event->rect());
  }
}

void ClientView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  const QSize size = viewport()->size();
  if (size != image_.size()) {
    // The whole area is repainted on every resize, as the old window class asked.
    image_ = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    image_.fill(kBackground);
    invalid_ = QRegion(image_.rect());
  }
  SetPageSteps();
}

void ClientView::SetPageSteps() {
  const QSize size = viewport()->size();
  horizontalScrollBar()->setPageStep(std::max(1, (size.width() + 1) / unit_ - 1));
  verticalScrollBar()->setPageStep(std::max(1, (size.height() + 1) / unit_ - 1));
}

void ClientView::scrollContentsBy(int dx, int dy) {
  const QPoint shift(dx * unit_, dy * unit_);
  if (!image_.isNull()) {
    QImage moved(image_.size(), image_.format());
    moved.fill(kBackground);
    QPainter(&moved).drawImage(shift, image_);
    image_ = std::move(moved);
    invalid_.translate(shift);
    invalid_ += QRegion(image_.rect()) - QRegion(image_.rect().translated(shift));
  }
  if (child_ != nullptr) child_->move(childAt_ - Origin());
  viewport()->update();
}

void ClientView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pointer_ = event->position().toPoint();
}

void ClientView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) return;
  pointer_ = event->position().toPoint();
  if (viewport()->rect().contains(pointer_)) {
    autoScroll_.stop();
  } else if (!autoScroll_.isActive()) {
    AutoScroll();
    autoScroll_.start();
  }
}

void ClientView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) autoScroll_.stop();
}

void ClientView::AutoScroll() {
  const QRect area = viewport()->rect();
  const int dh = Beyond(pointer_.x(), area.left(), area.right());
  const int dv = Beyond(pointer_.y(), area.top(), area.bottom());
  if (dh == 0 && dv == 0) {
    autoScroll_.stop();
    return;
  }
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + dh);
  verticalScrollBar()->setValue(verticalScrollBar()->value() + dv);
}

}  // namespace platform::qt
