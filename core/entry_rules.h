#pragma once

#include <string>
#include <string_view>

namespace core {

// The rules of the sequence entry grammars that every reader of sequence
// files, the window program's and aminomap-cli's, shares; the words of a
// header or a name line are headers::FirstWord's.

// A FASTA entry starts at a line beginning with ">".
constexpr bool IsHeader(std::string_view line) { return !line.empty() && line.front() == '>'; }

// Appends a FASTA sequence line to text in upper case: masked (lower-case)
// residues are still sequence, so the same residues give the same bits in
// either format.
void AppendUpperCase(std::string& text, std::string_view line);

enum class SequenceGrammar { Own, Fasta };

// The grammar a file's name calls for: FASTA where IsFastaFileName, and for
// standard input, which has no name: pipes carry FASTA.
SequenceGrammar GrammarOf(std::string_view path);

}  // namespace core
