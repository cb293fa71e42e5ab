/*
 * Holds the flag table, the parser, the help texts and the library's default values to one
 * another. The help of the running program is compared byte for byte with stored files, and its
 * option lines with those rebuilt from cli::Flags(). The parser is then tried with the flags of
 * the whole table, including those of other commands, and with values at and beyond the ends of
 * their ranges. Adding or changing a flag therefore means changing the table and the stored help
 * together.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "cli/flag_table.h"
#include "cli/options.h"
#include "cli_run.h"
#include "proteome/map_plan.h"
#include "proteome/map_settings.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

using cli::CommandKind;
using cli_tests::CliRun;
using cli_tests::RunCli;

// Each name serves both as the word typed on the command line and as the name of the stored help
// file; the kind is what the parser and the table take. A command missing here escapes the loops
// below.
const struct {
  std::string name;
  CommandKind kind;
} kCommands[] = {
    {"compose", CommandKind::Compose},
    {"map", CommandKind::Map},
    {"place", CommandKind::Place},
    {"plot", CommandKind::Plot},
};

// The help texts as the program printed them before its flags came from a
// table, kept in tests/cli/help/.
std::string PinnedHelp(const std::string& name) {
  // The path starts from PROJECT_FOLDER because a ScratchFolder changes the working directory, and
  // the tests call this after making one.
  return test_support::FileBytes(std::string(PROJECT_FOLDER) + "/tests/cli/help/" + name + ".txt");
}

// The help without its closing part on the inputs, which is the same for
// every command.
std::string UsagePart(const std::string& help) {
  // When the marker is absent, find gives npos and substr returns the whole text. Callers
  // therefore first assert that the result differs from the help, or a reworded closing part would
  // go unnoticed.
  return help.substr(0, help.find("\nIN is a FASTA file"));
}

TEST(CliFlagsTest, EveryHelpAndUsageKeepsItsBytes) {
  test_support::ScratchFolder folder;
  const std::string top = PinnedHelp("aminomap-cli");
  ASSERT_NE(UsagePart(top), top);
  for (const char* arguments : {"--help", "-h"}) {
    const CliRun run = RunCli({arguments});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, top) << arguments;
  }
  const CliRun none = RunCli({});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "aminomap-cli: no command\nTry 'aminomap-cli --help'.\n");
  for (const auto& command : kCommands) {
    const std::string help = PinnedHelp(command.name);
    ASSERT_NE(UsagePart(help), help) << command.name;
    // Cutting each help at the length of its usage part leaves the closing part, which has to
    // equal that of the top-level help.
    EXPECT_EQ(help.substr(UsagePart(help).size()), top.substr(UsagePart(top).size()));
    for (const char* flag : {"--help", "-h"}) {
      const CliRun run = RunCli({command.name, flag});
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, help) << command.name << flag;
      EXPECT_EQ(run.err, "");
    }
    // The refusal goes to standard error with status 2 and only points to the help, unlike an
    // asked-for help, which goes to standard output with status 0.
    const CliRun wrong = RunCli({command.name, "--bogus"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "aminomap-cli: unknown option \"--bogus\"\nTry 'aminomap-cli " +
                             command.name + " --help'.\n");
  }
}

// The option lines of a help: "-o, --output OUT.csv", "--quiet".
std::set<std::string> OptionLines(const std::string& help) {
  // Matches a line indented by two spaces: an optional short name, the long name, an optional
  // value name, then at least two spaces before the description. From "  -o, --output OUT.csv  "
  // group 1 takes "-o, --output OUT.csv". An option whose description starts on the next line, or
  // after a single space, would not be found.
  static const std::regex line("\n  ((-[a-z], )?--[a-z-]+( [^ \n]+)?)  ");
  std::set<std::string> options;
  // A default-constructed sregex_iterator marks the end. The results go into a set, so the order
  // of the lines in the help does not matter.
  for (auto at = std::sregex_iterator(help.begin(), help.end(), line); at != std::sregex_iterator();
       ++at)
    options.insert((*at)[1]);
  return options;
}

// What the parser says to the command's words; empty when it takes them.
std::string Refusal(CommandKind kind, const std::vector<std::string>& words) {
  // Only a UsageError becomes text; an exception of another type passes through and fails the
  // test.
  try {
    cli::ParseOptions(kind, words);
  } catch (const cli::UsageError& error) {
    return error.what();
  }
  return "";
}

// A name means something else to some commands (-o names a table or a
// figure): the parser knows it wherever one of its rows is taken.
TEST(CliFlagsTest, EachCommandsHelpListsExactlyTheFlagsItsParserTakes) {
  test_support::ScratchFolder folder;
  for (const auto& command : kCommands) {
    // lines holds the full option lines to compare with the help; names holds only the long names,
    // which decide below what the parser should know.
    std::set<std::string> lines, names;
    for (const cli::Flag& flag : cli::Flags()) {
      // A flag has no value name exactly when it is a switch. The forms built further down rely on
      // this to tell whether to give a value.
      EXPECT_EQ(flag.valueName.empty(), std::holds_alternative<cli::Switch>(flag.value));
      if (!cli::TakenBy(flag.commands, command.kind)) continue;
      // Rebuilds the line as the help prints it: short name 'o', name "--output" and value name
      // "OUT.csv" give "-o, --output OUT.csv". A shortName of 0 means there is none.
      std::string line = flag.shortName != 0 ? std::string("-") + flag.shortName + ", " : "";
      line += flag.name;
      if (!flag.valueName.empty()) line += " " + std::string(flag.valueName);
      // A failed insert means that two rows taken by one command would print the same line.
      EXPECT_TRUE(lines.insert(line).second) << command.name << " " << line;
      names.insert(std::string(flag.name));
    }
    EXPECT_EQ(OptionLines(RunCli({command.name, "--help"}).out), lines) << command.name;
    // This second pass does not filter by command, so flags that belong only to other commands are
    // tried as well and must be unknown here.
    for (const cli::Flag& flag : cli::Flags()) {
      const std::string name(flag.name);
      const std::string value = flag.valueName.empty() ? "" : "2";
      // A flag with a value is tried attached, as "--seed=2", and a switch bare. The short form,
      // where there is one, is tried with its value as a separate word: "-o", "2".
      std::vector<std::vector<std::string>> forms = {{value.empty() ? name : name + "=" + value}};
      if (flag.shortName != 0) forms.push_back({std::string("-") + flag.shortName});
      if (flag.shortName != 0 && !value.empty()) forms.back().push_back(value);
      for (const std::vector<std::string>& words : forms) {
        // Only this exact message counts as not knowing the flag. These words name no input and
        // mostly no output, so a known flag may still be refused for another reason, and that is
        // accepted.
        const bool unknown =
            Refusal(command.kind, words) == "unknown option \"" + words.front() + "\"";
        EXPECT_EQ(unknown, !names.contains(name)) << command.name << " " << words.front();
      }
    }
  }
}

TEST(CliFlagsTest, TheMapHelpTellsTheRunsDefaults) {
  test_support::ScratchFolder folder;
  const std::string help = RunCli({"map", "--help"}).out;
  char tolerance[32];
  // %g writes a small number the short way, such as 1e-07, where std::to_string would give
  // 0.000000.
  std::snprintf(tolerance, sizeof tolerance, "%g", *proteome::kTolerance.defaultValue);
  // The phrases are built from the library's own constants, so changing a default without changing
  // the help fails here.
  for (const std::string& told : {
           "(default " + std::to_string(*proteome::kIterations.defaultValue) + ")",
           "(default " + std::string(tolerance) + ")",
           "(default " + std::to_string(*proteome::kSeed.defaultValue) + ")",
           std::to_string(proteome::kDefaultLandmarks) + " landmarks when",
           "more than " + std::to_string(proteome::kLandmarkThreshold) + " entries",
       })
    EXPECT_NE(help.find(told), std::string::npos) << told;
}

// The values each kind of flag refuses, with the messages the ranges give.
TEST(CliFlagsTest, ValuesOutsideTheirRangesAreRefusedByName) {
  // Several values lie one step outside: 2147483648 is one more than the largest 32-bit int,
  // 18446744073709551616 is 2 to the 64th, and 1e400 is beyond a double. Messages use the long
  // name even when "-o" was typed. A value may start with a dash, as "-1e-9" does: it is taken as
  // the value and then refused by range. An empty output counts as no output.
  const struct {
    CommandKind kind;
    std::vector<std::string> words;
    std::string refusal;
  } cases[] = {
      {CommandKind::Map,
       {"--iterations=-1"},
       "--iterations takes a whole number of at least 0, not \"-1\""},
      {CommandKind::Map,
       {"--iterations", "2147483648"},
       "--iterations takes a whole number of at least 0, not \"2147483648\""},
      {CommandKind::Map,
       {"--iterations", "+3"},
       "--iterations takes a whole number of at least 0, not \"+3\""},
      {CommandKind::Map,
       {"--threads", "0"},
       "--threads takes a whole number of at least 1, not \"0\""},
      {CommandKind::Place,
       {"--threads=2147483648"},
       "--threads takes a whole number of at least 1, not \"2147483648\""},
      {CommandKind::Map,
       {"--seed", "18446744073709551616"},
       "--seed takes a whole number of at least 0, not \"18446744073709551616\""},
      {CommandKind::Map, {"--seed=-1"}, "--seed takes a whole number of at least 0, not \"-1\""},
      {CommandKind::Map,
       {"--landmarks", "1"},
       "--landmarks takes a whole number of at least 2, not \"1\""},
      {CommandKind::Map,
       {"--tolerance", "-1e-9"},
       "--tolerance takes a number of at least 0, not \"-1e-9\""},
      {CommandKind::Map,
       {"--tolerance", "inf"},
       "--tolerance takes a number of at least 0, not \"inf\""},
      {CommandKind::Map,
       {"--tolerance", "nan"},
       "--tolerance takes a number of at least 0, not \"nan\""},
      {CommandKind::Map,
       {"--tolerance", "1e400"},
       "--tolerance takes a number of at least 0, not \"1e400\""},
      {CommandKind::Map, {"--start="}, "--start takes pca, random or a CSV file"},
      {CommandKind::Plot, {"--metadata", ""}, "--metadata needs a value"},
      {CommandKind::Plot, {"--key="}, "--key needs a value"},
      {CommandKind::Plot, {"--color-by"}, "--color-by needs a value"},
      {CommandKind::Compose, {"-o"}, "--output needs a value"},
      {CommandKind::Compose, {"-o=out.csv"}, "unknown option \"-o=out.csv\""},
      {CommandKind::Compose, {"--=x"}, "unknown option \"--=x\""},
      {CommandKind::Map, {"--quiet="}, "--quiet takes no value"},
      {CommandKind::Map, {"--help=yes"}, "--help takes no value"},
      {CommandKind::Map, {"in.fa", "-o", ""}, "no output: give -o OUT.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.kind, c.words), c.refusal) << c.words.front();
}

TEST(CliFlagsTest, ValuesWithinTheirRangesReachTheOptions) {
  // One input and an output are enough for map, so the other fields show what holds when no flag
  // sets them.
  const cli::Options defaults = cli::ParseOptions(CommandKind::Map, {"in.fa", "-o", "out.csv"});
  EXPECT_EQ(defaults.iterations, *proteome::kIterations.defaultValue);
  EXPECT_EQ(defaults.tolerance, *proteome::kTolerance.defaultValue);
  EXPECT_EQ(defaults.seed, *proteome::kSeed.defaultValue);
  // 0 stands for a thread count that was not given; it cannot be typed, since --threads accepts 1
  // and up.
  EXPECT_EQ(defaults.threads, 0);
  EXPECT_FALSE(defaults.landmarks);
  EXPECT_EQ(defaults.progress, cli::Progress::Terminal);
  // Takes values at the ends of their ranges: the largest int, a tolerance of 0, the largest
  // unsigned 64-bit seed and the fewest landmarks, 2. Options and inputs are mixed on purpose,
  // attached and separate values too.
  const cli::Options given = cli::ParseOptions(
      CommandKind::Map, {"--iterations=2147483647", "in.fa", "--tolerance", "0", "--seed",
                         "18446744073709551615", "--threads=3", "--landmarks", "2", "--output=-",
                         "--start", "random", "--progress", "--quiet", "-"});
  EXPECT_EQ(given.iterations, 2147483647);
  EXPECT_EQ(given.tolerance, 0.0);
  EXPECT_EQ(given.seed, 18446744073709551615u);
  EXPECT_EQ(given.threads, 3);
  EXPECT_EQ(given.landmarks, std::optional<std::size_t>(2));
  EXPECT_EQ(given.output, "-");
  EXPECT_EQ(given.start, "random");
  // Both --progress and --quiet were given, with --quiet last, and the result is no progress.
  EXPECT_EQ(given.progress, cli::Progress::Never);
  // Inputs keep their order although options stand between them, and "-" is kept as a name like
  // the others.
  EXPECT_EQ(given.inputs, (std::vector<std::string>{"in.fa", "-"}));
  const cli::Options plot =
      cli::ParseOptions(CommandKind::Plot, {"map.csv", "-o", "fig.svg", "--metadata", "m.tsv",
                                            "--color-by=family", "--key", "accession"});
  EXPECT_EQ(plot.metadata, "m.tsv");
  EXPECT_EQ(plot.colorBy, "family");
  EXPECT_EQ(plot.key, std::optional<std::string>("accession"));
}

}  // namespace
