/*
 * Turns the command line into one run of a command and an exit code. The first word is a request
 * for help or the version, answered at once, or a name looked up in a table that ties it to its
 * kind for the parser, its usage text and the function that does the work. The words after it
 * become Options before that function is called, so a usage error ends the program with 2 before
 * any work starts. An exception out of the work ends it with 1. Help goes to standard output, the
 * messages of failures to standard error.
 */
#include "cli/cli_main.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "scale/sammon_run.h"

namespace cli {

namespace {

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

// Printed after the usage when help is asked for, with one blank line between; a usage error
// leaves it out, so that the reason stays in view.
constexpr const char* kInputs =
    "IN is a FASTA file (*.fasta, *.fa, *.faa, *.fas in any case), a sequence file\n"
    "of the program's own format (any other name), or - for standard input (read\n"
    "as FASTA); gzip data is expanded whatever the name (x.fasta.gz is FASTA);\n"
    "inputs are read as streams, with no limit on their size.\n"
    "Tables are CSV with the header\n"
    "id,description,accession,entry_name,organism,taxon,gene,length,A,C,...,Y,x,y\n"
    "(fractions of the residues counted); OUT - writes to standard output.\n";

constexpr const char* kComposeUsage =
    "Usage: aminomap-cli compose IN... -o OUT.csv\n"
    "\n"
    "Writes the composition table of every entry of the inputs; x and y are empty.\n"
    "\n"
    "  -o, --output OUT.csv  the table to write\n"
    "  -h, --help            this text\n";

// The defaults in this text are written by hand, not taken from Options: a default changed in the
// code has to be changed here as well.
constexpr const char* kMapUsage =
    "Usage: aminomap-cli map IN... -o OUT.csv [OPTION...]\n"
    "\n"
    "Maps every entry of the inputs: Sammon's stress over the composition distance\n"
    "(Euclidean over the fractions of A to W), minimised by the diagonal Newton step\n"
    "with step control. The same inputs and options give the same bytes for any\n"
    "number of threads.\n"
    "\n"
    "  -o, --output OUT.csv      the map to write\n"
    "  --iterations K            kept steps at most (default 100)\n"
    "  --tolerance T             stop when a step lowers the error by less than T,\n"
    "                            relatively (default 1e-05)\n"
    "  --start pca|random|FILE   the start: the first two principal components\n"
    "                            (default), random points from --seed, or the x and y\n"
    "                            of a CSV with one row per entry (a map written before)\n"
    "  --seed S                  the seed of the random start and of the landmarks\n"
    "                            (default 1)\n"
    "  --threads N               threads to use (default: every processor)\n"
    "  --landmarks L             map L landmarks fully, then place every other entry\n"
    "                            alone against them (default: 10000 landmarks when\n"
    "                            there are more than 20000 entries)\n"
    "  --progress                iteration, error and time left on standard error\n"
    "                            (the default when it is a terminal)\n"
    "  --quiet                   no progress\n"
    "  -h, --help                this text\n";

// The order of the files matters: Place takes the first input as the map and the rest as the
// entries to place.
constexpr const char* kPlaceUsage =
    "Usage: aminomap-cli place MAP.csv IN... -o OUT.csv [--threads N]\n"
    "\n"
    "Places each entry of the inputs alone into the finished map MAP.csv, which\n"
    "stays fixed: the map's Newton step for the one point, from the position of\n"
    "the nearest map entry by composition. MAP.csv is a table that map wrote, an\n"
    "aminomap-batch export-csv file or a saved contour map (*.map). Entries are\n"
    "read, placed and written in batches, so memory stays the same for any\n"
    "number of inputs.\n"
    "\n"
    "  -o, --output OUT.csv  the table to write\n"
    "  --threads N           threads to use (default: every processor)\n"
    "  -h, --help            this text\n";

constexpr const char* kPlotUsage =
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
    "\n"
    "  -o, --output FIG        the figure to write (.svg, .png or .html)\n"
    "  --metadata FILE         a CSV or TSV table (by its header line) of annotations\n"
    "  --color-by COLUMN       its column that colours the proteins: categories in\n"
    "                          colour-blind-safe colours (the 11 largest and \"other\"\n"
    "                          beyond 12), numbers on a sequential scale with a bar\n"
    "  --key COLUMN            its column matched to the id or the accession of each\n"
    "                          protein (default: the first column)\n"
    "  -h, --help              this text\n";

// Returns the exit code of a usage error, so that a caller can report and leave Main in one
// statement.
int UsageFailure(const std::string& reason, const char* usage) {
  std::fprintf(stderr, "aminomap-cli: %s\n\n%s", reason.c_str(), usage);
  return 2;
}

}  // namespace

int Main(int argc, char** argv) {
  // Skips argv[0], the program's own name, so that the first word is the command.
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return UsageFailure("no command", kUsage);
  const std::string& command = words.front();
  // Only the first word is tested here; in "map --help" the option goes through ParseOptions and
  // comes back as options.help.
  if (command == "--help" || command == "-h") {
    std::printf("%s\n%s", kUsage, kInputs);
    return 0;
  }
  if (command == "--version") {
    std::printf("aminomap-cli %s\n", AMINOMAP_VERSION);
    return 0;
  }
  // A new command needs one row with all four fields. The function returns nothing, so throwing is
  // its way to report a failure.
  struct Entry {
    const char* name;
    CommandKind kind;
    const char* usage;
    void (*run)(const Options&);
  };
  static constexpr Entry kCommands[] = {
      {"compose", CommandKind::Compose, kComposeUsage, Compose},
      {"map", CommandKind::Map, kMapUsage, Map},
      {"place", CommandKind::Place, kPlaceUsage, Place},
      {"plot", CommandKind::Plot, kPlotUsage, Plot},
  };
  for (const Entry& entry : kCommands) {
    // Compares the text, since command is a std::string, and the match is exact: "Map" finds no
    // row and ends as an unknown command.
    if (command != entry.name) continue;
    Options options;
    // Parsing has a try of its own, apart from the run's: a UsageError from here gives 2 along
    // with this command's usage, while a failure of the run gives 1 and its message alone.
    try {
      // The command word itself is left out: for "map a.fasta -o out.csv" the parser gets the kind
      // Map and the three words a.fasta, -o and out.csv.
      options = ParseOptions(entry.kind, {words.begin() + 1, words.end()});
    } catch (const UsageError& error) {
      return UsageFailure(error.what(), entry.usage);
    }
    // Tested before the run, so that asking for help reads no input and writes no table.
    if (options.help) {
      std::printf("%s\n%s", entry.usage, kInputs);
      // Output to a file or a pipe is buffered, so a failed write, as on a full disk, may show
      // only at this flush; it then gives 1.
      return std::fflush(stdout) == 0 ? 0 : 1;
    }
    try {
      entry.run(options);
      return 0;
    } catch (const std::exception& error) {  // InputError, and a set the engine refuses
      std::fprintf(stderr, "aminomap-cli: %s\n", error.what());
    }
    // Reached only after the catch above: a failed command ends here and the search does not go on
    // to the next row.
    return 1;
  }
  // No row matched, so there is no command whose usage could be shown, and the general one is
  // printed.
  return UsageFailure("unknown command \"" + command + "\"", kUsage);
}

}  // namespace cli
