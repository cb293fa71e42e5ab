/*
 * Turns the command line into one run of one command and an exit status. The first word is either
 * a help or version request, answered at once, or a name looked up in a table that pairs each
 * command with its flag kind, its help text and the function that runs it. The remaining words are
 * parsed into options, which are checked against the inputs before that function gets them. Status
 * 2 marks a command line that could not be understood, 1 a failure after parsing, and 0 success.
 */
#include "cli/cli_main.h"

#include <cstddef>
#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/flag_table.h"
#include "cli/options.h"
#include "cli/output_check.h"
#include "files/write_signals.h"
#include "program/standard_options.h"
#include "proteome/input_error.h"
#include "scale/sammon_run.h"

namespace cli {

namespace {

// The command list here is plain text, separate from the table in Main, so a command added there
// must be added here by hand.
constexpr const char* kUsage =
    "Usage: aminomap-cli COMMAND ARG... -o OUT.csv [OPTION...]\n"
    "       aminomap-cli --version\n"
    "\n"
    "Maps proteins by their amino-acid composition with Sammon's mapping.\n"
    "\n"
    "Commands:\n"
    "  compose IN... -o OUT.csv        the composition table: one row per entry\n"
    "  map IN... -o OUT.csv            maps every entry of the inputs\n"
    "  place MAP.csv IN... -o OUT.csv  places each entry alone into a finished map\n"
    "  plot MAP.csv -o FIG             a figure of a map (SVG, PNG or HTML), coloured by\n"
    "                                  a column of a metadata table if asked\n"
    "\n"
    "aminomap-cli COMMAND --help tells a command's options.\n";

// Printed after the general help and after each command's own help, so it must hold for all of
// them.
constexpr const char* kInputs =
    "IN is a FASTA file, a sequence file of the program's own format or a table of\n"
    "compositions (one that compose or map wrote, an aminomap-batch export-csv file,\n"
    "any CSV with the columns A to Y), told by its content unless --format says;\n"
    "- is standard input; gzip, zstd, xz and bzip2 data is expanded whatever the\n"
    "name, and its content told once expanded; inputs are read as streams, with no\n"
    "limit on their size.\n"
    "Tables are CSV with the header\n"
    "id,description,accession,entry_name,organism,taxon,gene,length,A,C,...,Y,x,y\n"
    "(fractions of the residues counted); OUT - writes to standard output.\n";

// Each command's usage line and what it does; its help goes on with the
// option lines of its flags (cli/flag_table.h).
constexpr const char* kComposeAbout =
    "Usage: aminomap-cli compose IN... -o OUT.csv\n"
    "\n"
    "Writes the composition table of every entry of the inputs; x and y are empty.\n"
    "\n";

constexpr const char* kMapAbout =
    "Usage: aminomap-cli map IN... -o OUT.csv [OPTION...]\n"
    "\n"
    "Maps every entry of the inputs: Sammon's stress over the composition distance\n"
    "(Euclidean over the fractions of A to W), minimised by the diagonal Newton step\n"
    "with step control. The same inputs and options give the same bytes for any\n"
    "number of threads.\n"
    "\n";

// The flags in this usage line are written by hand, while the option lines below it come from
// FlagLines; a renamed flag has to be changed in both.
constexpr const char* kPlaceAbout =
    "Usage: aminomap-cli place MAP.csv IN... -o OUT.csv [--threads N] [--quiet]\n"
    "\n"
    "Places each entry of the inputs alone into the finished map MAP.csv, which\n"
    "stays fixed: the map's Newton step for the one point, from the position of\n"
    "the nearest map entry by composition. MAP.csv is a table that map wrote, an\n"
    "aminomap-batch export-csv file or a saved contour map (*.map). Entries are\n"
    "read, placed and written in batches, so memory stays the same for any\n"
    "number of inputs.\n"
    "\n";

constexpr const char* kPlotAbout =
    "Usage: aminomap-cli plot MAP.csv -o FIG.svg|FIG.png|FIG.html [--metadata FILE\n"
    "                         --color-by COLUMN [--key COLUMN]]\n"
    "\n"
    "Draws the map MAP.csv (a table as place reads it) as a figure, SVG or PNG by\n"
    "the name's extension: a marker per protein, named by its id (the entry name of\n"
    "a db|ACCESSION|NAME id) up to 100 proteins; beyond, small translucent markers\n"
    "without names, so that density shows. A legend with the counts, a scale bar in\n"
    "composition distance. FIG.html is one page, its script inline, that a browser\n"
    "opens from disk: the wheel zooms, dragging pans, hovering a point shows its id,\n"
    "description, organism and value, a click on a legend entry hides its group.\n"
    "\n";

// A usage error is its one line and where the help is, as "Try 'aminomap-cli
// map --help'." for a command's.
int UsageFailure(const std::string& reason, const std::string& command = "") {
  // The command brings its own trailing space: "map" gives 'aminomap-cli map --help', an empty one
  // gives 'aminomap-cli --help'. The joined string is a temporary that lives until fprintf
  // returns, so its c_str() is valid here.
  std::fprintf(stderr, "aminomap-cli: %s\nTry 'aminomap-cli %s--help'.\n", reason.c_str(),
               command.empty() ? "" : (command + " ").c_str());
  return 2;
}

}  // namespace

int Main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return UsageFailure("no command");
  const std::string& command = words.front();
  if (command == "--help" || command == "-h") {
    std::printf("%s\n%s", kUsage, kInputs);
    return 0;
  }
  if (command == "--version") {
    std::fputs(program::VersionLine("aminomap-cli").c_str(), stdout);
    return 0;
  }
  // One row per command; run receives options already parsed for the row's kind.
  struct Entry {
    const char* name;
    CommandKind kind;
    const char* about;
    std::size_t helpColumn;  // where the option lines' help starts
    void (*run)(const Options&);
  };
  static constexpr Entry kCommands[] = {
      {"compose", CommandKind::Compose, kComposeAbout, 24, Compose},
      {"map", CommandKind::Map, kMapAbout, 28, Map},
      {"place", CommandKind::Place, kPlaceAbout, 24, Place},
      {"plot", CommandKind::Plot, kPlotAbout, 26, Plot},
  };
  for (const Entry& entry : kCommands) {
    if (command != entry.name) continue;
    // Declared outside the first try because the second one, which runs the command, needs it too.
    Options options;
    try {
      // Only the words after the command name are passed: "map a.csv -o b.csv" hands over "a.csv",
      // "-o" and "b.csv".
      options = ParseOptions(entry.kind, {words.begin() + 1, words.end()});
    } catch (const UsageError& error) {
      return UsageFailure(error.what(), entry.name);
    }
    // Help is answered before the output check and the run, so asking for it touches no input or
    // output.
    if (options.help) {
      const std::string usage = entry.about + FlagLines(entry.kind, entry.helpColumn);
      std::printf("%s\n%s", usage.c_str(), kInputs);
      // Standard output may be buffered, so a failed write can surface only at the flush; it then
      // turns the status into 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The handler for std::bad_alloc must stay above the one for std::exception, its base, which
    // would otherwise take it first.
    try {
      RefuseOutputOverInput(entry.kind, options);
      entry.run(options);
      return 0;
    } catch (const std::bad_alloc&) {
      // The input limits should keep memory within bounds; this is the last
      // resort, when the system has less than they allow.
      std::fprintf(stderr, "aminomap-cli: out of memory\n");
    } catch (const proteome::ClosedStandardOutput&) {
      // The reader has had what it wanted, as after "| head -1"; the run's
      // output file, if any, was left as it was.
      files::EndByBrokenPipe();
    } catch (const std::exception& error) {  // InputError, and a set the engine refuses
      std::fprintf(stderr, "aminomap-cli: %s\n", error.what());
    }
    // Reached only from a handler that returned, since a completed run has already returned 0.
    return 1;
  }
  // No row matched, and there is no command whose help could be named, so the hint points to the
  // general help.
  return UsageFailure("unknown command \"" + command + "\"");
}

}  // namespace cli
