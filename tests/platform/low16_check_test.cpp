#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/dialog_checks.h"
#include "platform/range_check.h"
#include "resources/resource_types.h"

namespace {

using resources::ControlKind;
using resources::IntegerText;
using resources::RangeCheck;

// One edit that reads its text as the low 16 bits of an integer, 0..50.
const resources::DialogTemplate kPointDialog{
    "Point",
    "Point",
    0,
    0,
    100,
    50,
    {},
    0,
    {{ControlKind::Edit, 306, {}, 5, 5, 16, 12, 5, RangeCheck{0, 50, IntegerText::Low16Bits}}}};

TEST(Low16CheckTest, TheValueReadMustLieInRange) {
  const struct {
    std::string text;
    std::optional<long> read;  // nothing: refused
  } cases[] = {
      {"27", 27},
      {"0", 0},
      {"50", 50},
      {"$1F", 31},
      {" +5", 5},
      {"abc", 0},
      {"", 0},
      {"65586", 50},  // 65586 has the low 16 bits of 50
      {"51", std::nullopt},
      {"-1", std::nullopt},
      {"$33", std::nullopt},
      {"99999", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    platform::DialogValues values;
    values.texts[306] = c.text;
    const auto refusal = platform::CheckDialog(kPointDialog, values);
    if (c.read) {
      EXPECT_FALSE(refusal);
      EXPECT_EQ(values.integers.at(306), *c.read);
    } else {
      ASSERT_TRUE(refusal);
      EXPECT_EQ(refusal->id, 306);
      EXPECT_EQ(refusal->message, "Value is not in the range 0 to 50.");
      EXPECT_TRUE(values.integers.empty());
    }
  }
}

TEST(Low16CheckTest, AnyKeyMayBeTypedUpToTheLimit) {
  const resources::ControlTemplate& edit = kPointDialog.controls[0];
  EXPECT_EQ(platform::TypeIntoEdit(edit, "-$1Fxyz"), "-$1Fx");
  resources::ControlTemplate digitsOnly = edit;
  digitsOnly.rangeCheck = RangeCheck{0, 50};
  EXPECT_EQ(platform::TypeIntoEdit(digitsOnly, "-$1Fxyz"), "1");
}

}  // namespace
