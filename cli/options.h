#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace cli {

// A command line the program cannot take: exit status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class Progress { Terminal, Always, Never };

// What a command's words ask for. Words that do not start with "-" (and "-"
// itself) are inputs, in order; options may stand anywhere, as "--name value"
// or "--name=value".
struct Options {
  std::vector<std::string> inputs;
  std::string output;
  bool help = false;
  int iterations = 100;
  double tolerance = 1e-5;
  std::string start = "pca";
  std::uint64_t seed = 1;
  int threads = 0;  // 0: all processors
  std::optional<std::size_t> landmarks;
  Progress progress = Progress::Terminal;
  std::string metadata;            // plot: the table of annotations
  std::string colorBy;             // plot: its column that colours the points
  std::optional<std::string> key;  // plot: its column matched to the proteins
};

// The options each command takes, besides -o/--output and -h/--help.
enum class CommandKind { Compose, Map, Place, Plot };

Options ParseOptions(CommandKind kind, const std::vector<std::string>& words);

}  // namespace cli
