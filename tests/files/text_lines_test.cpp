/*
 * Pins how LineReader cuts a byte buffer into lines and how WithoutByteOrderMark drops a leading
 * UTF-8 mark. AllLines runs a reader to its end so that whole lists of lines can be compared.
 */
#include "files/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> AllLines(std::string_view bytes) {
  files::LineReader reader(bytes);
  // AtEnd has to stop the loop: ReadLine past the end gives an empty line, which looks just like a
  // blank one.
  std::vector<std::string> lines;
  while (!reader.AtEnd()) lines.push_back(reader.ReadLine());
  return lines;
}

TEST(LineReaderTest, LineEnds) {
  using Lines = std::vector<std::string>;
  // "\r\n" is one line end but "\n\r" is two, hence the empty line between them. Byte 0x1A ends
  // the text, so a "b" after it is not read. The NUL case passes its length, 4, because a plain
  // literal would stop at the NUL.
  const struct {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"a\x1a\r\nb\r\n", {"a"}},
      {"a\r\n\x1a", {"a"}},
      {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.bytes), c.lines) << c.bytes;
}

TEST(LineReaderTest, LongLinesAreNotCut) {
  const std::string line(10000, 'A');
  EXPECT_EQ(AllLines(line + "\r\n" + line), (std::vector<std::string>{line, line}));
}

TEST(LineReaderTest, ReadingPastTheEndGivesEmptyLines) {
  files::LineReader reader("x");
  EXPECT_EQ(reader.ReadLine(), "x");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "");
}

// Only a whole mark at the very start goes: a part of one, or one further
// on, is text.
TEST(ByteOrderMarkTest, OnlyAWholeLeadingMarkIsPassedOver) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBF>a\n", ">a\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
      {"\xEF\xBB>a", "\xEF\xBB>a"},
      {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(files::WithoutByteOrderMark(c.bytes), c.text) << c.bytes;
}

}  // namespace
