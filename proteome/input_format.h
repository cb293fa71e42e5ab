#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/line_stream.h"
#include "proteome/line_stream.h"

namespace proteome {

// What aminomap-cli reads an input as: FASTA, the window program's own
// sequence format, or a table of compositions (one that compose or map
// wrote, an aminomap-batch export, any CSV with the fraction columns A to Y).
enum class InputFormat { Fasta, Own, Table };

// The format --format names ("fasta", "own", "table"); "auto" gives
// nullopt, the format the content shows. False for any other name.
bool InputFormatNamed(std::string_view name, std::optional<InputFormat>& format);

// How many bytes of an input are looked at to tell its format.
inline constexpr std::size_t kSniffBytes = std::size_t{1} << 20;

// The format a text's first bytes show (after expansion; a byte-order
// mark and blank lines are passed over); whole: they are the whole text,
// otherwise a last line they cut is not looked at. A first line that is not
// blank and is a CSV header with each of the columns A to Y: a table;
// otherwise by the first line holding ">", the lines before it passed over
// as both sequence readers pass them:
// - one beginning with ">": FASTA, unless a line holding "*" ends the first
//   entry in the own format's way (a name line, then sequence lines up to
//   one holding "*", before any line that begins with ">") and the name line
//   is not as long as the next line, 30 characters or more, where that one
//   does not end the entry (FASTA's lines of one width). A FASTA entry of
//   two lines that ends with
//   a "*" still has the own format's shape, so then a FASTA name (*.fasta,
//   *.fa, *.faa, *.fas) means FASTA;
// - one holding ">" elsewhere: the own format.
// None of them: nullopt. A text of blank lines only is what its name calls
// for (core::GrammarOf), which finds no entry in it. A name is taken without
// a last ".zst", ".xz" or ".bz2", as with ".gz".
std::optional<InputFormat> SniffFormat(std::string_view start, bool whole, std::string_view path);

// The reason given for an input that is none of the formats.
std::string NeitherFormatReason();

// An input opened as OpenLines opens it (expanded where it is compressed,
// none of its lines longer than maxLineLength), and its format: format where
// one is given, otherwise the one its first kSniffBytes bytes (after
// expansion) show, read ahead and kept for the lines. Input of none of the
// formats throws InputError.
struct OpenedInput {
  files::LineStream lines;
  InputFormat format;
};
OpenedInput OpenInput(const std::string& path, std::optional<InputFormat> format,
                      std::size_t maxLineLength = kLongestLine);

}  // namespace proteome
