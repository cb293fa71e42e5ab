/*
 * Keeps the command-line flags in one table and answers from it which flag a typed word names for
 * a command and how that command's options read in its help. Lookup and help walk the same rows
 * through the same command filter, so a row added here is both accepted and documented. Each row's
 * value says where the setting goes in Options and, for numbers, points to the range whose default
 * the help prints.
 */
#include "cli/flag_table.h"

#include <algorithm>
#include <cstdio>

namespace cli {

namespace {

using enum CommandKind;

// Shared by the --output rows, which differ in commands, value name and help but fill the same
// field.
constexpr Text<std::string> kOutput{&Options::output, ""};
constexpr std::string_view kNeedsValue = " needs a value";

// Row order is help order. Rows that share a name need separate command sets, because FindFlag
// returns the first match and a later row for the same command would never be reached.
const Flag kFlags[] = {
    {"--output", 'o', "OUT.csv", Commands({Compose, Place}), "the table to write", kOutput},
    {"--output", 'o', "OUT.csv", Commands({Map}), "the map to write", kOutput},
    {"--output", 'o', "FIG", Commands({Plot}), "the figure to write (.svg, .png or .html)",
     kOutput},
    {"--iterations", 0, "K", Commands({Map}), "kept steps at most (default {default})",
     WholeNumber<int>{&proteome::kIterations, &Options::iterations}},
    {"--tolerance", 0, "T", Commands({Map}),
     "stop when a step lowers the error by less than T,\n"
     "relatively (default {default})",
     FiniteNumber{&proteome::kTolerance, &Options::tolerance}},
    {"--start", 0, "pca|random|FILE", Commands({Map}),
     "the start: the first two principal components\n"
     "(default), random points from --seed, or the x and y\n"
     "of a CSV with one row per entry (a map written before)",
     Text<std::string>{&Options::start, " takes pca, random or a CSV file"}},
    {"--seed", 0, "S", Commands({Map}),
     "the seed of the random start and of the landmarks\n"
     "(default {default})",
     WholeNumber<std::uint64_t>{&proteome::kSeed, &Options::seed}},
    {"--format", 0, "F", Commands({Compose, Map, Place}),
     "the inputs' format: fasta, own (the program's own\n"
     "sequence format), table (of compositions) or auto:\n"
     "by their content (default)",
     FormatName{&Options::format}},
    {"--threads", 0, "N", Commands({Map, Place}), "threads to use (default: every processor)",
     WholeNumber<int>{&proteome::kThreads, &Options::threads}},
    {"--landmarks", 0, "L", Commands({Map}),
     "map L landmarks fully, then place every other entry\n"
     "alone against them (default: 10000 landmarks when\n"
     "there are more than 20000 entries)",
     WholeNumber<std::size_t, std::optional<std::size_t>>{&proteome::kLandmarks,
                                                          &Options::landmarks}},
    {"--max-residues", 0, "N", Commands({Compose, Map, Place}),
     "refuse an entry of more than N residues, and a line\n"
     "of more than N bytes or 1 MiB, whichever is more\n"
     "(default {default})",
     WholeNumber<std::size_t>{&proteome::kMaxResidues, &Options::maxResidues}},
    {"--progress", 0, "", Commands({Map, Place}),
     "how far it is and the time left on standard error\n"
     "(the default when it is a terminal)",
     Switch{[](Options& options) { options.progress = Progress::Always; }}},
    {"--quiet", 0, "", Commands({Map, Place}), "no progress",
     Switch{[](Options& options) { options.progress = Progress::Never; }}},
    {"--metadata", 0, "FILE", Commands({Plot}),
     "a CSV or TSV table (by its header line) of annotations",
     Text<std::string>{&Options::metadata, kNeedsValue}},
    {"--color-by", 0, "COLUMN", Commands({Plot}),
     "its column that colours the proteins: categories in\n"
     "colour-blind-safe colours (the 11 largest and \"other\"\n"
     "beyond 12), numbers on a sequential scale with a bar",
     Text<std::string>{&Options::colorBy, kNeedsValue}},
    {"--key", 0, "COLUMN", Commands({Plot}),
     "its column matched to the id or the accession of each\n"
     "protein (default: the first column)",
     Text<std::optional<std::string>>{&Options::key, kNeedsValue}},
    {"--help", 'h', "", Commands({Compose, Map, Place, Plot}), "this text",
     Switch{[](Options& options) { options.help = true; }}},
};

// The text of a setting's default, as the help shows it.
struct DefaultText {
  // Runs only for a help text that contains {default}; --threads and --landmarks describe their
  // default in words, so theirs is not asked for here.
  template <typename Whole, typename Field>
  std::string operator()(const WholeNumber<Whole, Field>& value) const {
    return std::to_string(value.range->defaultValue.value());
  }
  std::string operator()(const FiniteNumber& value) const {
    return NumberText(value.range->defaultValue.value());
  }
  // std::visit needs an overload for every alternative; switches, texts and format names land
  // here, while the more specialised overloads above win for numbers.
  template <typename Other>
  std::string operator()(const Other&) const {
    return "";
  }
};

}  // namespace

// %g keeps six significant digits, so this is for display and not for reading back: 0.00001 gives
// "1e-05", 1234567 gives "1.23457e+06".
std::string NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::span<const Flag> Flags() { return kFlags; }

const Flag* FindFlag(CommandKind kind, std::string_view word) {
  for (const Flag& flag : kFlags) {
    // Filtering first is what picks the right meaning of a shared name: for Plot, --output skips
    // the two table rows and finds the figure row.
    if (!TakenBy(flag.commands, kind)) continue;
    const bool isShort = word.size() == 2 && word[0] == '-' && word[1] == flag.shortName;
    // Names match whole, so neither "--out" nor "-oFILE" is found. The test for 0 keeps a flag
    // without a short name from matching a dash followed by a NUL byte.
    if (word == flag.name || (flag.shortName != 0 && isShort)) return &flag;
  }
  return nullptr;
}

// With column 30, "  -o, --output OUT.csv" is 22 characters long and gets 8 spaces before its
// help.
std::string FlagLines(CommandKind kind, std::size_t column) {
  std::string lines;
  for (const Flag& flag : kFlags) {
    if (!TakenBy(flag.commands, kind)) continue;
    std::string line = "  ";
    if (flag.shortName != 0) line += std::string("-") + flag.shortName + ", ";
    line += flag.name;
    if (!flag.valueName.empty()) line += " " + std::string(flag.valueName);
    std::string help(flag.help);
    // Filled in before the text is split into lines; only the first {default} is replaced, and 9
    // is its length.
    if (const std::size_t at = help.find("{default}"); at != std::string::npos)
      help.replace(at, 9, std::visit(DefaultText{}, flag.value));
    std::size_t begin = 0;
    // For "ab\ncd" the passes take 0 to 2 and 3 to 5, then begin is 6 and the loop ends. With <=,
    // an empty help still prints the flag's name.
    while (begin <= help.size()) {
      const std::size_t end = std::min(help.find('\n', begin), help.size());
      // The help starts at column, or two spaces after a name too long for it.
      line.append(line.size() + 2 <= column ? column - line.size() : 2, ' ');
      lines += line + help.substr(begin, end - begin) + "\n";
      // Emptied so that the following help lines are padded from the left edge and align under the
      // first.
      line.clear();
      begin = end + 1;
    }
  }
  return lines;
}

}  // namespace cli
