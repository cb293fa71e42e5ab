// The results-file reader on arbitrary bytes, against a plain count of the
// file's lines: every non-empty line is a point, left out as unreadable, or
// left out beyond the capacity; every point is a stored real and what the
// line reader gives for its line.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "checks/plain_text.h"
#include "core/results_file.h"

namespace {

using fuzz::Check;

std::vector<std::string> NonEmptyLines(std::string_view bytes) {
  // A leading UTF-8 byte-order mark is no part of the first line.
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::vector<std::string> lines = fuzz::PlainLines(bytes);
  lines.erase(std::remove(lines.begin(), lines.end(), std::string()), lines.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(input), size);
  const core::ProjectedRead read = core::ReadResultsFile(bytes);
  const std::vector<std::string> lines = NonEmptyLines(bytes);

  Check(read.count >= 0 && read.count <= core::kProjectedCapacity, "count within 0..501");
  Check(read.beyondCapacity == 0 || read.count == core::kProjectedCapacity,
        "lines are left out for room only when every place is taken");
  Check(
      static_cast<std::size_t>(read.count + read.unreadable + read.beyondCapacity) == lines.size(),
      "every non-empty line is a point or counted as left out");
  int k = 0;
  for (std::size_t i = 0; i < lines.size() && k < read.count; ++i) {
    const auto point = core::ParseResultLine(lines[i]);
    if (!point) continue;
    const core::PlanePoint& got = read.points[k++];
    Check(fuzz::IsStoredReal(got.x) && fuzz::IsStoredReal(got.y), "a point is stored reals");
    Check(got.x == point->x && got.y == point->y, "a point is its line's coordinates");
  }
  Check(k == read.count, "the points are the readable lines in file order");
  return 0;
}
