#include "text/bidi_isolation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kFsi = "\xE2\x81\xA8", kPdi = "\xE2\x81\xA9";
const std::string kRlo = "\xE2\x80\xAE", kRli = "\xE2\x81\xA7", kPdf = "\xE2\x80\xAC";
const std::string kRlm = "\xE2\x80\x8F", kAlm = "\xD8\x9C";

TEST(BidiIsolationTest, OnlyTextWithControlsIsWrappedAndItsIsolatesAreBalanced) {
  const struct {
    std::string text, isolated;
  } cases[] = {
      // Without controls, to the byte: plain, right-to-left letters, other
      // characters from the same blocks, and an empty text.
      {"globin", "globin"},
      {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
      {"a\xE2\x80\x94"
       "b\xE2\x81\xA0"
       "c\xD8\x9B",
       "a\xE2\x80\x94"
       "b\xE2\x81\xA0"
       "c\xD8\x9B"},
      {"", ""},
      // An override, a mark, the Arabic letter mark, a pop of an embedding.
      {"evil" + kRlo + "x", kFsi + "evil" + kRlo + "x" + kPdi},
      {"x" + kRlm, kFsi + "x" + kRlm + kPdi},
      {kAlm + "x", kFsi + kAlm + "x" + kPdi},
      {kPdf, kFsi + kPdf + kPdi},
      // Its own isolate left open is closed before the wrapping's pop.
      {kRli + "x", kFsi + kRli + "x" + kPdi + kPdi},
      {kRli + "x" + kPdi + "y", kFsi + kRli + "x" + kPdi + "y" + kPdi},
      // A pop that closes nothing would close the wrapping: dropped.
      {kPdi + kRlo + "x", kFsi + kRlo + "x" + kPdi},
  };
  for (const auto& c : cases) EXPECT_EQ(text::BidiIsolated(c.text), c.isolated) << c.text;
}

}  // namespace
