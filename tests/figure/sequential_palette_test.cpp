/*
 * Checks a colour scale over 0 to 1 at its stops, between two of them and outside its ends, and
 * that it grows lighter throughout.
 */
#include "figure/sequential_palette.h"

#include <gtest/gtest.h>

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

}  // namespace
