/*
 * Checks how the settings dialog of the helix window shows stored values and reads typed ones. The
 * fixture supplies a window, a scripted shell that answers its dialogs and the list of messages
 * shown; Settings enters texts and the check box, while a queued function can look at what the
 * dialog displays. gtest builds the fixture anew for each test, so a test starts from the
 * defaults, but the cases inside one loop share a window and build on what the case before left
 * stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "helix_window_fixture.h"
#include "numeric/real6.h"

namespace {

using coilview_test::HelixWindowTest;
namespace ids = resources::coilview;

TEST_F(HelixWindowTest, FirstSettingsShowTheDefaults) {
  platform::DialogValues shown;
  // The function copies the values and changes none, so the dialog is confirmed just as it was
  // shown. It holds a reference to shown, which therefore has to outlive the Run call.
  shell.QueueDialog([&shown](platform::DialogValues& values) { shown = values; });
  EXPECT_EQ(window.Run(ids::kSettings), platform::Outcome::Done);
  EXPECT_EQ(shell.dialogsShown(), std::vector<std::string>{"Dialog_2"});
  EXPECT_EQ(shown.texts.at(ids::kIterationsEditId), "50");
  EXPECT_EQ(shown.texts.at(ids::kLearningFactorEditId), "1.00");
  EXPECT_EQ(shown.texts.at(ids::kMissingPointEditId), "27");
  EXPECT_FALSE(shown.checks.at(ids::kCreateMissingPointCheckId));
  // Confirmed as shown: nothing changes, nothing is repainted.
  EXPECT_EQ(window.settings().iterations, 50);
  EXPECT_EQ(window.settings().learningFactor, numeric::Real6(1.0L));
  EXPECT_EQ(window.settings().missingPoint, 27);
  EXPECT_EQ(window.settings().createMissingPoint, 0);
  EXPECT_EQ(shell.refreshes(), 0);
}

TEST_F(HelixWindowTest, SettingsShowWhatIsSetCutToFiveCharacters) {
  // "-1234" fills the five characters exactly and comes back whole; the factor's text is one
  // longer.
  ASSERT_EQ(
      Settings({{ids::kIterationsEditId, "-1234"}, {ids::kLearningFactorEditId, "123.45"}}, true),
      platform::Outcome::Done);
  platform::DialogValues shown;
  shell.QueueDialog([&shown](platform::DialogValues& values) { shown = values; });
  window.Run(ids::kSettings);
  EXPECT_EQ(shown.texts.at(ids::kIterationsEditId), "-1234");
  EXPECT_EQ(shown.texts.at(ids::kLearningFactorEditId), "123.4");  // "123.45" cut
  EXPECT_TRUE(shown.checks.at(ids::kCreateMissingPointCheckId));
}

TEST_F(HelixWindowTest, IterationTextsReadAsTheLowSixteenBits) {
  // Values outside the 16-bit range wrap: 99999 - 65536 is 34463, and a further 65536 less gives
  // -31073. A text with a wrong character reads as 0 altogether, so "12x" is not 12, while a
  // leading blank and $ for hexadecimal are accepted.
  const struct {
    std::string text;
    std::int16_t iterations;
  } cases[] = {{"7", 7},    {"abc", 0}, {"", 0},       {"99999", -31073}, {"$1F", 31},
               {" -3", -3}, {"12x", 0}, {"$FFFF", -1}, {"32768", -32768}};
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    ASSERT_EQ(Settings({{ids::kIterationsEditId, c.text}}, false), platform::Outcome::Done);
    EXPECT_EQ(window.settings().iterations, c.iterations);
  }
  // None of these texts is refused with a message, not even the wrapped ones.
  EXPECT_TRUE(messages.empty());
}

TEST_F(HelixWindowTest, AFactorThatIsNoNumberKeepsTheOldOne) {
  // 0.5 differs from the default 1.00, so a fall back to the default would be noticed in the loop.
  ASSERT_EQ(Settings({{ids::kLearningFactorEditId, "0.5"}}, false), platform::Outcome::Done);
  EXPECT_EQ(window.settings().learningFactor, numeric::Real6(0.5L));
  for (const std::string text : {"abc", "", "1e99", "0.5x"}) {
    SCOPED_TRACE("\"" + text + "\"");
    Settings({{ids::kLearningFactorEditId, text}}, false);
    EXPECT_EQ(window.settings().learningFactor, numeric::Real6(0.5L));
  }
  // A sign and a capital E are part of a number the edit takes.
  Settings({{ids::kLearningFactorEditId, "-2E0"}}, false);
  EXPECT_EQ(window.settings().learningFactor, numeric::Real6(-2.0L));
}

TEST_F(HelixWindowTest, AMissingPointBeyondTheHelixIsRefusedAndKeepsTheOldSettings) {
  // $1F is 31, within 0 to 50 and different from the default 27, so the checks below can tell the
  // kept value from the default.
  ASSERT_EQ(Settings({{ids::kMissingPointEditId, "$1F"}}, false), platform::Outcome::Done);
  EXPECT_EQ(window.settings().missingPoint, 31);
  // The numbers next to the range on both sides, one far too large, and $33, which is 51 in
  // hexadecimal.
  for (const std::string text : {"51", "-1", "99999", "$33"}) {
    SCOPED_TRACE("\"" + text + "\"");
    // Emptied in each round so that the comparison sees the message of this text only.
    messages.clear();
    Settings({{ids::kMissingPointEditId, text}, {ids::kIterationsEditId, "9"}}, true);
    EXPECT_TRUE(shell.TakeRefusal());
    EXPECT_EQ(messages, std::vector<std::string>{"Validator: Value is not in the range 0 to 50."});
    EXPECT_EQ(window.settings().missingPoint, 31);
    EXPECT_EQ(window.settings().iterations, 50);  // nothing of the dialog is taken
    EXPECT_EQ(window.settings().createMissingPoint, 0);
  }
  // Letters read as point 0, which the helix has.
  Settings({{ids::kMissingPointEditId, "abc"}}, true);
  EXPECT_FALSE(shell.TakeRefusal());
  EXPECT_EQ(window.settings().missingPoint, 0);
  EXPECT_EQ(window.settings().createMissingPoint, 1);
}

// The edits hold 5 characters: a stored value whose text is longer shows cut,
// and OK without touching that text keeps what is stored, also when another
// edit is changed; a text changed in any way is read as usual.
TEST_F(HelixWindowTest, ATextLeftAsShownKeepsTheStoredValueItCannotShowWhole) {
  // In the first case 99999 is stored as -31073, whose text "-3107" has lost the last digit.
  // Reading that text back would store -3107, so confirming it untouched has to leave -31073
  // alone. With one more key taken back, "-310" is a new text and is read as -310.
  const struct {
    int edit;
    std::string set;     // typed first
    std::string shown;   // what the dialog then shows for it
    std::string edited;  // the shown text with its last key taken back
    long double read;    // what that reads as
  } cases[] = {{ids::kIterationsEditId, "99999", "-3107", "-310", -310},
               {ids::kIterationsEditId, "-12345", "-1234", "-123", -123},
               {ids::kLearningFactorEditId, "1e30", "99999", "9999", 9999},
               {ids::kLearningFactorEditId, "-123.4", "-123.", "-123", -123},
               {ids::kLearningFactorEditId, "0.125", "0.13", "0.1", 0.1L}};
  // Reads the setting behind either edit as a floating value, so one loop can serve both.
  const auto value = [this](int edit) {
    return edit == ids::kIterationsEditId ? window.settings().iterations
                                          : window.settings().learningFactor.value();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    ASSERT_EQ(Settings({{c.edit, c.set}}, true), platform::Outcome::Done);
    const double stored = value(c.edit);
    platform::DialogValues shown;
    shell.QueueDialog([&shown](platform::DialogValues& values) { shown = values; });
    ASSERT_EQ(window.Run(ids::kSettings), platform::Outcome::Done);
    EXPECT_EQ(shown.texts.at(c.edit), c.shown);
    EXPECT_EQ(value(c.edit), stored);

    // Enters the same text that was shown and changes the other edit. The first must keep its
    // stored value although the dialog as a whole has changed.
    const int other =
        c.edit == ids::kIterationsEditId ? ids::kLearningFactorEditId : ids::kIterationsEditId;
    Settings({{c.edit, c.shown}, {other, "7"}}, true);
    EXPECT_EQ(value(c.edit), stored);
    EXPECT_EQ(value(other), 7.0);

    Settings({{c.edit, c.edited}}, true);
    // The expected number goes through Real6 too, because 0.1 has no exact binary form and is
    // rounded to what Real6 holds.
    EXPECT_EQ(value(c.edit), numeric::Real6(c.read).value());
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(HelixWindowTest, CancelChangesNothing) {
  class CancellingShell : public coilview_test::ScriptedShell {
   public:
    CancellingShell() : ScriptedShell(helix::HelixWindow::Spec()) {}
    platform::DialogResult RunDialog(const resources::DialogTemplate&,
                                     platform::DialogValues& values) override {
      // The typed text is already in the values when Cancel is returned, so the window must go by
      // the result and not by the values.
      values.texts[ids::kIterationsEditId] = "3";  // typed, then cancelled
      return platform::DialogResult::Cancel;
    }
  } cancelling;
  // A window of its own on the cancelling shell, since the fixture's window is tied to the
  // fixture's shell. The cancelled dialog still counts as Done.
  helix::HelixWindow other(cancelling);
  EXPECT_EQ(other.Run(ids::kSettings), platform::Outcome::Done);
  EXPECT_EQ(other.settings().iterations, 50);
}

}  // namespace
