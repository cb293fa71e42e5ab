/*
 * Checks the command-line conventions that the commands share, mostly by running the real program
 * in a scratch folder and comparing exit status, standard error, standard output and the files
 * left behind. Exit status 2 stands for a usage error and 1 for a run that failed. One test also
 * calls the option parser directly, where a refusal arrives as an exception instead of a status.
 * File names are relative, so a ScratchFolder has to exist before a test writes a file or starts
 * the program.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli_run.h"
#include "support/file_bytes.h"
#include "support/samples.h"
#include "support/scratch_folder.h"

namespace {

using cli::CommandKind;
using cli_tests::CliRun;
using cli_tests::RunCli;

// keep.fasta with a symbolic link and a hard link to it, a map of it, a
// metadata table, each reached by another name too.
struct Inputs {
  // A member is built before the constructor's body runs, so the bare file names there already
  // resolve inside this folder. It has to live as long as the tests use those names.
  test_support::ScratchFolder folder;
  Inputs() {
    // keep.fasta and copy.fasta hold the same bytes in two separate files, so a check that
    // compared contents instead of file identity would confuse them.
    folder.Write("keep.fasta", test_support::ReadSample("proteins64.fasta"));
    folder.Write("copy.fasta", test_support::ReadSample("proteins64.fasta"));
    folder.Write("meta.csv", test_support::ReadSample("proteins64_families.csv"));
    std::filesystem::create_symlink("keep.fasta", "link.fasta");
    std::filesystem::create_hard_link("keep.fasta", "hard.fasta");
    // The link is made before its target: map.svg dangles until the map run below writes map.csv.
    // The .svg and .html names are needed because plot refuses an output with any other ending
    // than .svg, .png or .html, and so could not be pointed at a .csv name directly.
    std::filesystem::create_symlink("map.csv", "map.svg");
    std::filesystem::create_symlink("meta.csv", "meta.html");
    const CliRun map = RunCli({"map", "keep.fasta", "--iterations", "3", "-o", "map.csv"});
    EXPECT_EQ(map.status, 0) << map.err;
  }
  // Reads the four real files, not their links, in a fixed order, so that two snapshots can be
  // compared with ==. The link names need checks of their own.
  std::vector<std::string> Bytes() const {
    std::vector<std::string> bytes;
    for (const char* name : {"keep.fasta", "copy.fasta", "map.csv", "meta.csv"})
      bytes.push_back(test_support::FileBytes(name));
    return bytes;
  }
};

TEST(CliConventionsTest, AnOutputThatIsAnInputIsRefusedBeforeAnythingIsWritten) {
  const Inputs inputs;
  const std::vector<std::string> before = inputs.Bytes();
  // The message quotes both names as they were typed, not as they resolve: "./keep.fasta" against
  // "link.fasta" is reported with those two spellings. In that row copy.fasta comes first and has
  // the same bytes, yet link.fasta is the input that must be named.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"compose", "keep.fasta", "-o", "keep.fasta"},
       "keep.fasta: the output is the input keep.fasta: nothing was written"},
      {{"compose", "keep.fasta", "-o", "link.fasta"},
       "link.fasta: the output is the input keep.fasta: nothing was written"},
      {{"compose", "keep.fasta", "-o", "hard.fasta"},
       "hard.fasta: the output is the input keep.fasta: nothing was written"},
      {{"compose", "copy.fasta", "link.fasta", "-o", "./keep.fasta"},
       "./keep.fasta: the output is the input link.fasta: nothing was written"},
      {{"map", "copy.fasta", "--start", "map.csv", "-o", "map.csv"},
       "map.csv: the output is the input map.csv: nothing was written"},
      {{"map", "-", "--output=hard.fasta", "keep.fasta"},
       "hard.fasta: the output is the input keep.fasta: nothing was written"},
      {{"place", "map.csv", "copy.fasta", "-o", "map.csv"},
       "map.csv: the output is the input map.csv: nothing was written"},
      {{"place", "map.csv", "copy.fasta", "-ohard.fasta", "keep.fasta"},
       "hard.fasta: the output is the input keep.fasta: nothing was written"},
      {{"plot", "map.csv", "-o", "map.svg"},
       "map.svg: the output is the input map.csv: nothing was written"},
      {{"plot", "map.csv", "--metadata", "meta.csv", "--color-by", "family", "-o", "meta.html"},
       "meta.html: the output is the input meta.csv: nothing was written"},
  };
  for (const auto& c : cases) {
    // The second argument names the file fed to standard input, which the row with "-" as an input
    // reads. All rows share one set of files, so a row that damaged them would also upset the rows
    // after it.
    const CliRun run = RunCli(c.arguments, "copy.fasta");
    EXPECT_EQ(run.status, 1) << testing::PrintToString(c.arguments);
    EXPECT_EQ(run.err, "aminomap-cli: " + c.message + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(inputs.Bytes(), before) << testing::PrintToString(c.arguments);
    // Bytes() does not look at the links. Replacing link.fasta by a new regular file would leave
    // the four snapshots equal, and only this line would notice.
    EXPECT_TRUE(std::filesystem::is_symlink("link.fasta"));
    // The two names are keep.fasta and hard.fasta. Writing a new file and renaming it over either
    // one would drop the count to 1, even with identical contents.
    EXPECT_EQ(std::filesystem::hard_link_count("keep.fasta"), 2u);
  }
}

// Same bytes are not the same file; standard output, a device and a name
// that does not exist yet are no input however they are spelled.
TEST(CliConventionsTest, OnlyTheInputFileItselfIsRefused) {
  const Inputs inputs;
  const CliRun copy = RunCli({"compose", "keep.fasta", "-o", "copy.fasta"});
  EXPECT_EQ(copy.status, 0) << copy.err;
  // rfind with position 0 can match only at the start, so this asks whether the file begins with
  // the table's header. From here on copy.fasta is no longer FASTA but the expected table for the
  // comparisons below.
  EXPECT_EQ(test_support::FileBytes("copy.fasta").rfind("id,description,", 0), 0u);
  const CliRun out = RunCli({"compose", "-", "-o", "-"}, "keep.fasta");
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, test_support::FileBytes("copy.fasta"));
  // The device is both an input and the output. The run still fails, but for having no sequence in
  // /dev/null, which shows that it got past the check on outputs and went on to read its inputs.
  const CliRun device = RunCli({"compose", "keep.fasta", "/dev/null", "-o", "/dev/null"});
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "aminomap-cli: /dev/null: no sequence entry found in the file\n");
  // new.csv does not exist yet, so the output name is a link to nothing. The run has to write
  // through the link and create new.csv, with the same table as before.
  std::filesystem::create_symlink("new.csv", "dangling.csv");
  const CliRun dangling = RunCli({"compose", "keep.fasta", "-o", "dangling.csv"});
  EXPECT_EQ(dangling.status, 0) << dangling.err;
  EXPECT_EQ(test_support::FileBytes("new.csv"), test_support::FileBytes("copy.fasta"));
}

TEST(CliConventionsTest, DoubleDashEndsTheOptionsAndValuesMayBeAttached) {
  // Only the first "--" ends the options; a later one is an input like any other word. In the last
  // row "--" comes first, so "--output=y" and "-oz" are file names too and no output is left.
  const struct {
    std::vector<std::string> words;
    std::vector<std::string> inputs;
    std::string output;
  } cases[] = {
      {{"-oout.csv", "a.fa"}, {"a.fa"}, "out.csv"},
      {{"a.fa", "--output=out.csv"}, {"a.fa"}, "out.csv"},
      {{"-o-", "a.fa"}, {"a.fa"}, "-"},
      {{"-o", "out.csv", "--", "-o", "--help", "-", "--"}, {"-o", "--help", "-", "--"}, "out.csv"},
      {{"--", "-x.fa", "--output=y", "-oz"}, {"-x.fa", "--output=y", "-oz"}, ""},
  };
  for (const auto& c : cases) {
    cli::Options options;
    try {
      options = cli::ParseOptions(CommandKind::Compose, c.words);
    } catch (const cli::UsageError& error) {
      // Reaching this point is right only for the row that expects no output. For the others the
      // empty-string comparison fails and prints the parser's reason.
      EXPECT_EQ(c.output, "") << testing::PrintToString(c.words) << error.what();
      EXPECT_STREQ(error.what(), "no output: give -o OUT.csv");
      continue;
    }
    EXPECT_EQ(options.inputs, c.inputs) << testing::PrintToString(c.words);
    EXPECT_EQ(options.output, c.output) << testing::PrintToString(c.words);
    EXPECT_FALSE(options.help);
  }
  // A switch takes nothing attached, and "-o=x" names no file "=x".
  for (const std::string word : {"-hx", "-o=x", "-xout.csv"}) {
    try {
      // The call is expected to throw, so the next line runs only when the word was wrongly
      // accepted. The message must quote the whole word, "-hx" and not just "-h".
      cli::ParseOptions(CommandKind::Compose, {word, "a.fa"});
      ADD_FAILURE() << word;
    } catch (const cli::UsageError& error) {
      EXPECT_EQ(error.what(), "unknown option \"" + word + "\"");
    }
  }

  // The same rule through the program itself: without "--" the name -dash.fasta would be read as
  // an option. Both inputs have the same bytes, so their tables must be equal too.
  test_support::ScratchFolder folder;
  folder.Write("-dash.fasta", test_support::ReadSample("proteins64.fasta"));
  folder.Write("plain.fasta", test_support::ReadSample("proteins64.fasta"));
  ASSERT_EQ(RunCli({"compose", "plain.fasta", "-o", "plain.csv"}).status, 0);
  const CliRun dashed = RunCli({"compose", "-odashed.csv", "--", "-dash.fasta"});
  EXPECT_EQ(dashed.status, 0) << dashed.err;
  EXPECT_EQ(test_support::FileBytes("dashed.csv"), test_support::FileBytes("plain.csv"));
}

// A usage error is its reason and where the help is, one line each.
TEST(CliConventionsTest, AUsageErrorIsOneLineAndWhereTheHelpIs) {
  test_support::ScratchFolder folder;
  // The hint names the command once that is known: "draw" is no command, so it gets the general
  // help, while a bad option of map points to the help of map. In the place row "-o" follows "--"
  // and therefore gives no output.
  const struct {
    std::vector<std::string> arguments;
    std::string err;
  } cases[] = {
      {{}, "aminomap-cli: no command\nTry 'aminomap-cli --help'.\n"},
      {{"draw"}, "aminomap-cli: unknown command \"draw\"\nTry 'aminomap-cli --help'.\n"},
      {{"map", "--bogus"},
       "aminomap-cli: unknown option \"--bogus\"\nTry 'aminomap-cli map --help'.\n"},
      {{"plot", "m.csv", "-o", "f.txt"},
       "aminomap-cli: the figure \"f.txt\" is neither .svg, .png nor .html\n"
       "Try 'aminomap-cli plot --help'.\n"},
      {{"place", "--", "-o", "x.csv"},
       "aminomap-cli: no output: give -o OUT.csv\nTry 'aminomap-cli place --help'.\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(c.arguments);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// As after "| head -1": the reader has gone, and the program ends as a tool
// that SIGPIPE ends does, without a word, even though it ignores SIGPIPE to
// keep its files whole.
TEST(CliConventionsTest, AStandardOutputWhoseReaderHasGoneEndsTheRunQuietly) {
  test_support::ScratchFolder folder;
  folder.Write("keep.fasta", test_support::ReadSample("proteins64.fasta"));
  // The place run below reads this map, so it has to be written before the loop starts.
  ASSERT_EQ(RunCli({"map", "keep.fasta", "--iterations=2", "-o", "map.csv"}).status, 0);
  const std::vector<std::string> runs[] = {
      {"compose", "keep.fasta", "-o", "-"},
      {"map", "keep.fasta", "--iterations=2", "--progress", "-o-"},
      {"place", "map.csv", "keep.fasta", "-o", "-"},
  };
  for (const std::vector<std::string>& arguments : runs) {
    const CliRun run = test_support::RunChild(AMINOMAP_CLI_PROGRAM, arguments,
                                              {.output = test_support::ChildOutput::kUnread});
    // Status -1 together with a signal means the child was killed and did not exit by itself. An
    // ordinary exit with an error code would fail here.
    EXPECT_EQ(run.status, -1) << testing::PrintToString(arguments) << run.err;
    EXPECT_EQ(run.signal, SIGPIPE);
    // Standard error is searched for the program's name, the prefix of its messages, and not
    // required to be empty, since one of the runs asks for progress.
    EXPECT_EQ(run.err.find("aminomap-cli"), std::string::npos) << run.err;
  }
  // A full disk is still a failure with its message.
  const CliRun full =
      test_support::RunChild(AMINOMAP_CLI_PROGRAM, {"compose", "keep.fasta", "-o", "-"},
                             {.output = test_support::ChildOutput::kFull});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "aminomap-cli: standard output: cannot write: No space left on device\n");
  // A default-constructed directory_iterator is the end of the range, so the vector collects each
  // entry of the working directory.
  const std::vector<std::filesystem::path> left = {std::filesystem::directory_iterator("."),
                                                   std::filesystem::directory_iterator()};
  EXPECT_EQ(left.size(), 2u);  // keep.fasta and map.csv: no part of a file beside them
}

}  // namespace
