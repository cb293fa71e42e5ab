/*
 * Exercises placing new sequences into a finished map and showing saved results again. The
 * expected values come from PlaceByTheFormulas, which repeats the work with a reference run on
 * copies of the state, so it has to be called after the map is open and before the command. The
 * command's results file, slot, seed and messages are then compared with it. Further tests feed
 * FASTA input, full and empty maps, and files that cannot be read or written. The last group reads
 * results files back as projected points, including lines that cannot be used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/fasta_file.h"
#include "core/numeric.h"
#include "core/sequence_file.h"
#include "platform/headless/scripted_shell.h"
#include "reference/reference_mapping.h"
#include "resources/aminomap/aminomap_resources.h"
#include "support/samples.h"
#include "support/scratch_folder.h"
#include "ui/main_window.h"

namespace {

using platform::headless::DrawCall;
using platform::headless::ScriptedShell;

// The defaulted comparison lets whole message lists be compared, so an extra or missing message
// fails too.
struct Message {
  std::string caption;
  std::string text;
  bool operator==(const Message&) const = default;
};

// The header keeps its ">" and the sequence its "*", as they stand in the file.
struct Entry {
  std::string header;
  std::string name;
  std::string sequence;
};

// The entries of a file with CR LF line ends, split here line by line.
std::vector<Entry> SplitEntries(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    // Without a further line end, the length is huge and substr stops at the end of the string, so
    // a last line without CR LF is kept.
    lines.push_back(bytes.substr(at, end - at));
    at = end == std::string::npos ? bytes.size() : end + 2;
  }
  std::vector<Entry> entries;
  // A header on the very last line has no name line after it and gives no entry.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find('>') == std::string::npos) continue;
    Entry entry{lines[i], lines[i + 1], ""};
    // Moves the outer index on past the name and the residues, so a ">" among the residues starts
    // no entry. Without a "*", the entry takes all lines that are left.
    for (i += 2; i < lines.size(); ++i) {
      entry.sequence += lines[i];
      if (lines[i].find('*') != std::string::npos) break;
    }
    entries.push_back(entry);
  }
  return entries;
}

std::string CoordinateText(core::Real6 value) {
  // Four decimals and at most 18 characters, so only a very large value is cut.
  return core::FormatFixed(value, 2, 4).substr(0, 18);
}

// What placing the entries into slot n must give, computed with the plain
// formulas from a copy of the state as it was before the command.
struct ExpectedPlacing {
  std::string results;
  // One point per entry. They are kept here because the slot itself holds only the last sequence
  // in the end.
  std::vector<core::PlanePoint> placed;
  core::DataSet data;
  // The generator's seed after the last entry; it matches only if the command drew the same number
  // of random values.
  std::uint32_t seed = 0;
};

// The entries share one slot, so each overwrites the one before. Mapping state and generator carry
// over from entry to entry, which makes their order matter.
ExpectedPlacing PlaceByTheFormulas(const ui::AppState& before, const std::vector<Entry>& entries) {
  ExpectedPlacing expected{"", {}, before.data, 0};
  core::MappingState mapping = before.mapping;
  core::PositionGenerator generator = before.generator;
  // Slots 0 to count - 1 are the map, so count is the first slot behind it.
  const int n = before.data.count;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    // Names are cut to six characters.
    expected.data.slots[n].name = entries[k].name.substr(0, 6);
    core::CountComposition(entries[k].sequence, expected.data, n);
    reference::RunMapping(expected.data, before.settings, mapping, generator,
                          core::RunSlots::Placing(n));
    const core::ProteinEntry& slot = expected.data.slots[n];
    expected.placed.push_back({slot.x, slot.y});
    // A line holds the number from 1, ten characters of the header, the name, an empty column, x,
    // and y after a semicolon. ">HBB_HUMAN" is just ten characters and stays whole.
    expected.results += std::to_string(k + 1) + "\t" + entries[k].header.substr(0, 10) + "\t" +
                        slot.name + "\t\t" + CoordinateText(slot.x) + "\t;" +
                        CoordinateText(slot.y) + "\r\n";
  }
  expected.seed = generator.seed();
  return expected;
}

std::string Entries(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) {
    std::string sequence;
    // Gives 30 to 36 residues that depend only on i and k, so the files are the same in each run.
    // The remainder keeps the index from 0 to 19, and entry 0 starts with the letters 0, 1, 4 and
    // 9.
    for (int k = 0; k < 30 + i % 7; ++k) sequence += core::AminoAlphabet[(i * 7 + k * k) % 20];
    bytes += ">P" + std::to_string(i) + "\r\nN" + std::to_string(i) + "\r\n" + sequence + "*\r\n";
  }
  return bytes;
}

class PlacingTest : public ::testing::Test {
 protected:
  PlacingTest() {
    shell.Attach(window);
    // The tests count on this number: iterationCount ends at 12, and error.txt gets 13 lines.
    state.settings.iterations = 12;
  }

  ui::Outcome RunWith(int command, const std::string& path) {
    shell.QueueFile(path);
    const ui::Outcome outcome = window.Run(command);
    // A command that shows no dialog leaves the path queued, and the next dialog would take it.
    // Hiding projected points is such a case.
    shell.DropQueuedAnswers();
    return outcome;
  }

  // Leaves a map that has been through one run, and no messages. The open and the run use the wait
  // cursor once each, which a later count includes.
  void OpenMap(const std::string& path) {
    RunWith(resources::aminomap::kOpenSequences, path);
    window.Run(resources::aminomap::kContinue);
    messages.clear();
  }

  // Stops at the count of the map: the slot behind it holds the placed sequence and is expected to
  // change.
  void ExpectMapUnmoved(const core::DataSet& before) {
    for (int slot = 0; slot < before.count; ++slot) {
      EXPECT_EQ(state.data.slots[slot].x.value(), before.slots[slot].x.value()) << slot;
      EXPECT_EQ(state.data.slots[slot].y.value(), before.slots[slot].y.value()) << slot;
    }
  }

  test_support::ScratchFolder folder;
  // Declared before the shell, whose callback writes here, so the list is built earlier and
  // destroyed later than its user.
  std::vector<Message> messages;
  ScriptedShell shell{ui::MainWindow::Spec(),
                      [this](std::string_view caption, std::string_view text) {
                        messages.push_back({std::string(caption), std::string(text)});
                      }};
  ui::MainWindow window{shell};
  ui::AppState& state = window.state();
};

TEST_F(PlacingTest, SampleSequencesPlacedIntoTheSampleMapGiveTheFormulasResults) {
  OpenMap(folder.Write("proteins64.seq", test_support::ReadSample("proteins64.seq")));
  const std::string newSequences = test_support::ReadSample("new_sequences.seq");
  const std::string path = folder.Write("new.seq", newSequences);
  const std::vector<Entry> entries = SplitEntries(newSequences);
  ASSERT_EQ(entries.size(), 3u);
  // Taken after the map was opened and run, since placing starts from these positions, this seed
  // and these settings.
  const ui::AppState before = state;
  const int refreshes = shell.refreshes();
  const ExpectedPlacing expected = PlaceByTheFormulas(before, entries);

  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, path), ui::Outcome::Done);

  // A path turns into a std::string by itself only where its native character is char, as on POSIX
  // systems.
  const std::string resultsPath = folder.path() / "new.txt";
  EXPECT_EQ(
      messages,
      (std::vector<Message>{{"Please Remember!", "Results of the Projection will be saved to \"" +
                                                     resultsPath + "\" file."}}));
  EXPECT_EQ(folder.Read("new.txt"), expected.results);
  // Written out by hand, so that the test does not rest on the computed text alone.
  EXPECT_EQ(expected.results.substr(0, 20), "1\t>HBB_HUMAN\tHBBHUM\t");
  ExpectMapUnmoved(before.data);
  // Each sequence started from a fresh position of its own: two values of the
  // stream per sequence, and the formulas' run from there gives every line.
  EXPECT_EQ(state.generator.seed(), expected.seed);
  EXPECT_EQ(state.data.slots[64].x.value(), expected.data.slots[64].x.value());
  EXPECT_EQ(state.data.slots[64].name, "ENOCAU");
  EXPECT_EQ(state.data.slots[64].composition, expected.data.slots[64].composition);
  EXPECT_EQ(state.data.count, 64);
  EXPECT_EQ(state.data.shownCount, 64);
  EXPECT_TRUE(state.data.placingMode);
  EXPECT_EQ(state.data.placedNumber, 3);  // the last placed, in slot 64
  EXPECT_EQ(state.data.placedHeader, ">ENO_CAUCR");
  EXPECT_EQ(state.data.fileName, path);
  EXPECT_EQ(state.mapping.iterationCount, 12);  // counted from 0 again for each sequence
  const std::string errorFile = folder.Read("error.txt");
  // One line more than the 12 iterations. Lines of the earlier sequences would make it 39.
  EXPECT_EQ(std::count(errorFile.begin(), errorFile.end(), '\n'), 13);  // the last sequence's run
  EXPECT_EQ(shell.refreshes(), refreshes + 1);  // before placing, none between the sequences
  EXPECT_EQ(shell.waitCursorUses(), 3);         // open, continue, placing
  EXPECT_FALSE(shell.waitCursorShown());
}

// A FASTA file and a file of the program's own format holding the same
// entries, whose name lines are the names FastaName gives.
struct EquivalentFiles {
  // Printed when a check fails, to tell which pair of files it was.
  std::string why;
  std::string fasta;
  std::string nominal;
};

EquivalentFiles EquivalentsOf(const std::vector<Entry>& entries) {
  EquivalentFiles files{"the bundled new sequences", "", ""};
  for (const Entry& entry : entries) {
    // Wrapped, LF lines, the first residues masked in lower case.
    std::string masked = entry.sequence.substr(0, 25);
    // Lower case must count like upper case, because the compositions of both files are compared
    // later. The "*" is left alone.
    for (char& c : masked)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // The residues are split after 25 characters. A shorter sequence would make the second substr
    // throw, so this suits only longer entries.
    files.fasta += entry.header + "\n" + masked + "\n" + entry.sequence.substr(25) + "\n";
    files.nominal +=
        entry.header + "\r\n" + core::FastaName(entry.header) + "\r\n" + entry.sequence + "\r\n";
  }
  return files;
}

TEST_F(PlacingTest, AFastaFilePlacesLikeTheSameEntriesInTheProgramsOwnFormat) {
  OpenMap(folder.Write("proteins64.seq", test_support::ReadSample("proteins64.seq")));
  std::vector<Entry> entries = SplitEntries(test_support::ReadSample("new_sequences.seq"));
  ASSERT_EQ(entries.size(), 3u);
  // FASTA has no name line, so the name comes from the header: HBB_HU here, where the other
  // format's name line says HBBHUM.
  for (Entry& entry : entries) entry.name = core::FastaName(entry.header);
  const ui::AppState before = state;
  const ExpectedPlacing expected = PlaceByTheFormulas(before, entries);
  EXPECT_EQ(expected.results.substr(0, 20), "1\t>HBB_HUMAN\tHBB_HU\t");

  const std::string resultsPath = folder.path() / "new.txt";
  const std::vector<Message> reminder{
      {"Please Remember!",
       "Results of the Projection will be saved to \"" + resultsPath + "\" file."}};
  // The odd cases have no residues or no header at all. Their counterparts spell out what they
  // must mean, such as a header alone being an entry with the sequence "*".
  for (const EquivalentFiles& files : std::vector<EquivalentFiles>{
           EquivalentsOf(entries),
           {"an empty file", "", ""},
           {"no header", "ACDE\nno header\n", "ACDE*\r\nno header\r\n"},
           {"headers without residues, the last on the last line", ">x\n>y one",
            ">x\r\nx\r\n*\r\n>y one\r\ny\r\n*\r\n"},
       }) {
    // Puts back the generator too, so both files start from the same random positions.
    state = before;
    messages.clear();
    EXPECT_EQ(
        RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", files.nominal)),
        ui::Outcome::Done)
        << files.why;
    const std::string nominalResults = folder.Read("new.txt");
    const ui::AppState nominal = state;
    // Both inputs lead to new.txt. If the first result stayed, the second run could pass without
    // writing anything.
    std::filesystem::remove(resultsPath);

    state = before;
    messages.clear();
    EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.fa", files.fasta)),
              ui::Outcome::Done)
        << files.why;
    EXPECT_EQ(messages, reminder) << files.why;
    EXPECT_EQ(folder.Read("new.txt"), nominalResults) << files.why;
    const core::ProteinEntry& slot = state.data.slots[64];
    EXPECT_EQ(slot.name, nominal.data.slots[64].name) << files.why;
    EXPECT_EQ(slot.composition, nominal.data.slots[64].composition) << files.why;
    EXPECT_EQ(slot.x.value(), nominal.data.slots[64].x.value()) << files.why;
    EXPECT_EQ(slot.y.value(), nominal.data.slots[64].y.value()) << files.why;
    EXPECT_EQ(state.data.placedNumber, nominal.data.placedNumber) << files.why;
    EXPECT_EQ(state.data.placedHeader, nominal.data.placedHeader) << files.why;
    EXPECT_EQ(state.generator.seed(), nominal.generator.seed()) << files.why;
    ExpectMapUnmoved(before.data);
  }
  // The first files against the formulas: the same lines, the map unmoved.
  state = before;
  // The extension .fasta is taken as well as .fa, and the results are again named new.txt.
  RunWith(resources::aminomap::kPlaceNewSequences,
          folder.Write("new.fasta", EquivalentsOf(entries).fasta));
  EXPECT_EQ(folder.Read("new.txt"), expected.results);
  EXPECT_EQ(state.data.slots[64].name, "ENO_CA");
  EXPECT_EQ(state.data.placedHeader, ">ENO_CAUCR");
  EXPECT_EQ(state.generator.seed(), expected.seed);
}

// The results name of a FASTA file cannot be the file by its spelling, but a
// link can make it so.
TEST_F(PlacingTest, AFastaFileThatItsResultsNameReachesIsRefused) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  const std::string path = folder.Write("new.fa", ">a\nACDE\n");
  const std::string resultsPath = folder.path() / "new.txt";
  // Opening the results for writing would follow the link and overwrite the sequences. Comparing
  // the two names would not show this.
  std::filesystem::create_symlink(path, resultsPath);
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, path), ui::Outcome::Failed);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "File Error");
  // rfind from position 0 can only match at the start, so this checks the beginning of the text
  // and leaves the rest open.
  EXPECT_EQ(messages[0].text.rfind("Results of the Projection would be saved to \"" + resultsPath +
                                       "\", which is the sequence file itself.",
                                   0),
            0u)
      << messages[0].text;
  EXPECT_EQ(folder.Read("new.fa"), ">a\nACDE\n");
}

TEST_F(PlacingTest, ProgressMarksOfEverySequenceAccumulateOnTheScreen) {
  OpenMap(folder.Write("map.seq", Entries(10)));
  window.Run(resources::aminomap::kPlaceNewSequences);  // cancelled: nothing drawn yet
  RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", Entries(3)));
  std::vector<std::string> numbers;
  std::vector<std::string> names;
  for (const DrawCall& call : shell.directDrawing().calls()) {
    // Status lines are at heights 0 and 20, above the marks.
    if (call.kind != DrawCall::Kind::Text || call.top < 40) continue;  // not the status lines
    // The name is at (20, 40) and the coordinates start at 420, so what is left are the numbers
    // beside the markers.
    if (call.left == 20 && call.top == 40) {
      names.push_back(call.text);
    } else if (call.left != 420) {
      numbers.push_back(call.text);
    }
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(names, (std::vector<std::string>{"1 - N0", "2 - N1", "3 - N2"}));

  // A repaint labels the last placed sequence with its own number, as its
  // progress and its results line did.
  shell.RefreshView();
  // A repaint knows only the last placed sequence, so one name is expected where the progress
  // marks left three.
  std::vector<std::string> painted;
  for (const DrawCall& call : shell.lastPaint().calls())
    if (call.kind == DrawCall::Kind::Text && call.left == 20 && call.top == 40)
      painted.push_back(call.text);
  EXPECT_EQ(painted, std::vector<std::string>{"3 - N2"});
  // Skips the line end before the third line and takes the nine characters of its number, header
  // and name with their tabs.
  EXPECT_EQ(folder.Read("new.txt").substr(folder.Read("new.txt").rfind("\r\n3\t") + 2, 9),
            "3\t>P2\tN2\t");
}

TEST_F(PlacingTest, ResultsReadBackGiveEachPlacedPointToFourDecimals) {
  OpenMap(folder.Write("proteins64.seq", test_support::ReadSample("proteins64.seq")));
  const std::string newSequences = test_support::ReadSample("new_sequences.seq");
  const ExpectedPlacing expected = PlaceByTheFormulas(state, SplitEntries(newSequences));
  RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", newSequences));
  const std::string fileName = state.data.fileName;

  EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, folder.path() / "new.txt"),
            ui::Outcome::Done);
  ASSERT_EQ(state.data.projectedCount, 3);
  EXPECT_TRUE(state.data.showProjected);
  for (int j = 0; j < 3; ++j) {
    const core::PlanePoint& point = state.data.projectedPoints[j];
    // The file keeps four decimals, so the points can agree with the placed ones only after the
    // same formatting.
    EXPECT_EQ(core::FormatFixed(point.x, 2, 4), core::FormatFixed(expected.placed[j].x, 2, 4));
    EXPECT_EQ(core::FormatFixed(point.y, 2, 4), core::FormatFixed(expected.placed[j].y, 2, 4));
    // Exact equality holds for the value of the printed text, rounded to the stored format.
    EXPECT_EQ(point.x.value(),
              core::Real6::Round(*core::ParseDecimal(CoordinateText(expected.placed[j].x))));
  }
  EXPECT_EQ(state.data.fileName, fileName);  // the results dialog has a buffer of its own
}

TEST_F(PlacingTest, AFullMapPlacesIntoSlot240) {
  OpenMap(folder.Write("full.seq", Entries(240)));
  // Set before the expected values are computed, because the reference takes its iterations from
  // the same settings.
  state.settings.iterations = 2;
  const std::string added = ">NEW one\r\nADDED\r\nWWWWKKKKLLLLAAAACCDE*\r\n";
  const ExpectedPlacing expected = PlaceByTheFormulas(state, SplitEntries(added));
  const core::DataSet before = state.data;
  RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", added));
  EXPECT_EQ(folder.Read("new.txt"), expected.results);
  // With 240 proteins in slots 0 to 239, the placed one needs a slot beyond the largest map. The
  // counts must stay at 240.
  EXPECT_EQ(state.data.slots[240].name, "ADDED");
  EXPECT_EQ(state.data.slots[240].x.value(), expected.data.slots[240].x.value());
  EXPECT_EQ(state.data.count, 240);
  EXPECT_EQ(state.data.shownCount, 240);
  ExpectMapUnmoved(before);
  EXPECT_TRUE(messages.size() == 1 && messages[0].caption == "Please Remember!");
}

TEST_F(PlacingTest, AnEmptySetPlacesIntoSlot0WhereTheRunMovesNothing) {
  // The map is never opened here, so count is 0 and the placed sequences go into slot 0.
  const core::Real6 x = state.data.slots[0].x;
  const std::string added = Entries(2);
  const ExpectedPlacing expected = PlaceByTheFormulas(state, SplitEntries(added));
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", added)),
            ui::Outcome::Done);
  EXPECT_EQ(folder.Read("new.txt"), expected.results);
  // N0 was placed first and then replaced by N1.
  EXPECT_EQ(state.data.slots[0].name, "N1");
  EXPECT_EQ(state.data.slots[0].x, x);  // a single slot has no pair to move it
  EXPECT_EQ(state.data.count, 0);
  EXPECT_EQ(state.mapping.error.value(), 0.0);
}

TEST_F(PlacingTest, AFileWithoutHeadersPlacesNothingAndGivesAnEmptyResultsFile) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  // Old content shows whether the file is really emptied when there is nothing to write.
  folder.Write("none.txt", "old results\r\n");
  const core::DataSet before = state.data;
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences,
                    folder.Write("none.seq", "no header\r\nAAAA*\r\n")),
            ui::Outcome::Done);
  EXPECT_EQ(folder.Read("none.txt"), "");
  EXPECT_EQ(state.data.slots[4].name, before.slots[4].name);
  // placedNumber is 1 although no sequence was placed, so it cannot serve as a count of placed
  // ones.
  EXPECT_EQ(state.data.placedNumber, 1);
}

TEST_F(PlacingTest, CancelInTheReminderLeavesTheResultsFileAndPlacesNothing) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  folder.Write("new.txt", "old results\r\n");
  // Makes the reminder come back as cancelled.
  shell.SetDecline(true);
  const std::uint32_t seed = state.generator.seed();
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", Entries(2))),
            ui::Outcome::Done);
  EXPECT_EQ(folder.Read("new.txt"), "old results\r\n");
  EXPECT_EQ(state.generator.seed(), seed);
  // Still the composition of a fresh entry: no sequence was counted into the slot.
  EXPECT_EQ(state.data.slots[4].composition, core::ProteinEntry().composition);
  // Placing mode is switched on before the reminder and stays on after a cancel.
  EXPECT_TRUE(state.data.placingMode);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(PlacingTest, ASequenceFileThatWouldBeItsOwnResultsFileIsRefusedBeforeTheReminder) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  const std::string input = Entries(2);
  // Giving input.txt the extension .txt changes nothing, so the results would overwrite the
  // sequences.
  const std::string path = folder.Write("input.txt", input);
  const std::uint32_t seed = state.generator.seed();
  const core::DataSet before = state.data;
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, path), ui::Outcome::Failed);
  EXPECT_EQ(messages,
            (std::vector<Message>{
                {"File Error", "Results of the Projection would be saved to \"" + path +
                                   "\", which is the sequence file itself. Nothing was placed: "
                                   "give the sequence file another extension, such as .seq."}}));
  EXPECT_EQ(folder.Read("input.txt"), input);
  EXPECT_EQ(state.generator.seed(), seed);
  EXPECT_EQ(state.data.slots[4].name, before.slots[4].name);
  // What the command does before it opens the file has happened.
  EXPECT_TRUE(state.data.placingMode);
  // The map's own run left 12 here, so the command had already reset the count when it refused.
  EXPECT_EQ(state.mapping.iterationCount, 0);
}

TEST_F(PlacingTest, ASequenceFileThatCannotBeReadIsReportedAndChangesNothing) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  const ui::AppState before = state;
  const std::string missing = folder.path() / "missing.seq";
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, missing), ui::Outcome::Failed);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "File Error");
  EXPECT_EQ(messages[0].text, "Cannot read \"" + missing + "\": No such file or directory.");
  // Unlike a file refused for its results name, one that cannot be read stops the command before
  // placing mode is switched on.
  EXPECT_FALSE(state.data.placingMode);
  EXPECT_EQ(state.data.fileName, before.data.fileName);
  EXPECT_EQ(state.generator.seed(), before.generator.seed());
  // The results file is not created for an input that failed.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing.txt"));
}

TEST_F(PlacingTest, AResultsFileThatCannotBeWrittenIsReportedAndReplacesNothing) {
  OpenMap(folder.Write("map.seq", Entries(4)));
  // A folder under the results name makes writing fail without any change of access rights.
  std::filesystem::create_directory(folder.path() / "new.txt");
  const core::DataSet before = state.data;
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", Entries(2))),
            ui::Outcome::Failed);
  // The reminder comes first and the error second: the failure shows only after the placing is
  // done.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1].caption, "File Error");
  EXPECT_EQ(
      messages[1].text.rfind("Cannot write \"" + (folder.path() / "new.txt").string() + "\": ", 0),
      0u)
      << messages[1].text;
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "new.txt"));
  EXPECT_EQ(state.data.slots[4].name, "N1");  // the placing itself stands
  ExpectMapUnmoved(before);
}

// error.txt is written once, after the last placed sequence: a folder that
// cannot take it gives one message for the command, not one per sequence.
TEST_F(PlacingTest, AnErrorFileThatCannotBeWrittenIsReportedOncePerCommand) {
  // Opened while error.txt can still be written, so no error of that earlier run is mixed in.
  OpenMap(folder.Write("map.seq", Entries(4)));
  std::filesystem::remove(folder.path() / "error.txt");
  std::filesystem::create_directory(folder.path() / "error.txt");
  EXPECT_EQ(RunWith(resources::aminomap::kPlaceNewSequences, folder.Write("new.seq", Entries(3))),
            ui::Outcome::Failed);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].caption, "Please Remember!");
  EXPECT_EQ(messages[1],
            (Message{"File Error", "Cannot write \"" + (folder.path() / "error.txt").string() +
                                       "\": Is a directory."}));
  // Every sequence was placed and its result written.
  const std::string results = folder.Read("new.txt");
  // One line per sequence: the trouble with error.txt did not stop the others.
  EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 3);
}

// Takes over the placing fixture without opening a map, so repaint counts start at zero in these
// tests.
class ShowResultsTest : public PlacingTest {
 protected:
  // x runs through 0.0 to 0.9 and starts again, while y stays 0.5. Point 500 therefore has x 0.0
  // again.
  std::string Results(int lines) {
    std::string bytes;
    for (int i = 0; i < lines; ++i)
      bytes += std::to_string(i + 1) + "\t>P\tN\t\t0." + std::to_string(i % 10) + "\t;0.5\r\n";
    return bytes;
  }
};

TEST_F(ShowResultsTest, TheCommandShowsThenHidesWithoutADialog) {
  const std::string path = folder.Write("r.txt", Results(2));
  EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, path), ui::Outcome::Done);
  EXPECT_TRUE(state.data.showProjected);
  EXPECT_EQ(state.data.projectedCount, 2);
  EXPECT_EQ(shell.refreshes(), 1);

  // Hiding asks for no file: an unreadable one queued is never read.
  EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, folder.path() / "missing.txt"),
            ui::Outcome::Done);
  EXPECT_FALSE(state.data.showProjected);
  EXPECT_EQ(state.data.projectedCount, 2);  // the points stay for the next read
  EXPECT_EQ(shell.refreshes(), 2);
  EXPECT_TRUE(messages.empty());

  // A cancelled dialog still repaints, which makes this the third refresh.
  window.Run(resources::aminomap::kShowProjected);  // the dialog again, cancelled
  EXPECT_FALSE(state.data.showProjected);
  EXPECT_EQ(shell.refreshes(), 3);
  RunWith(resources::aminomap::kShowProjected, path);
  EXPECT_TRUE(state.data.showProjected);
}

TEST_F(ShowResultsTest, UnreadableLinesAreLeftOutWithOneMessage) {
  // Of the three odd lines, the one with abc and the one without tabs count as unreadable. The
  // empty line is passed over in silence.
  const std::string path =
      folder.Write("r.txt", "1\t>P\tN\t\tabc\t;0.5\r\n" + Results(2) + "\r\nno tabs\r\n");
  EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, path), ui::Outcome::Done);
  EXPECT_EQ(state.data.projectedCount, 2);
  // The bad line came first but took no place: the first good line is point 0.
  EXPECT_EQ(state.data.projectedPoints[0].x.value(), 0.0);
  EXPECT_EQ(state.data.projectedPoints[1].x.value(), core::Real6::Round(0.1L));
  EXPECT_EQ(messages,
            (std::vector<Message>{{"Results File", "Left out of \"" + path +
                                                       "\": 2 line(s) whose coordinates cannot be "
                                                       "read."}}));
}

TEST_F(ShowResultsTest, MoreThan501LinesShowTheFirst501PointsWithOneMessage) {
  // 505 points and a limit of 501 leave 4 over. The unreadable line is counted separately and uses
  // up none of the 501.
  const std::string path = folder.Write("r.txt", "x\r\n" + Results(505));
  RunWith(resources::aminomap::kShowProjected, path);
  EXPECT_EQ(state.data.projectedCount, 501);
  EXPECT_EQ(state.data.projectedPoints[500].x.value(), 0.0);  // line 501 of the points
  EXPECT_EQ(messages,
            (std::vector<Message>{{"Results File", "Left out of \"" + path +
                                                       "\": 1 line(s) whose coordinates cannot be "
                                                       "read, 4 line(s) beyond the first 501 "
                                                       "points."}}));
}

TEST_F(ShowResultsTest, AFileWithoutAnyPointIsRefusedAndChangesNothing) {
  // Three points are loaded and then hidden, so that a refused file has something it could
  // destroy.
  RunWith(resources::aminomap::kShowProjected, folder.Write("r.txt", Results(3)));
  RunWith(resources::aminomap::kShowProjected, "");  // hides
  messages.clear();
  for (const std::string bytes : {"", "\r\n", "garbage\r\n"}) {
    const std::string path = folder.Write("empty.txt", bytes);
    EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, path), ui::Outcome::Failed);
    // Messages pile up over the rounds, so the latest one is looked at.
    EXPECT_EQ(messages.back(),
              (Message{"Results File",
                       "\"" + path + "\" holds no readable coordinates of projected sequences."}));
    EXPECT_FALSE(state.data.showProjected);
    // The points of the earlier file are still there after the refusal.
    EXPECT_EQ(state.data.projectedCount, 3);
  }
}

TEST_F(ShowResultsTest, AResultsFileThatCannotBeReadIsReported) {
  const std::string missing = folder.path() / "missing.txt";
  EXPECT_EQ(RunWith(resources::aminomap::kShowProjected, missing), ui::Outcome::Failed);
  EXPECT_EQ(messages, (std::vector<Message>{{"File Error", "Cannot read \"" + missing +
                                                               "\": No such file or directory."}}));
  EXPECT_FALSE(state.data.showProjected);
}

TEST_F(PlacingTest, TheHelloCommandOnlyShowsItsBox) {
  const ui::AppState before = state;
  EXPECT_EQ(window.Run(resources::aminomap::kSaveNewSequenceNote), ui::Outcome::Done);
  EXPECT_EQ(messages, (std::vector<Message>{{"Hello", "Save New Seq"}}));
  // Not even a repaint follows, as the command changes nothing on the map.
  EXPECT_EQ(shell.refreshes(), 0);
  EXPECT_EQ(state.data.count, before.data.count);
}

}  // namespace
