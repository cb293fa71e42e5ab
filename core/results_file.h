#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_set.h"

namespace core {

// The results file of placing new sequences: one line per placed sequence,
// number, header, name and the two coordinates, separated so that a reader
// finds the x text after the first two tabs and the y text after the first
// tab-and-";".

inline constexpr std::size_t kPlacedHeaderLength = 10;
inline constexpr std::size_t kResultCoordinateLength = 18;

// The results file placing the sequence file at path writes: for a FASTA name
// the name with its extension replaced by "txt" ("new.fa" gives "new.txt"),
// for every other name DerivedTextName's last-three-characters rule; a gzip
// file's name without its ".gz" ("new.fa.gz" and "new.seq.gz" give "new.txt").
std::string ResultsFileName(const std::string& path);

// The first kPlacedHeaderLength characters of a header line.
std::string PlacedHeaderField(std::string_view headerLine);

// The line for the sequence placed as number placedNumber, without its line end.
std::string FormatResultLine(std::int16_t placedNumber, std::string_view placedHeader,
                             const ProteinEntry& placed);

// The two coordinates of a results line, or nothing when the line does not
// hold both as decimal numbers (the texts after "\t\t" and after "\t;").
std::optional<PlanePoint> ParseResultLine(std::string_view line);

// What a results file gives for the map: its points in file order, as many as
// the view can show. Empty lines hold no point and are passed over.
struct ProjectedRead {
  std::array<PlanePoint, kProjectedCapacity> points{};
  int count = 0;
  int unreadable = 0;      // lines whose coordinates cannot be read: left out
  int beyondCapacity = 0;  // lines after the kProjectedCapacity-th point: left out
};

ProjectedRead ReadResultsFile(std::string_view bytes);

}  // namespace core
