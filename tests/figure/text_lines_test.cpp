#include "figure/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Seven pixels a byte, so that a width is a count of characters.
figure::TextSize FixedWidth(figure::FontRole, std::string_view text) {
  return {7.0 * static_cast<double>(text.size()), 12};
}

using Lines = std::vector<std::string>;

TEST(WrapTextTest, FewestLinesThenEvenOnesBreakingAfterCommas) {
  struct Case {
    std::string text;
    int characters;  // of the width
    Lines lines;
  };
  for (const Case& c : std::vector<Case>{
           {"short", 15, {"short"}},
           // Not a last word alone: two lines as even as they go.
           {"one two three four five six", 20, {"one two three", "four five six"}},
           {"aaaaaaaa, bb cc dd", 15, {"aaaaaaaa,", "bb cc dd"}},
           {"aaaa, bbbb cccc dddd", 15, {"aaaa,", "bbbb cccc dddd"}},
           // Never more lines for a comma.
           {"aaaaa, bb ccccccccccccc", 15, {"aaaaa, bb", "ccccccccccccc"}},
           {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
           {"ab abcdefghijkl", 10, {"ab", "abcdefghij", "kl"}},
           {"  blanks   between  ", 20, {"blanks between"}},
           // Two-byte characters stay whole: four bytes a line.
           {"ééééé", 4, {"éé", "éé", "é"}},
           {"", 10, {""}},
       }) {
    const Lines lines =
        figure::WrapText(c.text, figure::FontRole::Title, 7.0 * c.characters, FixedWidth);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(WrapTextTest, AddedLinesStandOneBelowTheOther) {
  figure::Figure f;
  const double bottom = figure::AddWrappedText(f, "one two three", figure::FontRole::Title, 10, 20,
                                               7.0 * 8, FixedWidth);
  ASSERT_EQ(f.texts.size(), 2u);
  EXPECT_EQ(f.texts[0].text, "one two");
  EXPECT_EQ(f.texts[1].text, "three");
  EXPECT_EQ(f.texts[0].box.left, 10);
  EXPECT_EQ(f.texts[0].box.top, 20);
  EXPECT_EQ(f.texts[1].box.top, 32);
  EXPECT_EQ(bottom, 44);
}

}  // namespace
