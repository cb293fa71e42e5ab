#pragma once

#include <string>
#include <vector>

#include "platform/canvas.h"

namespace platform::headless {

// One drawing call, with the pen and brush it was made with.
struct DrawCall {
  enum class Kind { Rectangle, Ellipse, Text, EraseText };
  Kind kind;
  int left = 0, top = 0, right = 0, bottom = 0;  // Text: the point in left, top
  std::string text;
  PenSpec pen;
  BrushSpec brush = BrushSpec::White;
  int penNumber = 0;  // which SelectPen call made the pen in force (0: the initial one)
};

// A canvas that keeps what was drawn, for tests and scripted sessions.
class RecordingCanvas : public Canvas {
 public:
  void SelectPen(const PenSpec& pen) override;
  void SelectBrush(BrushSpec brush) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void TextOut(int x, int y, std::string_view text) override;
  void EraseText(int x, int y, std::string_view text) override;

  const std::vector<DrawCall>& calls() const { return calls_; }
  int penSelections() const { return penNumber_; }

 private:
  void Add(DrawCall call);

  std::vector<DrawCall> calls_;
  PenSpec pen_;
  BrushSpec brush_ = BrushSpec::White;
  int penNumber_ = 0;
};

}  // namespace platform::headless
