#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "proteome/input_format.h"
#include "proteome/map_settings.h"

namespace cli {

// A command line the program cannot take: exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Progress { Terminal, Always, Never };

// What a command's words ask for. Words that do not start with "-" (and "-"
// itself) are inputs, in order, as is every word after "--"; options may
// stand anywhere before it, as "--name value", "--name=value", "-o value" or
// "-ovalue".
struct Options {
  std::vector<std::string> inputs;
  std::string output;
  bool help = false;
  int iterations = *proteome::kIterations.defaultValue;
  double tolerance = *proteome::kTolerance.defaultValue;
  std::string start = "pca";
  std::uint64_t seed = *proteome::kSeed.defaultValue;
  int threads = 0;  // 0: all processors
  std::optional<std::size_t> landmarks;
  std::size_t maxResidues = *proteome::kMaxResidues.defaultValue;
  Progress progress = Progress::Terminal;
  std::optional<proteome::InputFormat> format;  // compose, map, place: none for by content
  std::string metadata;                         // plot: the table of annotations
  std::string colorBy;                          // plot: its column that colours the points
  std::optional<std::string> key;               // plot: its column matched to the proteins
};

// The commands; the flags each takes are in cli/flag_table.h.
enum class CommandKind { Compose, Map, Place, Plot };

Options ParseOptions(CommandKind kind, const std::vector<std::string>& words);

}  // namespace cli
