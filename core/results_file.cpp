#include "core/results_file.h"

#include "core/fasta_file.h"
#include "core/numeric.h"
#include "files/file_names.h"
#include "files/text_lines.h"

namespace core {

namespace {

// The field keeps the first characters of the fixed form, which loses only
// decimals while the integer part fits. Where it would cut into the integer
// part, or into the exponent of the form used from 1e36 on, the value would
// read back wrong: such a value is written in the scientific form that fits.
std::string CoordinateText(Real6 value) {
  const std::string fixed = FormatFixed(value, 2, 4);
  const std::size_t point = fixed.find('.');
  if (fixed.find('E') != std::string::npos || point > kResultCoordinateLength)
    return FormatSci(value, static_cast<int>(kResultCoordinateLength));
  return fixed.substr(0, kResultCoordinateLength);
}

}  // namespace

std::string ResultsFileName(const std::string& path) {
  // A gzip file's results are named as those of the file it holds.
  const std::string name(files::WithoutGzipSuffix(path));
  // A FASTA name ends in one of kFastaPatterns, so its last dot starts the
  // extension of the file name itself.
  if (IsFastaFileName(name)) return name.substr(0, name.rfind('.') + 1) + "txt";
  return files::DerivedTextName(name);
}

std::string PlacedHeaderField(std::string_view headerLine) {
  return std::string(headerLine.substr(0, kPlacedHeaderLength));
}

std::string FormatResultLine(std::int16_t placedNumber, std::string_view placedHeader,
                             const ProteinEntry& placed) {
  return FormatInt(placedNumber, 0) + '\t' + std::string(placedHeader) + '\t' + placed.name +
         "\t\t" + CoordinateText(placed.x) + "\t;" + CoordinateText(placed.y);
}

std::optional<PlanePoint> ParseResultLine(std::string_view line) {
  const std::size_t xStart = line.find("\t\t");
  const std::size_t yMark = line.find("\t;");
  if (xStart == std::string_view::npos || yMark == std::string_view::npos) return std::nullopt;
  if (yMark < xStart + 2) return std::nullopt;
  const std::optional<Extended> x = ParseDecimal(line.substr(xStart + 2, yMark - xStart - 2));
  const std::optional<Extended> y = ParseDecimal(line.substr(yMark + 2));
  if (!x || !y) return std::nullopt;
  return PlanePoint{*x, *y};
}

ProjectedRead ReadResultsFile(std::string_view bytes) {
  ProjectedRead read;
  files::LineReader lines(files::WithoutByteOrderMark(bytes));
  while (!lines.AtEnd()) {
    const std::string line = lines.ReadLine();
    if (line.empty()) continue;
    if (read.count == kProjectedCapacity) {
      ++read.beyondCapacity;
      continue;
    }
    if (const std::optional<PlanePoint> point = ParseResultLine(line)) {
      read.points[read.count++] = *point;
    } else {
      ++read.unreadable;
    }
  }
  return read;
}

}  // namespace core
