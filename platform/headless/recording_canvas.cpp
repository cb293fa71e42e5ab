/*
 * Keeps drawing calls in order instead of drawing them. Selecting a pen or brush only changes the
 * current state, which Add stamps on every shape and text call, so later selections leave earlier
 * records alone.
 */
#include "platform/headless/recording_canvas.h"

namespace platform::headless {

void RecordingCanvas::SelectPen(const PenSpec& pen) {
  pen_ = pen;
  // Counts reselecting an equal pen too, which tells apart pens that compare alike.
  ++penNumber_;
}

void RecordingCanvas::SelectBrush(BrushSpec brush) { brush_ = brush; }

void RecordingCanvas::Add(DrawCall call) {
  call.pen = pen_;
  call.brush = brush_;
  call.penNumber = penNumber_;
  calls_.push_back(std::move(call));
}

void RecordingCanvas::Rectangle(int left, int top, int right, int bottom) {
  Add({DrawCall::Kind::Rectangle, left, top, right, bottom, {}, {}, {}, 0});
}

void RecordingCanvas::Ellipse(int left, int top, int right, int bottom) {
  Add({DrawCall::Kind::Ellipse, left, top, right, bottom, {}, {}, {}, 0});
}

void RecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Add({DrawCall::Kind::Text, x, y, 0, 0, std::string(text), {}, {}, 0});
}

void RecordingCanvas::EraseText(int x, int y, std::string_view text) {
  Add({DrawCall::Kind::EraseText, x, y, 0, 0, std::string(text), {}, {}, 0});
}

}  // namespace platform::headless
