#pragma once

#include <string_view>

namespace platform {

struct PenSpec {
  enum class Style { Solid, Null };
  Style style = Style::Solid;
  int paletteIndex = 0;  // into kSystemPalette
  int width = 1;

  static PenSpec Default() { return {}; }  // one pixel, black
  static PenSpec Null() { return {Style::Null, 0, 0}; }
  static PenSpec Palette(int index, int width) { return {Style::Solid, index, width}; }
};

enum class BrushSpec { White, LightGrey };

// A device context in canvas coordinates (the scroll offset is applied by the
// implementation). Starts with the default pen, the white brush, black text on
// an opaque white background in the default font. A selected pen is released
// when the next one is selected or when the canvas ends.
class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SelectPen(const PenSpec& pen) = 0;
  virtual void SelectBrush(BrushSpec brush) = 0;
  // Corners as the device takes them: right and bottom exclusive.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Fills what TextOut of the same text at the same point covers with the
  // white background: a drawing made straight onto the screen takes back a
  // text it drew before.
  virtual void EraseText(int x, int y, std::string_view text) = 0;
};

}  // namespace platform
