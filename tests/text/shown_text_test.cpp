#include "text/shown_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  std::string bytes;
  std::string text;   // TextOfBytes
  std::string shown;  // ShownName
};

TEST(ShownText, BytesBecomeTextAndControlsAreEscapedOnlyWhenShownAsAName) {
  const std::vector<Case> cases = {
      {"", "", ""},
      {"map.seq", "map.seq", "map.seq"},
      {"a\nb\rc\td", "a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("\0\x01\x1b\x7f", 4), std::string("\0\x01\x1b\x7f", 4), "\\x00\\x01\\x1B\\x7F"},
      // Valid UTF-8 as it is, in every length.
      {"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
       "\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
      // Other bytes as Windows-1252: é, €, Ÿ, a no-break space, ÿ.
      {"\xe9", "\xc3\xa9", "\xc3\xa9"},
      {"\x80\x9f\xa0\xff", "\xe2\x82\xac\xc5\xb8\xc2\xa0\xc3\xbf",
       "\xe2\x82\xac\xc5\xb8\xc2\xa0\xc3\xbf"},
      // The bytes Windows-1252 leaves out are controls; so is a UTF-8 C1 control.
      {"\x81\x8d\x8f\x90\x9d", "\xc2\x81\xc2\x8d\xc2\x8f\xc2\x90\xc2\x9d",
       "\\x81\\x8D\\x8F\\x90\\x9D"},
      {"\xc2\x85", "\xc2\x85", "\\x85"},
      // Broken sequences: a lone lead, a cut one, an overlong form, a
      // surrogate, beyond U+10FFFF; each byte stands for itself.
      {"\xc3", "\xc3\x83", "\xc3\x83"},
      {"\xe2\x82", "\xc3\xa2\xe2\x80\x9a", "\xc3\xa2\xe2\x80\x9a"},
      {"\xc0\xaf", "\xc3\x80\xc2\xaf", "\xc3\x80\xc2\xaf"},
      {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac",
       "\xc3\xb4\\x90\xe2\x82\xac\xe2\x82\xac"},
      {"\xff\xfe.png", "\xc3\xbf\xc3\xbe.png", "\xc3\xbf\xc3\xbe.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(text::TextOfBytes(c.bytes), c.text);
    EXPECT_EQ(text::ShownName(c.bytes), c.shown);
  }
}

// Every byte string gives valid UTF-8: converting the text again keeps it.
TEST(ShownText, TheTextIsValidUtf8) {
  std::string every;
  for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
  for (const std::string& bytes : {every, every + every.substr(128) + "\xe2\x82"}) {
    const std::string converted = text::TextOfBytes(bytes);
    EXPECT_EQ(text::TextOfBytes(converted), converted);
    const std::string shown = text::ShownName(bytes);
    EXPECT_EQ(text::ShownName(shown), shown);
    EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos);
  }
}

}  // namespace
