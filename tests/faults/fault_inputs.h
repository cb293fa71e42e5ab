#pragma once

#include <cstdint>
#include <string>

namespace fault_test {

// Three short proteins, the data set every aminomap session starts from.
inline constexpr const char* kBaseSequences =
    ">A protein\r\nALPHA1\r\nACDEFGHIKW*\r\n>B protein\r\nBETA_2\r\nLMNPQRSTVWY*\r\n"
    ">C protein\r\nGAMMA3\r\nAAAWWWYYYCC*\r\n";

// A well-formed contour map of the base set: count 3, error 0.25, iteration
// count 7, three named slots.
std::string ValidContourMap();

// The map with its 16-bit count replaced.
std::string MapWithCount(std::int16_t count);

// A sequence file of the given number of entries named N00000, N00001, ...
std::string ManyEntries(int entries);

// One entry whose sequence runs over lines until the text is at least bytes
// long.
std::string HugeEntry(std::size_t bytes);

// The same as FASTA entries: a header line with the name, then the sequence.
std::string ManyFastaEntries(int entries);

// One FASTA entry named HUGE01 whose sequence lines make the file at least
// bytes long.
std::string HugeFastaEntry(std::size_t bytes);

// A results file of the given number of lines, each with readable
// coordinates.
std::string ResultsLines(int lines);

}  // namespace fault_test
