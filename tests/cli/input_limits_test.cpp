// What aminomap-cli reads is held to --max-residues as it streams, whatever
// the input expands to, and compressed inputs of every codec read alike.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/compressed_bytes.h"
#include "support/gzip_bytes.h"
#include "support/scratch_folder.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

TEST(CliLimitsTest, AnEntryOrLineOverTheLimitIsRefusedByFileAndLine) {
  test_support::ScratchFolder folder;
  const std::string oneMiB(std::size_t{1} << 20, 'A');
  folder.Write("long.fasta", ">a\nACDEF\n>b two\nACD\nEFG\n>c\nA\n");
  folder.Write("long.seq", ">H\nNAME1\nACDEF*\n>H\nNAME2\nACD\nEFGH*\n");
  folder.Write("longline.fasta", ">a\nAC\n>b\n" + oneMiB + "A\n");
  folder.Write("longheader.fasta", ">" + oneMiB + "\nACD\n");
  folder.Write("long.fasta.gz", test_support::GzipBytes(">a\nACDEFG\n"));
  folder.Write("map.csv",
               "id,description,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y\n"
               "p,p,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n"
               "q,q,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1,1\n");
  // A table's lengths are given, not counted; its lines are held all the same.
  const std::string tableHeader = "id,description,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y\n";
  const std::string tableRow = ",100,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  folder.Write("given.csv", tableHeader + "p,p" + tableRow);
  folder.Write("wide.csv", tableHeader + "p,p" + tableRow + "q," + oneMiB + tableRow);
  folder.Write("out.csv", "kept\n");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"compose", "long.fasta", "--max-residues", "5", "-o", "out.csv"},
       "aminomap-cli: long.fasta:3: the entry \"b\" is longer than 5 residues (--max-residues)\n"},
      {{"compose", "long.seq", "--max-residues=6", "-o", "out.csv"},
       "aminomap-cli: long.seq:4: the entry \"NAME2\" is longer than 6 residues "
       "(--max-residues)\n"},
      // A line may be as long as 1 MiB when the limit is lower: header lines.
      {{"map", "longline.fasta", "--max-residues", "5", "-o", "out.csv"},
       "aminomap-cli: longline.fasta:4: line 4 is longer than 1048576 bytes (--max-residues)\n"},
      {{"compose", "longheader.fasta", "--max-residues", "5", "-o", "out.csv"},
       "aminomap-cli: longheader.fasta:1: line 1 is longer than 1048576 bytes (--max-residues)\n"},
      // What gzip data expands to counts.
      {{"place", "map.csv", "long.fasta.gz", "--max-residues", "5", "-o", "out.csv"},
       "aminomap-cli: long.fasta.gz:1: the entry \"a\" is longer than 5 residues "
       "(--max-residues)\n"},
      {{"map", "wide.csv", "--max-residues", "5", "-o", "out.csv"},
       "aminomap-cli: wide.csv:3: line 3 is longer than 1048576 bytes (--max-residues)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(folder.Read("out.csv"), "kept\n");
  }
  // At the limit, every entry is read.
  const CliRun atLimit = RunCli({"compose", "long.fasta", "--max-residues", "6", "-o", "-"});
  EXPECT_EQ(atLimit.status, 0) << atLimit.err;
  EXPECT_NE(atLimit.out.find("\nb,b two,,,,,,6,"), std::string::npos) << atLimit.out;
  const CliRun given = RunCli({"compose", "given.csv", "--max-residues", "5", "-o", "-"});
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_NE(given.out.find("\np,p,,,,,,100,1,"), std::string::npos) << given.out;

  const CliRun none = RunCli({"compose", "long.fasta", "--max-residues", "0", "-o", "out.csv"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err.substr(0, none.err.find('\n') + 1),
            "aminomap-cli: --max-residues takes a whole number of at least 1, not \"0\"\n");
}

// Endless input and a gzip bomb end at the line limit with a message, at
// once, rather than growing until memory runs out.
TEST(CliLimitsTest, EndlessAndExplodingInputsStopAtTheDefaultLimit) {
  test_support::ScratchFolder folder;
  // 2 GiB of residues on one line: a member of 1 MiB, appended 2048 times.
  const std::string member = test_support::GzipBytes(std::string(std::size_t{1} << 20, 'A'));
  std::string bomb = test_support::GzipBytes(">x\n");
  for (int k = 0; k < 2048; ++k) bomb += member;
  folder.Write("bomb.fasta.gz", bomb);
  const struct {
    std::string input;
    std::string message;
  } cases[] = {
      {"/dev/zero",
       "aminomap-cli: /dev/zero:1: line 1 is longer than 10000000 bytes (--max-residues)\n"},
      {"bomb.fasta.gz",
       "aminomap-cli: bomb.fasta.gz:2: line 2 is longer than 10000000 bytes (--max-residues)\n"},
  };
  for (const auto& c : cases) {
    const CliRun run =
        test_support::RunChild(AMINOMAP_CLI_PROGRAM, {"compose", c.input, "-o", "out.csv"},
                               {.limit = std::chrono::seconds(60)});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
  }
}

// Past the limits, where a limit is higher than the memory there is, the
// command still ends with a message of its own.
TEST(CliLimitsTest, RunningOutOfMemoryIsAMessageAndExitOne) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
  test_support::ScratchFolder folder;
  const CliRun run = test_support::RunChild(
      AMINOMAP_CLI_PROGRAM,
      {"compose", "/dev/zero", "--max-residues", "1000000000000", "-o", "out.csv"},
      {.limit = std::chrono::seconds(60), .inChild = [] {
         const rlimit space{std::size_t{1} << 30, std::size_t{1} << 30};
         return ::setrlimit(RLIMIT_AS, &space) == 0;
       }});
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "aminomap-cli: out of memory\n");
  EXPECT_FALSE(std::filesystem::exists("out.csv"));
}

// Compressed data is known by its first bytes: each codec gives the table
// the plain file gives, under its own name, under a plain FASTA name, under a
// name that says nothing (the format is told from what the data expands to)
// and on standard input.
TEST(CliLimitsTest, EveryCodecReadsAsThePlainFile) {
  test_support::ScratchFolder folder;
  const std::string fasta = ">a one\nACDE\nFGH\n>b\nmkvl\n";
  folder.Write("plain.fasta", fasta);
  const CliRun plain = RunCli({"compose", "plain.fasta", "-o", "-"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const struct {
    std::string name;
    std::string bytes;
    std::string warning;
  } cases[] = {
      {"in.fasta.gz", test_support::GzipBytes(fasta), ""},
      {"in.fasta.zst", test_support::ZstdBytes(fasta), ""},
      {"in.fasta.xz", test_support::XzBytes(fasta), ""},
      {"in.FASTA.BZ2", test_support::Bzip2Bytes(fasta), ""},
      {"zstd.fasta", test_support::ZstdBytes(fasta), ""},
      {"xz.fasta", test_support::XzBytes(fasta), ""},
      {"bzip2.fasta", test_support::Bzip2Bytes(fasta), ""},
      {"x.pep.gz", test_support::GzipBytes(fasta), ""},
      {"x.pep.zst", test_support::ZstdBytes(fasta), ""},
      {"x.pep.xz", test_support::XzBytes(fasta), ""},
      {"x.pep.bz2", test_support::Bzip2Bytes(fasta), ""},
      // As tar leaves it: zero bytes after the gzip data, passed over as
      // gzip passes them.
      {"padded.fasta.gz", test_support::GzipBytes(fasta) + std::string(512, '\0'),
       "warning: padded.fasta.gz: trailing zero bytes ignored\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, c.bytes);
    const CliRun run = RunCli({"compose", c.name, "-o", "-"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.warning);
    EXPECT_EQ(run.out, plain.out);
    const CliRun piped = RunCli({"compose", "-", "-o", "-"}, c.name);
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.out, plain.out);
  }
  folder.Write("garbage.fasta.gz", test_support::GzipBytes(fasta) + std::string(4, '\0') + "x");
  folder.Write("short.fasta.zst", test_support::ZstdBytes(fasta).substr(0, 10));
  const struct {
    std::string name;
    std::string message;
  } refused[] = {
      {"garbage.fasta.gz",
       "aminomap-cli: garbage.fasta.gz: cannot read: the gzip data is followed by bytes that "
       "are not gzip data\n"},
      {"short.fasta.zst",
       "aminomap-cli: short.fasta.zst: cannot read: the zstd data is cut short\n"},
  };
  for (const auto& c : refused) {
    const CliRun run = RunCli({"compose", c.name, "-o", "out.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, c.message);
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
  }
}

}  // namespace
