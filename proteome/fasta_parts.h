#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "proteome/line_stream.h"

namespace proteome {

// A FASTA file cut into parts of about partSize bytes, each but the first
// starting at an entry's header line, so that each part read alone gives its
// entries as the whole file gives them, with the same line numbers. Nothing
// after a byte 26 is part of the file, as for the readers. A file without any
// entry is refused as aminomap-cli refuses it (InputError).
// Lines are held to LongestLineFor(maxResidues), named max_residues in the
// message, as the parts' readers hold them.
std::vector<ByteRange> FastaParts(const std::string& path, std::uint64_t partSize,
                                  std::size_t maxResidues = *kMaxResidues.defaultValue);

// Whether aminomap-cli reads path as FASTA: its content is (OpenInput).
// Input of none of the formats throws InputError.
bool IsFastaInput(const std::string& path);

// Whether FastaParts may cut the file: FASTA by its content, and its bytes as
// they are, not compressed data of any codec (which cannot be expanded from
// its middle, so it is read whole).
bool CanCutIntoParts(const std::string& path);

}  // namespace proteome
