#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/contour_map.h"
#include "platform/headless/scripted_shell.h"
#include "resources/aminomap/aminomap_resources.h"
#include "scripted_window.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

constexpr const char* kTwoProteins = ">a\r\nONE\r\nACDW*\r\n>b\r\nxtempx\r\nGGHK*\r\n";

class FileCommandsTest : public ui_test::ScriptedWindowTest {
 protected:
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
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  EXPECT_EQ(shell.filePatterns().back(), "*.map");
  EXPECT_EQ(folder.Read("set.map"), core::EncodeContourMap(state.data, state.mapping));
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeMapListing(state.data));
  EXPECT_EQ(state.data.fileName, Path("set.txt"));
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.txt") + "]");
  EXPECT_TRUE(messages.empty());

  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);  // cancelled
  EXPECT_EQ(shell.title(), "Lumaplot - [*.map]");
}

// A title is one line, and a byte of the name that is no character is shown
// as its number, as in messages.
TEST_F(FileCommandsTest, TheTitleShowsControlBytesOfTheFileNameAsEscapes) {
  shell.QueueFile(folder.Write("two\nlines\x01.seq", kTwoProteins));
  ASSERT_EQ(window.Run(resources::aminomap::kOpenSequences), ui::Outcome::Done);
  EXPECT_EQ(state.data.fileName, Path("two\nlines\x01.seq"));  // the name itself is kept
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("two") + "\\nlines\\x01.seq]");
}

TEST_F(FileCommandsTest, AnExistingListingIsReplacedOnlyOnYes) {
  OpenTwoProteins();
  folder.Write("set.txt", "old listing");
  shell.SetDecline(true);
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  EXPECT_EQ(messages, std::vector<std::string>{"Caution!:  Do you want overwrite existing file ?"});
  EXPECT_EQ(folder.Read("set.txt"), "old listing");
  EXPECT_EQ(folder.Read("set.map").size(), core::kContourMapBytes);  // written all the same
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.txt") + "]");

  shell.SetDecline(false);
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Done);
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeMapListing(state.data));
}

TEST_F(FileCommandsTest, AMapNamedLikeItsListingIsNeverOverwrittenByIt) {
  OpenTwoProteins();
  shell.QueueFile(Path("set.txt"));
  EXPECT_EQ(window.Run(resources::aminomap::kSaveContourMap), ui::Outcome::Failed);
  EXPECT_EQ(messages, std::vector<std::string>{"File Error: Cannot write \"" + Path("set.txt") +
                                               "\": the listing would replace the map just "
                                               "written."});
  EXPECT_EQ(folder.Read("set.txt"), core::EncodeContourMap(state.data, state.mapping));
}

TEST_F(FileCommandsTest, AMapThatCannotBeWrittenLeavesFileNameTitleAndDisk) {
  OpenTwoProteins();
  const std::string title = shell.title();
  const std::string name = state.data.fileName;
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
  const ui::AppState saved = state;
  window.Run(resources::aminomap::kNew);
  state.data.placingMode = true;
  shell.QueueFile(Path("set.map"));
  EXPECT_EQ(window.Run(resources::aminomap::kOpenContourMap), ui::Outcome::Done);
  EXPECT_EQ(state.data.count, 2);
  EXPECT_EQ(state.data.shownCount, 2);
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_EQ(state.mapping.iterationCount, 77);
  EXPECT_EQ(state.mapping.error, saved.mapping.error);
  EXPECT_EQ(state.data.slots[0].name, "ONE");
  EXPECT_EQ(state.data.slots[1].name, " #2");
  EXPECT_EQ(state.data.slots[1].x, saved.data.slots[1].x);
  EXPECT_EQ(state.data.slots[1].composition[5], saved.data.slots[1].composition[5]);
  EXPECT_EQ(shell.title(), "Lumaplot - [" + Path("set.map") + "]");
}

TEST_F(FileCommandsTest, ARefusedOrCancelledMapOnlyResetsTheIterationCount) {
  OpenTwoProteins();
  const ui::AppState before = state;
  const std::string title = shell.title();
  const int refreshes = shell.refreshes();
  const std::string shortMap = folder.Write("short.map", std::string(100, '\0'));
  const std::string bigMap = folder.Write("big.map", std::string(core::kContourMapBytes + 1, '\0'));
  std::string badCount(core::kContourMapBytes, '\0');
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
      {"", ""},  // Cancel, last: it leaves the pattern in fileName
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    messages.clear();
    state.mapping.iterationCount = 77;
    if (!c.path.empty()) shell.QueueFile(c.path);
    window.Run(resources::aminomap::kOpenContourMap);
    EXPECT_EQ(state.mapping.iterationCount, 0);
    EXPECT_EQ(state.data.count, before.data.count);
    EXPECT_EQ(state.data.slots[0].name, before.data.slots[0].name);
    EXPECT_EQ(state.data.slots[0].x, before.data.slots[0].x);
    EXPECT_EQ(state.mapping.error, before.mapping.error);
    EXPECT_EQ(shell.title(), title);
    EXPECT_EQ(shell.refreshes(), refreshes);
    EXPECT_EQ(messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(state.data.fileName, c.path.empty() ? "*.map" : before.data.fileName);
  }
}

TEST_F(FileCommandsTest, ACompositionFileReplacesTheSetAndScattersWithoutTouchingTheTitle) {
  OpenTwoProteins();
  const std::string title = shell.title();
  const std::string name = state.data.fileName;
  const core::PositionGenerator before = state.generator;
  std::string values;
  for (int k = 0; k < 21; ++k) values += " 0.5";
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
    if (!c.path.empty()) shell.QueueFile(c.path);
    window.Run(resources::aminomap::kOpenSeqInfo);
    EXPECT_EQ(state.data.count, before.data.count);
    EXPECT_EQ(state.data.shownCount, before.data.shownCount);
    EXPECT_EQ(state.data.slots[0].x, before.data.slots[0].x);
    EXPECT_EQ(state.generator.seed(), before.generator.seed());
    EXPECT_EQ(shell.refreshes(), refreshes);
    EXPECT_EQ(messages,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

}  // namespace
