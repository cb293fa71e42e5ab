#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace figure {

// A figure for a paper as a list of drawing primitives in pixels (y grows
// downwards), laid out without any drawing library; render/ paints it.

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kGrey{136, 136, 136};
inline constexpr Rgb kLightGrey{200, 200, 200};

enum class FontRole { Title, Label, Legend, Axis };

// The font size of a role, in pixels. Figures are 1000 pixels wide; printed
// 8.5 cm wide, a paper's column, a pixel is 0.24 pt: labels, legend and axes
// come out at 7.2 pt, the title at 7.7 pt. Labels are set condensed.
double FontPixels(FontRole role);

struct TextSize {
  double width = 0;
  double height = 0;
};

// How large a text comes out in the font of its role; given by the painter.
using TextMeasure = std::function<TextSize(FontRole, std::string_view)>;

struct Box {
  double left = 0, top = 0, width = 0, height = 0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

// The area two boxes share.
double OverlapArea(const Box& a, const Box& b);

enum class MarkerShape { Square, Circle, Diamond };

struct Marker {
  double x = 0, y = 0;  // centre
  double radius = 0;    // half the side, or the radius
  MarkerShape shape = MarkerShape::Square;
  Rgb colour;
  bool filled = true;
  // 255 opaque; a translucent marker has no outline, so that where many
  // overlap the colour deepens with their number.
  std::uint8_t opacity = 255;
};

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Rgb colour;
  double width = 1;
};

struct Text {
  Box box;  // where the measured text sits, top-left first
  std::string text;
  FontRole role = FontRole::Label;
  Rgb colour;
  bool vertical = false;  // read bottom to top: the box turned a quarter about its centre
};

// Painted in this order: lines, markers, texts.
struct Figure {
  int width = 0;
  int height = 0;
  std::vector<Line> lines;
  std::vector<Marker> markers;
  std::vector<Text> texts;
};

}  // namespace figure
