/*
 * Runs the batch program's file commands end to end: the tests put inputs into a scratch folder,
 * pass command words to RunWords, and check the exit status, the error text, the printed output
 * and the files left behind. Relative names in the words land in the scratch folder, so the folder
 * object has to exist before a run and outlast the reads. Words act from left to right on one set
 * in memory. A new RunWords call begins with an empty set, so one run hands its state to the next
 * through files alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch_run.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

// The name xempx marks a protein without a name of its own: it prints as xempx after this file is
// read, but as its number after a trip through a map. The headers 1, 2 and 3 become the
// identifiers in the last column of an export.
constexpr const char* kThreeProteins =
    ">1\r\nALPHA\r\nACDEFGHIKLMNPQRSTVWY*\r\n>2\r\nxempx\r\nAAAAWWK*\r\n>3\r\nGAMMA\r\nLLLLMMP*"
    "\r\n";

// status without the line a map does not keep.
std::string KeptStatus(const std::string& out) {
  // Cuts from the label to the end of its line, so the text before and after closes up. The output
  // must hold that line.
  const std::size_t start = out.find("previous-error: ");
  return out.substr(0, start) + out.substr(out.find('\n', start) + 1);
}

TEST(BatchFileCommandsTest, SavingAndOpeningAMapRestoresTheSetBitForBit) {
  ScratchFolder folder;
  const std::string seq = folder.Write("three.seq", kThreeProteins);
  // Two runs of 7 iterations give the map moved positions, an error and a counter of 14 to carry.
  // Status and export are printed before the save, so saved.out is the state that opening has to
  // bring back.
  const batch_test::BatchRun saved =
      RunWords({"open-seq", seq, "settings", "7", "0.3", "continue", "continue", "status",
                "export-csv", "-", "save-map", (folder.path() / "three.map").string()});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const batch_test::BatchRun opened =
      RunWords({"open-map", "three.map", "status", "export-csv", "-"});
  ASSERT_EQ(opened.status, 0) << opened.err;
  // The anonymous name comes back as its number, and a map keeps no header
  // lines, so no identifiers; everything else as it was.
  std::string expected = KeptStatus(saved.out);
  // The lengths are exact: the quoted xempx is 7 characters, and an identifier with its quotes and
  // line feed is 4. Searching with the line feed ties the match to the last column.
  expected.replace(expected.find("\"xempx\""), 7, "\" #2\"");
  for (const char* identifier : {"\"1\"\n", "\"2\"\n", "\"3\"\n"})
    expected.replace(expected.find(identifier), 4, "\n");
  EXPECT_EQ(KeptStatus(opened.out), expected);
  EXPECT_NE(saved.out.find("iterations: 14\n"), std::string::npos);
  // The map has one size whatever it holds; the empty set below gives the same 36250 bytes. The
  // listing goes beside it under the same name with .txt.
  EXPECT_EQ(folder.Read("three.map").size(), 36250u);
  EXPECT_EQ(folder.Read("three.txt").substr(0, 8), "1\tALPHA\t");
}

TEST(BatchFileCommandsTest, TheMapOfAnEmptySet) {
  ScratchFolder folder;
  // Nothing is opened first, so this saves the start-up state. That is no error: the map has its
  // full size and the listing has no bytes.
  const batch_test::BatchRun run = RunWords({"save-map", "empty.map"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string map = folder.Read("empty.map");
  EXPECT_EQ(map.size(), 36250u);
  EXPECT_EQ(map.substr(0, 10), std::string(10, '\0'));  // count, error, iterations
  EXPECT_EQ(folder.Read("empty.txt"), "");
}

// Saving asks before it replaces the map, naming it, and before it replaces
// the listing; both questions come before anything is written, so No to
// either leaves the map and its listing as they were, in step.
TEST(BatchFileCommandsTest, SavingOverAnExistingMapOrListingAsksFirst) {
  const std::string mapQuestion =
      "Caution!: \"set.map\" already exists. Do you want to replace it?\n";
  const std::string listingQuestion = "Caution!:  Do you want overwrite existing file ?\n";
  struct Case {
    bool oldMap;
    bool oldListing;
    bool decline;
    std::string questions;
    bool written;
  };
  // The first case shows that --decline changes nothing when no question is asked. With both files
  // present, Yes leads on to the second question while No to the first ends the save, so the last
  // case expects the map question alone.
  for (const Case& c : std::vector<Case>{
           {false, false, true, "", true},
           {true, false, false, mapQuestion, true},
           {true, false, true, mapQuestion, false},
           {false, true, false, listingQuestion, true},
           {false, true, true, listingQuestion, false},
           {true, true, false, mapQuestion + listingQuestion, true},
           {true, true, true, mapQuestion, false},
       }) {
    SCOPED_TRACE(std::to_string(c.oldMap) + std::to_string(c.oldListing) +
                 std::to_string(c.decline));
    ScratchFolder folder;
    const std::string seq = folder.Write("three.seq", kThreeProteins);
    if (c.oldMap) folder.Write("set.map", "an older map");
    if (c.oldListing) folder.Write("set.txt", "an older listing");
    std::vector<std::string> words = {"open-seq", seq, "save-map", "set.map"};
    // --decline is an option and goes in front of the commands. Without it the questions are
    // answered Yes. Declining is not a failure: the status is 0 either way.
    if (c.decline) words.insert(words.begin(), "--decline");
    const batch_test::BatchRun run = RunWords(words);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.questions);
    // After a declined save a file exists only if it did before, so declining over an old listing
    // must not leave a new set.map behind.
    const bool mapThere = c.written || c.oldMap;
    const bool listingThere = c.written || c.oldListing;
    ASSERT_EQ(std::filesystem::exists(folder.path() / "set.map"), mapThere);
    ASSERT_EQ(std::filesystem::exists(folder.path() / "set.txt"), listingThere);
    if (c.written) {
      EXPECT_EQ(folder.Read("set.map").size(), 36250u);
      EXPECT_EQ(folder.Read("set.txt").substr(0, 8), "1\tALPHA\t");
    } else {
      if (c.oldMap) {
        EXPECT_EQ(folder.Read("set.map"), "an older map");
      }
      if (c.oldListing) {
        EXPECT_EQ(folder.Read("set.txt"), "an older listing");
      }
    }
  }
}

TEST(BatchFileCommandsTest, ACompositionFileLoadsItsEntries) {
  ScratchFolder folder;
  std::string values;
  for (int k = 0; k < 20; ++k) values += k == 0 ? " 0.5" : " 0.025";
  // The first number is the index of the last entry, so 1 announces two. KNOWN has five letters
  // and takes the space before 0.5 as the sixth character of its name. The 80 on a line of its own
  // is still read as the residue count of that entry.
  const std::string aac =
      folder.Write("two.aac", "1\r\nempty " + values + " 120\r\nKNOWN" + values + "\r\n 80\r\n");
  const batch_test::BatchRun run = RunWords({"open-seqinfo", aac, "export-csv", "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string rows = run.out.substr(run.out.find('\n') + 1);
  // The entry named empty is exported under the number 0 padded to three places, while the rows
  // count from 1.
  EXPECT_EQ(rows.substr(0, rows.find(",0.5,")), "1,\"  0\",120");
  EXPECT_EQ(rows.substr(rows.find('\n') + 1, 14), "2,\"KNOWN \",80,");
}

// Header lines stay beside the set only while its entries are those read
// from the FASTA file: a map or a composition file brings none.
TEST(BatchFileCommandsTest, MapsAndCompositionFilesReplaceFastaHeaders) {
  ScratchFolder folder;
  const std::string fasta = folder.Write("two.fa", ">sp|P1|FIRST_A one\nACDE\n>second two\nWW\n");
  std::string values;
  for (int k = 0; k < 20; ++k) values += k == 0 ? " 0.5" : " 0.025";
  const std::string aac = folder.Write("one.aac", "0\r\nKNOWN " + values + " 120\r\n");
  // The FASTA file is opened again before each replacement, so that there are headers in memory
  // for the map and the composition file to drop.
  const batch_test::BatchRun run =
      RunWords({"open-seq", fasta, "export-csv", "fasta.csv", "save-map", "two.map", "open-seq",
                fasta, "open-map", "two.map", "export-csv", "map.csv", "open-seq", fasta,
                "open-seqinfo", aac, "export-csv", "aac.csv"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(folder.Read("fasta.csv").find(",\"second two\",,,,,,\"second\"\n"), std::string::npos);
  for (const char* csv : {"map.csv", "aac.csv"}) {
    const std::string rows = folder.Read(csv);
    EXPECT_EQ(rows.find("FIRST_A one"), std::string::npos) << csv;
    EXPECT_EQ(rows.find("second two"), std::string::npos) << csv;
    // A FASTA row ends in the header text, five empty fields and the identifier; here all seven
    // are empty.
    EXPECT_EQ(rows.substr(rows.size() - 8), ",,,,,,,\n") << csv;  // nor an identifier
  }
}

TEST(BatchFileCommandsTest, EveryRefusedFileLeavesTheSetAndTheDiskAsTheyWere) {
  ScratchFolder folder;
  const std::string seq = folder.Write("three.seq", kThreeProteins);
  ASSERT_EQ(RunWords({"open-seq", seq, "save-map", "good.map"}).status, 0);
  const std::string map = folder.Read("good.map");
  folder.Write("short.map", map.substr(0, 5000));
  std::string wide = map;
  // The count is a signed number in the first two bytes, so FF FF reads as -1. The length is still
  // right, which leaves the range check to refuse the file.
  wide[0] = '\xff';  // count -1
  wide[1] = '\xff';
  folder.Write("wide.map", wide);
  folder.Write("bad.aac", "0\r\nNAME  0.1 zero\r\n");
  // The number is the count less one: -1 stands for no entries and 239 for 240 of them, so 240 is
  // one too many.
  folder.Write("high.aac", "240\r\n");
  folder.Write("empty.aac", "");
  const std::string missingFolder = (folder.path() / "none" / "x.map").string();
  // Recorded once all inputs exist and before any refused command runs, so the bytes can be
  // compared at the end.
  std::map<std::string, std::string> disk;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    disk[entry.path().filename().string()] = folder.Read(entry.path().filename().string());

  const batch_test::BatchRun reference = RunWords({"open-seq", seq, "export-csv", "-", "status"});
  const std::vector<std::vector<std::string>> refusals = {
      {"open-map", "short.map"},   {"open-map", "wide.map"},     {"open-map", "none.map"},
      {"open-seqinfo", "bad.aac"}, {"open-seqinfo", "high.aac"}, {"open-seqinfo", "empty.aac"},
      {"save-map", missingFolder},
  };
  // Paired with refusals by index, so both lists must keep the same order and length.
  const std::vector<std::string> messages = {
      "Cannot read \"short.map\": the map ends after 5000 of its 36250 bytes.",
      "Cannot read \"wide.map\": the map holds -1 proteins, not 0 to 240.",
      "Cannot read \"none.map\": No such file or directory.",
      "Cannot read \"bad.aac\": \"zero\" on line 2 is not a number.",
      "Cannot read \"high.aac\": the first number, 240 on line 1, is not from -1 to 239.",
      "Cannot read \"empty.aac\": the file holds no number of entries.",
      "Cannot write \"" + missingFolder + "\": No such file or directory.",
  };
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    SCOPED_TRACE(refusals[i][0] + " " + refusals[i][1]);
    // --keep-going lets export-csv and status run after the failure, which is how the set is seen
    // to be unchanged. The run still ends with status 1.
    const batch_test::BatchRun kept = RunWords({"--keep-going", "open-seq", seq, refusals[i][0],
                                                refusals[i][1], "export-csv", "-", "status"});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "File Error: " + messages[i] + "\n");
    EXPECT_EQ(kept.out, reference.out);
  }
  for (const auto& [name, bytes] : disk) EXPECT_EQ(folder.Read(name), bytes) << name;
}

// A text file an editor saved with a UTF-8 byte-order mark at its start reads
// as the same file without it, in every reader not bound to a byte layout of
// its own.
TEST(BatchFileCommandsTest, ALeadingByteOrderMarkIsPassedOver) {
  ScratchFolder folder;
  const std::string seq = folder.Write("three.seq", kThreeProteins);
  std::string values;
  for (int k = 0; k < 20; ++k) values += k == 0 ? " 0.5" : " 0.025";
  struct Case {
    std::string extension;
    std::string bytes;
    std::vector<std::string> words;  // FILE stands for the file read, OUT for a file written
  };
  for (const Case& c : std::vector<Case>{
           {".fasta",
            ">sp|P69905|HBA_HUMAN alpha\nVLSPADK\n>second\nWWKK\n",
            {"open-seq", "FILE", "export-csv", "-", "status"}},
           {".aac",
            "0\r\nKNOWN " + values + " 120\r\n",
            {"open-seqinfo", "FILE", "export-csv", "-"}},
           {".txt", "\r\n1\t>a\tA\t\t0.5000\t;0.2500\r\n", {"show-results", "FILE", "status"}},
           {".csv",
            "name,group\nALPHA,first\nGAMMA,second\n",
            {"open-seq", seq, "groups", "FILE", "plot", "OUT"}},
       }) {
    SCOPED_TRACE(c.extension);
    std::vector<batch_test::BatchRun> runs;
    std::vector<std::string> written;
    // The plain variant runs first and becomes runs[0], the reference for the marked one.
    for (const std::string variant : {"plain", "marked"}) {
      const std::string file = folder.Write(variant + c.extension,
                                            (variant == "marked" ? "\xEF\xBB\xBF" : "") + c.bytes);
      std::vector<std::string> words = c.words;
      for (std::string& word : words) {
        if (word == "FILE") word = file;
        if (word == "OUT") word = variant + ".svg";
      }
      runs.push_back(RunWords(words));
      written.push_back(c.extension == ".csv" ? folder.Read(variant + ".svg") : "");
      // Messages name the file read; the rest must be the same.
      const std::size_t named = runs.back().err.find(file);
      if (named != std::string::npos) runs.back().err.replace(named, file.size(), "FILE");
    }
    EXPECT_EQ(runs[0].status, 0) << runs[0].err;
    EXPECT_EQ(runs[1].status, runs[0].status);
    EXPECT_EQ(runs[1].err, runs[0].err);
    EXPECT_EQ(runs[1].out, runs[0].out);
    EXPECT_EQ(written[1], written[0]);
    // Two runs that both produced nothing would pass the comparisons above, so some output is
    // required.
    EXPECT_NE(runs[0].out + written[0], "");
  }
}

}  // namespace
