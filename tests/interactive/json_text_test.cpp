#include "interactive/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace interactive {
namespace {

struct StringCase {
  std::string text;
  std::string json;
};

TEST(JsonText, StringsAreEscapedForJsonAndForAScriptElement) {
  const StringCase cases[] = {
      {"", "\"\""},
      {"KPYM_HUMAN", "\"KPYM_HUMAN\""},
      {"say \"hi\" \\ there", R"("say \"hi\" \\ there")"},
      {"</script><script>alert(1)</script>",
       R"("\u003c/script\u003e\u003cscript\u003ealert(1)\u003c/script\u003e")"},
      {"<!-- a & b -->", R"("\u003c!-- a \u0026 b --\u003e")"},
      {"tab\there\nnewline\r\x01\x1f\x7f", R"("tab\there\nnewline\u000d\u0001\u001f\u007f")"},
      {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
      {"Homo sapiens \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xF0\x9F\xA7\xAC",
       "\"Homo sapiens \xC3\xA9t\xC3\xA9 \xE2\x80\x94 \xF0\x9F\xA7\xAC\""},
      {"line\xE2\x80\xA8sep\xE2\x80\xA9", R"("line\u2028sep\u2029")"},
      // The bidirectional controls, and their neighbours kept as they are.
      {"\xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x80\xAA\xE2\x80\xAE\xE2\x81\xA6\xE2\x81\xA9",
       R"("\u061c\u200e\u200f\u202a\u202e\u2066\u2069")"},
      {"\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA",
       "\"\xD8\x9B\xE2\x80\x8D\xE2\x80\xAF\xE2\x81\xA5\xE2\x81\xAA\""},
  };
  for (const StringCase& c : cases) {
    std::string out = "prefix ";
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, "prefix " + c.json) << c.text;
  }
}

TEST(JsonText, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  const StringCase cases[] = {
      {"a\xFFz", R"("a\ufffdz")"},                            // never a UTF-8 byte
      {"\x80", R"("\ufffd")"},                                // a stray continuation byte
      {"cut \xE2\x80", R"("cut \ufffd\ufffd")"},              // a sequence cut by the end
      {"\xC0\xAF", R"("\ufffd\ufffd")"},                      // an overlong '/'
      {"\xE0\x80\xBC", R"("\ufffd\ufffd\ufffd")"},            // an overlong '<'
      {"\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},            // a surrogate
      {"\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},  // past U+10FFFF
      {"\xC3(", R"("\ufffd(")"},                              // a lead byte without its follower
  };
  for (const StringCase& c : cases) {
    std::string out;
    AppendJsonString(out, c.text);
    EXPECT_EQ(out, c.json) << c.json;
  }
}

TEST(JsonText, NumbersReadBackExactlyAndNonFiniteOnesAreNull) {
  for (const double value : {0.0, -0.0, 1.0, -0.125, 0.1, 1.0 / 3.0, 6.02214076e23, 5e-324,
                             std::numeric_limits<double>::max(), -2.2250738585072014e-308}) {
    std::string out;
    AppendJsonNumber(out, value);
    EXPECT_EQ(std::strtod(out.c_str(), nullptr), value) << out;
    EXPECT_EQ(out.find_first_not_of("0123456789.-+e"), std::string::npos) << out;
  }
  std::string out;
  AppendJsonNumber(out, 0.1);
  EXPECT_EQ(out, "0.1");
  for (const double value :
       {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}) {
    out.clear();
    AppendJsonNumber(out, value);
    EXPECT_EQ(out, "null");
  }
}

}  // namespace
}  // namespace interactive
