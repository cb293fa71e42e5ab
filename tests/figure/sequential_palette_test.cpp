#include "figure/sequential_palette.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

using figure::Rgb;
using figure::SequentialColour;

TEST(SequentialPaletteTest, StopsEndsAndClamping) {
  EXPECT_EQ(SequentialColour(0), (Rgb{0x44, 0x01, 0x54}));
  EXPECT_EQ(SequentialColour(1), (Rgb{0xFD, 0xE7, 0x25}));
  // Nine equal intervals lie between ten stops, so 5/9 falls exactly on the sixth.
  EXPECT_EQ(SequentialColour(5.0 / 9), (Rgb{0x1F, 0x9E, 0x89}));
  EXPECT_EQ(SequentialColour(-3), SequentialColour(0));
  EXPECT_EQ(SequentialColour(7), SequentialColour(1));
  // Halfway between the first two stops.
  EXPECT_EQ(SequentialColour(0.5 / 9), (Rgb{0x46, 0x15, 0x66}));
}

TEST(SequentialPaletteTest, LightnessRisesAlongTheScale) {
  auto luma = [](Rgb c) { return 0.2126 * c.red + 0.7152 * c.green + 0.0722 * c.blue; };
  // Below the lightness of any colour, so the first step passes.
  double last = -1;
  for (int k = 0; k <= 100; ++k) {
    const double now = luma(SequentialColour(k / 100.0));
    EXPECT_GT(now, last) << k;
    last = now;
  }
}

TEST(SequentialPaletteTest, PlaceInRangeOverAnyFiniteRange) {
  struct Case {
    double value, low, high, place;
  };
  // An ordinary range is the plain quotient, to the bit; the whole span of
  // the doubles, where high - low overflows, still gives its ends and middle.
  for (const Case& c : std::initializer_list<Case>{
           {0.5, 0.25, 1.0, 1.0 / 3},
           {0.3, 0.1, 0.7, (0.3 - 0.1) / (0.7 - 0.1)},
           {-1e308, -1e308, 1e308, 0.0},
           {1e308, -1e308, 1e308, 1.0},
           {0.0, -1e308, 1e308, 0.5},
           {5e307, -1e308, 1e308, 0.75},
           {-DBL_MAX, -DBL_MAX, DBL_MAX, 0.0},
           {DBL_MAX, -DBL_MAX, DBL_MAX, 1.0},
           {DBL_MIN, -DBL_MAX, DBL_MAX, 0.5},
       })
    EXPECT_EQ(figure::PlaceInRange(c.value, c.low, c.high), c.place)
        << c.value << " in " << c.low << " to " << c.high;
}

}  // namespace
