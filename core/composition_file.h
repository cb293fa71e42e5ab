#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_set.h"

namespace core {

// Loads a composition file's bytes into slots 0 to N: its first number N (-1
// to 239), then per entry a name of up to 6 characters at the start of a
// line (one holding "emp" becomes its 0-based slot number in three
// characters) and 21 free-format numbers, the fractions and the residue
// count, on that line or the following ones. count and shownCount become
// N + 1; slots from N + 1 keep what they held. A file that is empty, whose
// first number is not a whole number from -1 to 239, that ends before its
// last entry is complete or holds a value that is not a number is refused
// with the reason, naming the line, and nothing is changed.
//
// A value whose magnitude the stored real cannot hold is kept at the largest
// magnitude with its sign, as every stored value is; a file that loads tells
// each such value, as written and with its line, in beyondRange.
struct ValueBeyondRange {
  std::string text;
  int line = 0;
};
std::optional<std::string> ReadCompositionFile(
    std::string_view bytes, DataSet& data, std::vector<ValueBeyondRange>* beyondRange = nullptr);

}  // namespace core
