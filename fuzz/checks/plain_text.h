#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/data_set.h"

namespace fuzz {

// A text file read plainly, as the oracle of the readers: cut at its first
// byte 26, split at CR LF, CR and LF; a last line without a line end counts
// when it is not empty.
std::vector<std::string> PlainLines(std::string_view bytes);

// The text without a leading UTF-8 byte-order mark, which the readers of
// formats that are not bound to their old bytes pass over.
std::string_view WithoutLeadingMark(std::string_view bytes);

// The twenty codes counted in a text, and how many there were.
struct LetterCounts {
  std::array<int, 20> letters{};
  int residues = 0;
};
LetterCounts CountLetters(std::string_view text);

// Whether the slot holds the composition of those counts: the rounded
// quotients, the residue count, all zeros for no residue.
bool HasComposition(const core::ProteinEntry& slot, const LetterCounts& counts);

}  // namespace fuzz
