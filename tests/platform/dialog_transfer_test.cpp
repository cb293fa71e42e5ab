/*
 * Follows dialog text from a transfer record through the template's limits and range checks and
 * back, with scripted answers in place of a user. The first tests call the reading, typing and
 * checking functions directly; the later ones go through ShowDialog, which fills DialogValues from
 * the record, lets the shell change them and updates the record on Ok. A script has to be queued
 * on the ScriptedShell before the ShowDialog call that consumes it. Several tests reuse one record
 * or one set of values from step to step, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/dialog_checks.h"
#include "platform/dialog_transfer.h"
#include "platform/headless/scripted_shell.h"
#include "platform/range_check.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "resources/coilview/coilview_resources.h"

namespace {

using platform::DialogValues;
using platform::headless::ScriptedShell;
using resources::aminomap::CentreTransfer;
using resources::aminomap::SettingsTransfer;

// An empty value means the text must be refused, which keeps a refusal apart from a valid reading
// of 0.
struct ReadCase {
  std::string text;
  std::optional<long> value;
};

TEST(RangeCheckTest, ReadsAnOptionalPlusAndDigitsInsideTheRange) {
  // "1000" is one past the top, while the twenty nines are too large for a long and must be
  // refused rather than wrap into the range. Leading zeros don't count against the value, so
  // "00012" reads as 12.
  const std::vector<ReadCase> cases{
      {"0", 0},     {"999", 999}, {"+12", 12}, {"00012", 12},
      {"1000", {}}, {"", {}},     {"+", {}},   {"-1", {}},
      {"12a", {}},  {" 12", {}},  {"++1", {}}, {"99999999999999999999", {}},
  };
  for (const ReadCase& c : cases)
    EXPECT_EQ(platform::ReadIntegerInRange(c.text, {0, 999}), c.value) << c.text;
  // Here the digits are well formed and only the lower bound refuses them: 4 is below 5.
  EXPECT_EQ(platform::ReadIntegerInRange("4", {5, 9}), std::nullopt);
  EXPECT_EQ(platform::RangeRefusal({0, 999}), "Value is not in the range 0 to 999.");
  EXPECT_EQ(platform::RangeRefusal({0, 240}), "Value is not in the range 0 to 240.");
}

// The keys are what is pressed, and the text is what the edit holds afterwards.
struct TypingCase {
  int id;
  std::string keys;
  std::string text;
};

TEST(TypeIntoEditTest, KeysTheRangeCheckKeepsOutAndKeysPastTheLimitAreLost) {
  const resources::DialogTemplate& settings = SettingsTransfer::Template();
  // The iterations edit drops keys by character, not by form: from "-1+2a 3." the minus, letter,
  // space and point go, yet the plus in the middle stays, leaving "1+23". Reading the number must
  // therefore still check the form. The learning factor takes letters and a minus, and is held
  // only to its five characters.
  const std::vector<TypingCase> cases{
      {resources::aminomap::kIterationsEditId, "-1+2a 3.", "1+23"},
      {resources::aminomap::kIterationsEditId, "123456", "12345"},
      {resources::aminomap::kIterationsEditId, "-", ""},
      {resources::aminomap::kLearningFactorEditId, "-0.5", "-0.5"},
      {resources::aminomap::kLearningFactorEditId, "123.45", "123.4"},
      {resources::aminomap::kLearningFactorEditId, "abc", "abc"},
  };
  for (const TypingCase& c : cases) {
    const resources::ControlTemplate* edit = platform::FindControl(settings, c.id);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(platform::TypeIntoEdit(*edit, c.keys), c.text) << c.keys;
  }
  const resources::ControlTemplate* centre =
      platform::FindControl(CentreTransfer::Template(), resources::aminomap::kCentreEditId);
  ASSERT_NE(centre, nullptr);
  // The centre edit has its own limit of three characters, so the limit must come from the control
  // and not from a shared constant.
  EXPECT_EQ(platform::TypeIntoEdit(*centre, "12345"), "123");
}

TEST(CheckDialogTest, AnOpenTopComesFromTheValuesAndNothingIsStoredOnARefusal) {
  const resources::DialogTemplate& centre = CentreTransfer::Template();
  DialogValues values;
  values.texts[resources::aminomap::kCentreEditId] = "4";
  // The upper bound travels with the values here, so the same template can refuse 4 in one dialog
  // and accept it in another.
  values.rangeMaxima[resources::aminomap::kCentreEditId] = 3;
  const auto refusal = platform::CheckDialog(centre, values);
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(refusal->id, resources::aminomap::kCentreEditId);
  EXPECT_EQ(refusal->message, "Value is not in the range 0 to 3.");
  EXPECT_TRUE(values.integers.empty());

  values.texts[resources::aminomap::kCentreEditId] = "+3";
  // The same values are checked again with only the text replaced. 3 equals the top and passes, so
  // the bound is inclusive, and the number is now stored beside the text.
  EXPECT_EQ(platform::CheckDialog(centre, values), std::nullopt);
  EXPECT_EQ(values.integers.at(resources::aminomap::kCentreEditId), 3);

  // Without an entry in rangeMaxima the top counts as 0, so even 1 is refused.
  DialogValues noTop;
  noTop.texts[resources::aminomap::kCentreEditId] = "1";
  EXPECT_EQ(platform::CheckDialog(centre, noTop)->message, "Value is not in the range 0 to 0.");
}

// A user who looks at a dialog and cancels it.
class CancellingShell : public ScriptedShell {
 public:
  CancellingShell() : ScriptedShell(platform::WindowSpec{}) {}
  platform::DialogResult RunDialog(const resources::DialogTemplate&,
                                   DialogValues& values) override {
    // The edit is changed before Cancel is returned, so a ShowDialog that read the values back
    // regardless would leave "7" in the record.
    values.texts[resources::aminomap::kIterationsEditId] = "7";  // typed, then cancelled
    return platform::DialogResult::Cancel;
  }
};

TEST(ShowDialogTest, FillsCutToTheLimitsAndReadsBackOnlyOnOk) {
  ScriptedShell shell{platform::WindowSpec{}};
  // Both texts are longer than the five characters their edits hold, so the cut has to happen
  // while the dialog is being filled.
  SettingsTransfer record{"123456", "123.450", 0};
  DialogValues opened;
  // The script runs inside ShowDialog and copies the values before changing them, so the checks
  // below see what the dialog opened with.
  shell.QueueDialog([&opened](DialogValues& values) {
    opened = values;
    values.texts[resources::aminomap::kIterationsEditId] = "+42";
  });
  EXPECT_EQ(platform::ShowDialog(shell, record), platform::DialogResult::Ok);
  EXPECT_EQ(opened.texts.at(resources::aminomap::kIterationsEditId), "12345");
  EXPECT_EQ(opened.texts.at(resources::aminomap::kLearningFactorEditId), "123.4");
  // The text comes back as typed, plus sign included, and the parsed number goes to a separate
  // field. The learning factor was left alone, yet its shortened form replaces the longer one in
  // the record.
  EXPECT_EQ(record.iterations, "+42");
  EXPECT_EQ(record.iterationsRead, 42);
  EXPECT_EQ(record.learningFactor, "123.4");
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"Dialog_2"});

  // Four characters fit the edit, so it is the range check on OK that refuses them. The result is
  // Cancel, and TakeRefusal tells this apart from a user who cancelled.
  shell.QueueTyping({{resources::aminomap::kIterationsEditId, "1000"}});
  const SettingsTransfer before = record;
  EXPECT_EQ(platform::ShowDialog(shell, record), platform::DialogResult::Cancel);
  EXPECT_TRUE(shell.TakeRefusal());
  EXPECT_EQ(record.iterations, before.iterations);
  EXPECT_EQ(record.iterationsRead, before.iterationsRead);

  CancellingShell cancelling;
  EXPECT_EQ(platform::ShowDialog(cancelling, record), platform::DialogResult::Cancel);
  EXPECT_EQ(record.iterations, before.iterations);
}

// A script answers a dialog as a user would: keys into edits, clicks on check
// boxes, OK; what it leaves alone stays as the dialog opened with it.
TEST(ShowDialogTest, TypedAnswersSetEditsAndCheckBoxes) {
  namespace coil = resources::coilview;
  ScriptedShell shell{platform::WindowSpec{}};
  coil::SettingsTransfer record{"50", "1.00", false, "27"};
  // The first list holds keys for edits and the second holds check box states. Keys pass through
  // the edit's limit, so the sixth digit is lost.
  shell.QueueTyping({{coil::kIterationsEditId, "123456"}},
                    {{coil::kCreateMissingPointCheckId, true}});
  ASSERT_EQ(platform::ShowDialog(shell, record), platform::DialogResult::Ok);
  EXPECT_EQ(record.iterations, "12345");
  EXPECT_TRUE(record.createMissingPoint);
  EXPECT_EQ(record.learningFactor, "1.00");
  EXPECT_EQ(record.missingPoint, "27");
  // The number is read on OK even for an edit the script did not touch.
  EXPECT_EQ(record.missingPointRead, 27);

  // A leading $ marks hexadecimal: 1F is 1 * 16 + 15 = 31. The iterations still hold "12345"
  // because the record carries over from the first dialog.
  shell.QueueTyping({{coil::kMissingPointEditId, "$1F"}},
                    {{coil::kCreateMissingPointCheckId, false}});
  ASSERT_EQ(platform::ShowDialog(shell, record), platform::DialogResult::Ok);
  EXPECT_FALSE(record.createMissingPoint);
  EXPECT_EQ(record.missingPointRead, 31);
  EXPECT_EQ(record.iterations, "12345");

  // A refused edit refuses the whole dialog, check box included.
  shell.QueueTyping({{coil::kMissingPointEditId, "51"}},
                    {{coil::kCreateMissingPointCheckId, true}});
  EXPECT_EQ(platform::ShowDialog(shell, record), platform::DialogResult::Cancel);
  EXPECT_TRUE(shell.TakeRefusal());
  // The box was cleared by the previous dialog, so false here shows that the tick queued with the
  // refused number was dropped.
  EXPECT_FALSE(record.createMissingPoint);
}

TEST(ShowDialogTest, AListAndItsSelectionGoOutAndTheSelectionComesBack) {
  ScriptedShell shell{platform::WindowSpec{}};
  resources::aminomap::NamesTransfer names{{"  1 - a", "  2 - b"}, 1};
  shell.QueueDialog([](DialogValues& values) {
    EXPECT_EQ(values.listLines, (std::vector<std::string>{"  1 - a", "  2 - b"}));
    EXPECT_EQ(values.listSelection, 1);
    values.listSelection = 0;
  });
  EXPECT_EQ(platform::ShowDialog(shell, names), platform::DialogResult::Ok);
  // The selection went out as 1, so reading 0 also proves that the script, with its checks on the
  // list, has run.
  EXPECT_EQ(names.selection, 0);
}

}  // namespace
