#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "batch_run.h"
#include "support/child_run.h"
#include "support/gzip_bytes.h"
#include "support/samples.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;
using test_support::GzipBytes;
using test_support::ReadSample;

// The real program run in the current folder on the words, standard input
// from the file given.
test_support::ProgramRun RunProgram(const std::vector<std::string>& words,
                                    const std::string& input = "") {
  return test_support::RunChild(AMINOMAP_BATCH_PROGRAM, words, {.inputFile = input});
}

// The words that map what was read and export it.
std::vector<std::string> Mapping(std::vector<std::string> words) {
  for (const char* word : {"settings", "5", "0.3", "continue", "export-csv", "out.csv"})
    words.push_back(word);
  return words;
}

TEST(BatchCompressedInputTest, PlainGzipAndStandardInputGiveTheSameExport) {
  ScratchFolder folder;
  const std::string fasta = ReadSample("proteins64.fasta");
  folder.Write("p.fasta", fasta);
  folder.Write("p.fasta.gz", GzipBytes(fasta));
  folder.Write("packed.fa", GzipBytes(fasta));  // gzip by its bytes, FASTA by its name
  folder.Write("p.FA.GZ", GzipBytes(fasta));

  ASSERT_EQ(RunProgram(Mapping({"open-seq", "p.fasta"})).status, 0);
  const std::string plain = folder.Read("out.csv");
  ASSERT_EQ(plain.rfind("number,name,", 0), 0u);
  ASSERT_NE(plain.find("\n64,\"ENOCHL\","), std::string::npos);

  const struct {
    std::string file;
    std::string input;  // standard input's file
  } cases[] = {
      {"p.fasta.gz", ""}, {"packed.fa", ""},   {"p.FA.GZ", ""},
      {"-", "p.fasta"},   {"-", "p.fasta.gz"}, {"-", "packed.fa"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("open-seq " + c.file + " <" + c.input);
    const test_support::ProgramRun run = RunProgram(Mapping({"open-seq", c.file}), c.input);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(folder.Read("out.csv"), plain);
  }
}

TEST(BatchCompressedInputTest, AppendingFromStandardInputAndFromGzipFiles) {
  ScratchFolder folder;
  const std::string fasta = ReadSample("proteins64.fasta");
  const std::string seq = ReadSample("new_sequences.seq");
  folder.Write("p.fasta", fasta);
  folder.Write("new.seq", seq);
  folder.Write("new.seq.gz", GzipBytes(seq));  // the program's own format by "new.seq"
  folder.Write("p.fasta.gz", GzipBytes(fasta));

  ASSERT_EQ(
      RunProgram({"open-seq", "new.seq", "append-seq", "p.fasta", "export-csv", "out.csv"}).status,
      0);
  const std::string plain = folder.Read("out.csv");
  ASSERT_NE(plain.find("\n67,"), std::string::npos);
  const test_support::ProgramRun appended = RunProgram(
      {"open-seq", "new.seq.gz", "append-seq", "-", "export-csv", "out.csv"}, "p.fasta.gz");
  ASSERT_EQ(appended.status, 0) << appended.err;
  EXPECT_EQ(folder.Read("out.csv"), plain);
  // Standard input is read once: a second read finds it at its end.
  const test_support::ProgramRun twice =
      RunProgram({"open-seq", "-", "append-seq", "-", "status"}, "p.fasta");
  EXPECT_EQ(twice.status, 1);
  EXPECT_EQ(twice.err,
            "File Error: \"-\" holds no sequence entries (no line begins with \">\"); the set "
            "stays as it was.\n");
}

TEST(BatchCompressedInputTest, PlacingAGzipFileWritesTheResultsOfTheFileItHolds) {
  ScratchFolder folder;
  folder.Write("p.seq", ReadSample("proteins64.seq"));
  const std::string seq = ReadSample("new_sequences.seq");
  folder.Write("new.seq", seq);
  ASSERT_EQ(RunWords({"open-seq", "p.seq", "settings", "3", "0.3", "continue", "place", "new.seq"})
                .status,
            0);
  const std::string plain = folder.Read("new.txt");
  ASSERT_NE(plain.find("\r\n3\t>ENO_CAUCR\t"), std::string::npos);
  std::remove("new.txt");
  folder.Write("new.seq.gz", GzipBytes(seq));
  const batch_test::BatchRun run =
      RunWords({"open-seq", "p.seq", "settings", "3", "0.3", "continue", "place", "new.seq.gz"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "Please Remember!: Results of the Projection will be saved to \"new.txt\" file.\n");
  EXPECT_EQ(folder.Read("new.txt"), plain);

  const batch_test::BatchRun piped = RunWords({"open-seq", "p.seq", "place", "-"});
  EXPECT_EQ(piped.status, 2);
  EXPECT_EQ(piped.err.substr(0, piped.err.find('\n')),
            "aminomap-batch: place needs a sequence FILE, not standard input (\"-\"): its results "
            "file is written beside it");
}

std::string AllByteValues() {
  std::string bytes;
  for (int round = 0; round < 16; ++round)
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(BatchCompressedInputTest, DamagedGzipFilesAreRefusedAndChangeNothing) {
  ScratchFolder folder;
  const std::string good = folder.Write("good.fasta", ">a\nACDE\n>b\nWWYY\n");
  const std::string gzip = GzipBytes(ReadSample("proteins64.fasta"));
  std::string badCheck = gzip;
  badCheck[gzip.size() - 6] ^= 0x20;
  const batch_test::BatchRun reference = RunWords({"open-seq", good, "export-csv", "-"});
  const struct {
    std::string name;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"cut.fasta.gz", gzip.substr(0, gzip.size() / 3),
       "File Error: Cannot read \"cut.fasta.gz\": the gzip data is cut short.\n"},
      {"check.fa.gz", badCheck,
       "File Error: Cannot read \"check.fa.gz\": the gzip data is damaged (incorrect data "
       "check).\n"},
  };
  for (const auto& c : cases) {
    folder.Write(c.name, c.bytes);
    for (const char* command : {"open-seq", "append-seq", "place"}) {
      SCOPED_TRACE(c.name + " " + command);
      const batch_test::BatchRun run =
          RunWords({"--keep-going", "open-seq", good, command, c.name, "export-csv", "-"});
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.err, c.message);
      EXPECT_EQ(run.out, reference.out);  // nothing of the damaged file came in
      EXPECT_FALSE(std::filesystem::exists(c.name.substr(0, c.name.find('.')) + ".txt"));
    }
  }
  // A binary file packed whole expands well, but holds no entry.
  folder.Write("binary.fa.gz", GzipBytes(AllByteValues()));
  for (const char* command : {"open-seq", "append-seq"}) {
    SCOPED_TRACE(command);
    const batch_test::BatchRun run =
        RunWords({"--keep-going", "open-seq", good, command, "binary.fa.gz", "export-csv", "-"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "File Error: \"binary.fa.gz\" holds no sequence entries (no line begins with "
              "\">\"); the set stays as it was.\n");
    EXPECT_EQ(run.out, reference.out);
  }
}

}  // namespace
