/*
 * Times R's Sammon mapping in a child Rscript process: the distances and the start go out in a
 * temporary text file, and the times come back as lines of the script's output.
 */
#include "r_sammon.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace rpeer {

bool Available() {
  static const bool available = std::system("Rscript -e 'library(MASS)' >/dev/null 2>&1") == 0;
  return available;
}

std::vector<double> TimeSammon(const std::vector<double>& dStar, const classical::Layout& start,
                               int iterations, double magic, int repetitions,
                               std::string& failure) {
  const std::filesystem::path input = std::filesystem::temp_directory_path() /
                                      ("mapping_bench_r_" + std::to_string(getpid()) + ".txt");
  {
    std::ofstream out(input);
    // Seventeen significant digits let a double go through text and come back unchanged.
    out.precision(17);
    out << start.x.size() << '\n';
    for (const double d : dStar) out << d << '\n';
    for (const double v : start.x) out << v << '\n';
    for (const double v : start.y) out << v << '\n';
  }
  const std::string command = std::string("Rscript '") + AMINOMAP_R_SAMMON_SCRIPT + "' '" +
                              input.string() + "' " + std::to_string(repetitions) + ' ' +
                              std::to_string(iterations) + ' ' + std::to_string(magic) + " 2>&1";
  std::vector<double> seconds;
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
      output += line;
      char* end = nullptr;
      const double value = std::strtod(line, &end);
      // Standard error shares the pipe, so a line that does not begin with a number, such as a
      // message from R, adds no time but is kept for failure.
      if (end != line) seconds.push_back(value);
    }
    if (pclose(pipe) != 0) seconds.clear();
  }
  std::filesystem::remove(input);
  // A nonzero exit has emptied the list by now, so the caller gets either all the times or none.
  if (static_cast<int>(seconds.size()) != repetitions) {
    failure = "R's sammon failed: " + output;
    seconds.clear();
  }
  return seconds;
}

}  // namespace rpeer
