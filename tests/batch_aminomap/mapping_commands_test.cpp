/*
 * Checks the mapping commands of the batch program against Replay, which holds the same state and
 * advances it with the reference formulas. Both must draw from the position generator in the same
 * order, because each draw depends on those before it; a replay therefore has to repeat the
 * commands step for step. Positions, status text and error file are then compared as text. The
 * remaining tests cover how settings takes its two values, a set too small to move, and an error
 * file that cannot be written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "batch_run.h"
#include "core/numeric.h"
#include "core/sequence_file.h"
#include "reference/reference_mapping.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

// A sequence file of random proteins, and the same proteins read by the core
// reader for the replay.
std::string RandomSequenceFile(int proteins, unsigned seed) {
  // The standard fixes what mt19937 yields for a seed but not what its distributions do, so plain
  // remainders keep the proteins the same with every standard library.
  std::mt19937 random(seed);
  const std::string letters = "ACDEFGHIKLMNPQRSTVWYBXZ";
  std::string file;
  for (int i = 0; i < proteins; ++i) {
    file += ">P1;PROT" + std::to_string(i) + "\r\nPR" + std::to_string(i) + "\r\n";
    // Lengths run from 40 to 239 residues, and the letters include B, X and Z beside the twenty
    // amino acids.
    const int length = 40 + static_cast<int>(random() % 200);
    for (int k = 0; k < length; ++k) {
      file += letters[random() % letters.size()];
      if (k % 60 == 59) file += "\r\n";
    }
    file += "*\r\n";
  }
  return file;
}

// The program's state replayed with the plain formulas.
struct Replay {
  core::DataSet data;
  core::MappingSettings settings;
  core::MappingState mapping;
  core::PositionGenerator generator;
  // Holds the errors of the latest run alone, because error.txt is replaced by each run.
  core::ErrorHistory lastHistory;

  explicit Replay(const std::string& file) {
    // Both scatters cover all slots, whatever the file holds. Leaving one out would shift the
    // generator, and later positions would no longer match.
    core::ScatterPositions(data, generator, 0, core::kMaxProteins);  // start-up
    core::ScatterPositions(data, generator, 0, core::kMaxProteins);  // open
    core::ReadSequenceFile(file, data, 0);
  }
  void Continue() {
    lastHistory = reference::RunMapping(data, settings, mapping, generator,
                                        core::RunSlots::WholeSet(data.count));
  }
  void Restart() {
    // Restarting scatters only the loaded proteins, unlike the start, and resets the counter but
    // not the errors. It then runs at once, so restart needs no continue after it.
    mapping.iterationCount = 0;
    core::ScatterPositions(data, generator, 0, data.count);
    Continue();
  }
  std::string Status() const {
    return "count: " + std::to_string(data.count) + "\nshown: " + std::to_string(data.shownCount) +
           "\niterations: " + std::to_string(mapping.iterationCount) +
           "\nprevious-error: " + core::FormatSci(mapping.previousError, 23) +
           "\nerror: " + core::FormatSci(mapping.error, 23) + "\n";
  }
  std::string ErrorFile() const {
    // The number of errors takes 3 places, and each error 10 with 6 decimals.
    std::string bytes = core::FormatInt(static_cast<int>(lastHistory.size()), 3) + "\r\n";
    for (const core::Real6 e : lastHistory) bytes += core::FormatFixed(e, 10, 6) + "\r\n";
    return bytes;
  }
  std::string Positions() const {
    std::string text;
    char buffer[32];
    for (int slot = 0; slot < data.count; ++slot)
      for (const double v : {data.slots[slot].x.value(), data.slots[slot].y.value()})
        text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr) += ';';
    return text;
  }
};

// The x and y columns of an export, in the replay's form.
std::string ExportedPositions(const std::string& csv) {
  std::string text;
  std::size_t start = csv.find('\n') + 1;
  while (start < csv.size()) {
    const std::size_t end = csv.find('\n', start);
    const std::string row = csv.substr(start, end - start);
    // After the quoted name: the residue count, twenty fractions, x, y.
    std::size_t xComma = row.find("\",") + 1;
    // xComma starts at the comma after the quoted name, in front of the residue count. One step
    // passes the count and twenty pass the fractions, which leaves it in front of x.
    for (int field = 0; field < 21; ++field) xComma = row.find(',', xComma + 1);
    const std::size_t yComma = row.find(',', xComma + 1);
    const std::size_t yEnd = row.find(',', yComma + 1);
    text += row.substr(xComma + 1, yComma - xComma - 1) + ';' +
            row.substr(yComma + 1, yEnd - yComma - 1) + ';';
    start = end + 1;
  }
  return text;
}

TEST(BatchMappingTest, RunsGiveExactlyWhatTheFormulasGive) {
  ScratchFolder folder;
  const std::string bytes = RandomSequenceFile(12, 7);
  const std::string file = folder.Write("set.seq", bytes);
  Replay replay(bytes);

  // Every command here that runs the mapping has its counterpart below in the same order:
  // continue, continue, restart, continue with 0 iterations. The status texts add up in run.out,
  // while each export goes to a file of its own.
  const batch_test::BatchRun run =
      RunWords({"open-seq", file, "continue", "status", "export-csv", "a.csv", "continue", "status",
                "restart", "status", "export-csv", "b.csv", "settings", "0", "0.3", "continue",
                "status", "export-csv", "c.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  std::string expectedStatus;
  replay.Continue();
  expectedStatus += replay.Status();
  EXPECT_EQ(ExportedPositions(folder.Read("a.csv")), replay.Positions());
  replay.Continue();
  expectedStatus += replay.Status();
  replay.Restart();
  expectedStatus += replay.Status();
  EXPECT_EQ(ExportedPositions(folder.Read("b.csv")), replay.Positions());
  // With 0 iterations nothing may move, yet the run still counts as one: it replaces error.txt
  // with a file that holds only the number 0.
  replay.settings.iterations = 0;
  replay.Continue();
  expectedStatus += replay.Status();
  EXPECT_EQ(ExportedPositions(folder.Read("c.csv")), replay.Positions());
  EXPECT_EQ(run.out, expectedStatus);
  EXPECT_EQ(folder.Read("error.txt"), replay.ErrorFile());
  EXPECT_EQ(folder.Read("error.txt"), "  0\r\n");
}

TEST(BatchMappingTest, ErrorFileAndCountersOfRunsInARow) {
  ScratchFolder folder;
  const std::string file = folder.Write("set.seq", RandomSequenceFile(8, 3));
  const batch_test::BatchRun first = RunWords({"open-seq", file, "restart", "status"});
  EXPECT_NE(first.out.find("iterations: 50\n"), std::string::npos);
  const std::string firstErrors = folder.Read("error.txt");
  // One line for the number and one for each of the 50 iterations, the number used when settings
  // is not given.
  EXPECT_EQ(std::count(firstErrors.begin(), firstErrors.end(), '\n'), 51);
  EXPECT_EQ(firstErrors.substr(0, 5), " 50\r\n");

  const batch_test::BatchRun second = RunWords({"open-seq", file, "restart", "continue", "status"});
  EXPECT_NE(second.out.find("iterations: 100\n"), std::string::npos);
  // The second run starts from the first run's final error.
  Replay replay(folder.Read("set.seq"));
  replay.Restart();
  const std::string firstFinal = core::FormatFixed(replay.mapping.error, 10, 6);
  // The line with the number is 5 characters, so the 10 after it are the first error of the second
  // run.
  EXPECT_EQ(folder.Read("error.txt").substr(5, 10), firstFinal);
}

TEST(BatchMappingTest, SettingsRefusesIterationsOutOfRange) {
  ScratchFolder folder;
  // "123456" is typed as "12345", the edit's five characters.
  for (const char* iterations : {"1000", "", "+", "99999", "123456"}) {
    const batch_test::BatchRun run = RunWords({"settings", iterations, "0.5", "continue"});
    EXPECT_EQ(run.status, 1) << iterations;
    EXPECT_EQ(run.err, "Validator: Value is not in the range 0 to 999.\n");
  }
}

TEST(BatchMappingTest, SettingsTypesTheIterationsAsTheDialogLetsThemIn) {
  ScratchFolder folder;
  // The edit keeps out all but "+" and digits, so "-1" is typed as "1".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"+12", "12"}, {"-1", "1"}, {"12a", "12"}, {"0", "0"}, {"00999", "999"}};
  for (const auto& [typed, iterations] : cases) {
    // No file is opened: a run over an empty set still adds its iterations to the counter, which
    // shows the number that was taken. The factor abc is not taken, but that does not make the run
    // fail.
    const batch_test::BatchRun run = RunWords({"settings", typed, "abc", "continue", "status"});
    EXPECT_EQ(run.status, 0) << typed << run.err;
    EXPECT_NE(run.out.find("iterations: " + iterations + "\n"), std::string::npos) << typed;
  }
}

// The dialog keeps the old factor, silently, for a text it cannot take; the
// script is told, and runs on with the old factor.
TEST(BatchMappingTest, SettingsWarnsOfAFactorItDoesNotTakeAndKeepsTheOldOne) {
  ScratchFolder folder;
  const std::string file = folder.Write("p.seq", RandomSequenceFile(12, 5));
  // The yardstick: 4 iterations with the factor 0.5, against which the runs with an extra, refused
  // factor are compared.
  const batch_test::BatchRun kept =
      RunWords({"open-seq", file, "settings", "4", "0.5", "continue", "export-csv", "-"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  // "1e3088" is typed as "1e308", "0.5abc" as "0.5ab".
  for (const std::string text :
       {"nan", "inf", "1e308", "1e3088", "9e99", "0x10", "", "0.5abc", "1,5", "a\nb"}) {
    SCOPED_TRACE(text);
    // The first settings stores 0.5 and the second offers the bad text. Equal exports show that
    // the run used 0.5 and not a default or a part of the text.
    const batch_test::BatchRun run = RunWords({"open-seq", file, "settings", "4", "0.5", "settings",
                                               "4", text, "continue", "export-csv", "-"});
    EXPECT_EQ(run.status, 0);
    // The warning quotes the whole word as given, not the five characters typed, and writes a line
    // feed as \n to stay on one line.
    const std::string shown = text == "a\nb" ? "a\\nb" : text;
    EXPECT_EQ(run.err, "Warning: The learning factor \"" + shown +
                           "\" was not taken: it is not a number, or too large to store. The "
                           "learning factor stays 0.500.\n");
    EXPECT_EQ(run.out, kept.out);
  }
  // Texts it takes, and a dialog refused for its iterations, give no warning.
  for (const char* text : {"0.5", " 1e-1", "-0.5", "+.5", "0", "1e30"}) {
    const batch_test::BatchRun run = RunWords({"settings", "4", text});
    EXPECT_EQ(run.status, 0) << text;
    EXPECT_EQ(run.err, "") << text;
  }
  // The iterations are refused first, so nan is not reported as well.
  const batch_test::BatchRun refused = RunWords({"settings", "1000", "nan"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "Validator: Value is not in the range 0 to 999.\n");
}

TEST(BatchMappingTest, RunsOverFewerThanTwoProteinsMoveNothing) {
  ScratchFolder folder;
  const std::string one = folder.Write("one.seq", ">h\r\nONLY\r\nACDEFG*\r\n");
  const batch_test::BatchRun run =
      RunWords({"open-seq", one, "export-csv", "a.csv", "settings", "3", "0.3", "continue",
                "export-csv", "b.csv", "status"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(folder.Read("a.csv"), folder.Read("b.csv"));
  // A single protein has no partner to move against, but the run is counted in full: three errors
  // of zero in the file and 3 in the status.
  EXPECT_EQ(folder.Read("error.txt"), "  3\r\n  0.000000\r\n  0.000000\r\n  0.000000\r\n");
  EXPECT_NE(run.out.find("iterations: 3\nprevious-error:  0.00000000000000E+0000\n"
                         "error:  0.00000000000000E+0000\n"),
            std::string::npos);
}

TEST(BatchMappingTest, AnErrorFileThatCannotBeWrittenFailsButTheRunStands) {
  ScratchFolder folder;
  const std::string file = folder.Write("set.seq", RandomSequenceFile(5, 11));
  std::filesystem::create_directory(folder.path() / "error.txt");  // cannot be replaced by a file
  // --keep-going lets status run after the failed write. The 4 iterations it reports show that the
  // run is kept although its error file is not.
  const batch_test::BatchRun run =
      RunWords({"--keep-going", "open-seq", file, "settings", "4", "0.3", "continue", "status"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "File Error: Cannot write \"" + (folder.path() / "error.txt").string() +
                         "\": Is a directory.\n");
  EXPECT_NE(run.out.find("iterations: 4\n"), std::string::npos);
}

}  // namespace
