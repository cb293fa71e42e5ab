/*
 * Checks what the commands that open, save and place files do to the window's state, title,
 * messages and files on disk. Each test queues a path in the scripted shell and then runs a
 * command, whose file dialog takes that path; with nothing queued the dialog counts as cancelled.
 * Most start from OpenTwoProteins, so there is a known set that a command could wrongly change.
 * Tests of refusals and cancels take the state first and compare it afterwards, while tests of
 * success compare files with the core encoders or the state with expected values.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/contour_map.h"
#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_resources.h"
#include "scripted_window.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

constexpr const char* kTwoProteins = ">a\r\nONE\r\nACDW*\r\n>b\r\nxtempx\r\nGGHK*\r\n";

// Adds a common starting set and full paths to the scripted window; its members come from the base
// class, so each test gets its own folder and window.
class FileCommandsTest : public ui_test::ScriptedWindowTest {
 protected:
  // Gives the map non-default figures, 0.125 and 77, which later tests look for to tell a restored
  // or untouched mapping from a reset one. They must be set after the command has run, as opening
  // replaces the set. Messages are emptied so that a test sees just its own.
  void OpenTwoProteins() {
    shell.QueueFile(folder.Write("two.seq", kTwoProteins));
    ASSERT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
    state.mapping.error = 0.125L;
    state.mapping.iterationCount = 77;
    messages.clear();
  }

  std::string Path(const std::string& name) const { return (folder.path() / name).string(); }
};

TEST_F(FileCommandsTest, SavingWritesTheMapAndListingAndTheTitleNamesTheListing) {
  OpenTwoProteins();
  // Only the map's name is chosen; the listing goes beside it under the same stem, so set.map
  // brings set.txt.
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  EXPECT_EQ(shell.filePatterns().back(), "*.map");
  // The expected bytes are encoded from the state as the command leaves it, so saving may not
  // change anything that goes into either file once that file is written.
  EXPECT_EQ(folder.Read("set.map"), core::EncodeContourMap(state.data, state.mapping));
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeMapListing(state.data));
  EXPECT_EQ(state.data.fileName, Path("set.txt"));
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.txt") + "]");
  EXPECT_TRUE(messages.empty());
}

// A title is one line, and a byte of the name that is no character is shown
// as its number, as in messages.
TEST_F(FileCommandsTest, TheTitleShowsControlBytesOfTheFileNameAsEscapes) {
  // The escape \x01 ends at the dot, which is no hex digit, so the name holds one byte of value 1.
  // In the title the line feed becomes the two characters \n and that byte becomes the four
  // characters \x01.
  shell.QueueFile(folder.Write("two\nlines\x01.seq", kTwoProteins));
  ASSERT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
  EXPECT_EQ(state.data.fileName, Path("two\nlines\x01.seq"));  // the name itself is kept
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("two") + "\\nlines\\x01.seq]");
}

// No to replacing the map or its listing writes neither and keeps the file
// name and the title: nothing was saved.
TEST_F(FileCommandsTest, AnExistingMapOrListingIsReplacedOnlyOnYes) {
  OpenTwoProteins();
  const std::string title = shell.title();
  const std::string name = state.data.fileName;
  // Each round has just one of the two files in place, so each question is met alone.
  for (const char* existing : {"set.map", "set.txt"}) {
    SCOPED_TRACE(existing);
    folder.Write(existing, "older");
    messages.clear();
    shell.SetDecline(true);
    shell.QueueFile(Path("set.map"));
    // Declining is a choice of the user and not an error, so the outcome is Done, as for a
    // cancelled dialog.
    EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
    // The two files have different questions, and only the map's names its file. The listing's
    // text itself begins with a space, hence two spaces after the colon.
    EXPECT_EQ(messages,
              std::vector<std::string>{std::string(existing) == "set.map"
                                           ? "Caution!: \"" + Path("set.map") +
                                                 "\" already exists. Do you want to replace it?"
                                           : "Caution!:  Do you want overwrite existing file ?"});
    EXPECT_EQ(folder.Read(existing), "older");
    // The two truth values add up to 1 when only the older file exists. With set.txt as that file,
    // this shows that the listing's question is settled before the map is written.
    EXPECT_EQ(std::filesystem::exists(folder.path() / "set.map") +
                  std::filesystem::exists(folder.path() / "set.txt"),
              1);
    EXPECT_EQ(state.data.fileName, name);
    EXPECT_EQ(shell.title(), title);
    // Without this the second round would find both files and meet the map's question first.
    std::filesystem::remove(folder.path() / existing);
  }

  folder.Write("set.map", "older");
  folder.Write("set.txt", "older");
  messages.clear();
  shell.SetDecline(false);
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  // With both files present and yes to all, there is one question for each file.
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_EQ(folder.Read("set.map"), core::EncodeContourMap(state.data, state.mapping));
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeMapListing(state.data));
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.txt") + "]");
}

TEST_F(FileCommandsTest, AMapNamedLikeItsListingIsNeverOverwrittenByIt) {
  OpenTwoProteins();
  // The listing's name derived from set.txt is set.txt again, so both outputs would go to one
  // file.
  shell.QueueFile(Path("set.txt"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Failed);
  EXPECT_EQ(messages, std::vector<std::string>{"File Error: Cannot write \"" + Path("set.txt") +
                                               "\": the listing would replace the map just "
                                               "written."});
  // The map is written first and must survive; only the listing is refused, which makes the whole
  // command Failed.
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeContourMap(state.data, state.mapping));
}

TEST_F(FileCommandsTest, AMapThatCannotBeWrittenLeavesFileNameTitleAndDisk) {
  OpenTwoProteins();
  const std::string title = shell.title();
  const std::string name = state.data.fileName;
  // The folder is never created, so opening the file for writing fails with the system's own
  // reason, which the message carries.
  const std::string missing = Path("no-such-folder/set.map");
  shell.QueueFile(missing);
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Failed);
  EXPECT_EQ(messages, std::vector<std::string>{"File Error: Cannot write \"" + missing +
                                               "\": No such file or directory."});
  EXPECT_EQ(state.data.fileName, name);
  EXPECT_EQ(shell.title(), title);
}

TEST_F(FileCommandsTest, OpeningAMapRestoresTheSavedSet) {
  OpenTwoProteins();
  shell.QueueFile(Path("set.map"));
  window.Run(resources::aminomap::kSaveContourMap);
  // A copy is needed because state refers to the window's live state, which the next command
  // clears.
  const ui::AppState saved = state;
  window.Run(resources::aminomap::kNew);
  // Set by hand so that the check below shows that opening a map ends placing mode.
  state.data.placingMode = true;
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kOpenContourMap), ui::Outcome::Done);
  EXPECT_EQ(state.data.count, 2);
  EXPECT_EQ(state.data.shownCount, 2);
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_EQ(state.mapping.iterationCount, 77);
  EXPECT_EQ(state.mapping.error, saved.mapping.error);
  EXPECT_EQ(state.data.slots[0].name, "ONE");
  // The second sequence has xtempx on its name line, yet after the round trip its slot bears its
  // number instead.
  EXPECT_EQ(state.data.slots[1].name, " #2");
  EXPECT_EQ(state.data.slots[1].x, saved.data.slots[1].x);
  EXPECT_EQ(state.data.slots[1].composition[5], saved.data.slots[1].composition[5]);
  // After opening, the title names the map itself, whereas after saving it names the listing.
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.map") + "]");
}

TEST_F(FileCommandsTest, ARefusedMapChangesNothing) {
  OpenTwoProteins();
  const ui::AppState before = state;
  const std::string title = shell.title();
  const int refreshes = shell.refreshes();
  // A count of zero is within range, so this file and the next are refused for their length alone:
  // 100 bytes is too short, and 36251 is one byte too many.
  const std::string shortMap = folder.Write("short.map", std::string(100, '\0'));
  const std::string bigMap = folder.Write("big.map", std::string(core::kContourMapBytes + 1, '\0'));
  std::string badCount(core::kContourMapBytes, '\0');
  // The count stands at the start of the map with its low byte first. With the other bytes zero it
  // reads as 241, one above the limit of 240.
  badCount[0] = static_cast<char>(241);
  const std::string countMap = folder.Write("count.map", badCount);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {shortMap,
       "File Error: Cannot read \"" + shortMap + "\": the map ends after 100 of its 36250 bytes."},
      {bigMap, "File Error: Cannot read \"" + bigMap + "\": the file is larger than 36250 bytes."},
      {countMap,
       "File Error: Cannot read \"" + countMap + "\": the map holds 241 proteins, not 0 to 240."},
      {"/dev/zero", "File Error: Cannot read \"/dev/zero\": not a regular file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages.clear();
    state.mapping.iterationCount = 77;
    shell.QueueFile(c.path);
    EXPECT_EQ(window.Run(resources::aminomap::kOpenContourMap), ui::Outcome::Failed);
    EXPECT_EQ(state.mapping.iterationCount, 77);
    EXPECT_EQ(state.data.count, before.data.count);
    EXPECT_EQ(state.data.slots[0].name, before.data.slots[0].name);
    EXPECT_EQ(state.data.slots[0].x, before.data.slots[0].x);
    EXPECT_EQ(state.mapping.error, before.mapping.error);
    EXPECT_EQ(shell.title(), title);
    // A refused file may not even cause a redraw, since nothing shown has changed.
    EXPECT_EQ(shell.refreshes(), refreshes);
    EXPECT_EQ(messages, std::vector<std::string>{c.message});
    EXPECT_EQ(state.data.fileName, before.data.fileName);
  }
}

TEST_F(FileCommandsTest, ACompositionFileReplacesTheSetAndScattersWithoutTouchingTheTitle) {
  OpenTwoProteins();
  const std::string title = shell.title();
  const std::string name = state.data.fileName;
  // Copied before the command draws from the generator, so that the same numbers can be drawn
  // again below.
  const core::PositionGenerator before = state.generator;
  std::string values;
  for (int k = 0; k < 21; ++k) values += " 0.5";
  // The first line gives the index of the last entry, not the count: 0 announces one entry. The
  // name keeps its trailing blanks, and 21 values follow it.
  shell.QueueFile(folder.Write("set.aac", "0\r\nSOLO  " + values + "\r\n"));
  EXPECT_EQ(window.Run(resources::aminomap::kOpenSeqInfo), ui::Outcome::Done);
  EXPECT_EQ(shell.filePatterns().back(), "*.aac");
  EXPECT_EQ(state.data.count, 1);
  EXPECT_EQ(state.data.shownCount, 1);
  EXPECT_EQ(state.data.slots[0].name, "SOLO  ");
  EXPECT_EQ(state.data.fileName, name);
  EXPECT_EQ(shell.title(), title);
  EXPECT_EQ(state.mapping.iterationCount, 77);  // not touched
  core::PositionGenerator replay = before;
  // The first number drawn becomes the x of slot 0, rounded to the stored precision.
  EXPECT_EQ(state.data.slots[0].x.value(), core::Real6::Round(replay.Next()));
}

TEST_F(FileCommandsTest, ACancelledOrRefusedCompositionFileChangesNothing) {
  OpenTwoProteins();
  const ui::AppState before = state;
  const int refreshes = shell.refreshes();
  const std::string bad = folder.Write("bad.aac", "1\r\nA 0.1\r\n");
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {"", ""},
      {bad, "File Error: Cannot read \"" + bad + "\": the file ends in entry 1 of 2 on line 2."},
      {Path("missing.aac"),
       "File Error: Cannot read \"" + Path("missing.aac") + "\": No such file or directory."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages.clear();
    // An empty path stands for Cancel: nothing is queued, and no message is expected.
    if (!c.path.empty()) shell.QueueFile(c.path);
    window.Run(resources::aminomap::kOpenSeqInfo);
    EXPECT_EQ(state.data.count, before.data.count);
    EXPECT_EQ(state.data.shownCount, before.data.shownCount);
    EXPECT_EQ(state.data.slots[0].x, before.data.slots[0].x);
    // A good file draws new positions, so a refused one must leave the generator alone as well.
    EXPECT_EQ(state.generator.seed(), before.generator.seed());
    EXPECT_EQ(shell.refreshes(), refreshes);
    EXPECT_EQ(messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// Everything a command could change that a user can see or keep: the state
// behind the picture, the figures and the next save, the title and the files.
std::string Everything(const ui::AppState& state, const platform::headless::ScriptedShell& shell,
                       const std::filesystem::path& folder) {
  std::ostringstream all;
  const core::DataSet& data = state.data;
  all << "title " << shell.title() << "\nfile " << data.fileName << "\ncount " << data.count << ' '
      << data.shownCount << "\nplacing " << data.placingMode << ' ' << data.placedNumber << ' '
      << data.placedHeader << "\nprojected " << data.showProjected << ' ' << data.projectedCount
      << "\nmapping " << state.mapping.iterationCount << ' ' << state.mapping.error.value() << ' '
      << state.mapping.previousError.value() << ' ' << state.mapping.normalisingSum.value()
      << "\nseed " << state.generator.seed() << "\nerrors " << state.lastRunErrors.size() << '\n';
  // Takes in all slots, not just those within the count, so a stray write to an unused slot shows
  // too.
  for (const core::ProteinEntry& slot : data.slots)
    all << slot.name << ' ' << slot.x.value() << ' ' << slot.y.value() << ' '
        << slot.composition[core::kResidueCountIndex].value() << ' ' << slot.description << '\n';
  // Directory order is unspecified; sorting by name makes two snapshots of the same folder equal.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = test_support::FileBytes(entry.path());
  for (const auto& [name, bytes] : files)
    all << name << ": " << bytes.size() << ' ' << bytes << '\n';
  return all.str();
}

// The set mapped, saved and with sequences placed into it, so that every file
// command has something to change; then each file dialog is cancelled.
TEST_F(FileCommandsTest, CancelInAnyFileDialogChangesNothing) {
  OpenTwoProteins();
  window.Run(resources::aminomap::kContinue);
  shell.QueueFile(Path("set.map"));
  ASSERT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  shell.QueueFile(folder.Write("new.seq", ">n\r\nNEW\r\nKKLW*\r\n"));
  ASSERT_EQ(window.Run(resources::aminomap::kPlaceNewSequences), ui::Outcome::Done);
  ASSERT_TRUE(state.data.placingMode);
  // With zeros here, a command that wrongly reset the mapping would go unnoticed.
  ASSERT_NE(state.mapping.error.value(), 0.0);
  ASSERT_NE(state.mapping.iterationCount, 0);
  messages.clear();

  for (const int command :
       {resources::aminomap::kOpenSequences, resources::aminomap::kAppendSequences,
        resources::aminomap::kOpenSeqInfo, resources::aminomap::kSaveContourMap,
        resources::aminomap::kOpenContourMap, resources::aminomap::kPlaceNewSequences,
        resources::aminomap::kShowProjected}) {
    SCOPED_TRACE(command);
    const std::string before = Everything(state, shell, folder.path());
    // Counting dialogs keeps a command that returns early without asking from passing as a
    // cancelled one.
    const std::size_t dialogs = shell.filePatterns().size();
    EXPECT_EQ(window.Run(command), ui::Outcome::Done);
    EXPECT_EQ(shell.filePatterns().size(), dialogs + 1);  // the dialog was shown, and cancelled
    EXPECT_EQ(Everything(state, shell, folder.path()), before);
    EXPECT_TRUE(messages.empty());
  }
}

}  // namespace
