#pragma once

#include <cstddef>
#include <string>

#include "scale/compositions.h"

namespace proteome {

// One protein read from a sequence file, with its composition.
struct ProteinRow {
  std::string id;           // the first word of the header (FASTA) or of the name line
  std::string description;  // the header line without its ">"
  long long length = 0;     // residues counted
  scale::Composition fractions{};
  std::size_t line = 0;  // where its header stands
};

}  // namespace proteome
