#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "files/byte_source.h"
#include "files/line_stream.h"
#include "proteome/map_settings.h"

namespace proteome {

// A part of a file: its bytes [begin, end) and the lines before it.
struct ByteRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::size_t linesBefore = 0;
};

// The longest line read where an entry may hold maxResidues residues: as
// long as the entry, and never less than 1 MiB, for header lines.
constexpr std::size_t LongestLineFor(std::size_t maxResidues) {
  return std::max(maxResidues, std::size_t{1} << 20);
}
// The longest line of every input by default.
inline constexpr std::size_t kLongestLine = LongestLineFor(*kMaxResidues.defaultValue);

// The lines of a text file or of standard input ("-"), by files::LineStream's
// rules, opened as aminomap-cli opens its inputs (files::OpenPolicy::Stream:
// pipes and process substitution are read), none longer than maxLineLength.
// Input that begins as gzip, zstd, xz or bzip2 data does is expanded as it is
// read, whatever its name; zero bytes after gzip data are passed over with a
// warning on standard error. With passOverByteOrderMark a leading UTF-8
// byte-order mark is not part of the first line. A file that cannot be
// opened throws InputError.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            std::size_t maxLineLength = kLongestLine);
// The bytes OpenLines reads its lines from, expanded as it expands them,
// with its warning.
std::unique_ptr<files::ByteSource> OpenBytes(const std::string& path);
// Only the bytes [range.begin, range.end) of the file at path, as they are,
// a part that starts at the start of a line, as if it were the whole input:
// its lines are numbered on from range.linesBefore.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            const ByteRange& range, std::size_t maxLineLength = kLongestLine);
// Throws InputError when lines stopped at a failure: a read failure, damaged
// compressed data or a line too long, whose message ends with "(limitName)"
// when there is one, the name of the setting that sets the longest line.
void ThrowOnFailure(const files::LineStream& lines, const std::string& path,
                    std::string_view limitName = {});

// OpenLines' lines whose failures throw InputError as they come.
class LineStream {
 public:
  LineStream(const std::string& path, bool passOverByteOrderMark)
      : path_(path), lines_(OpenLines(path, passOverByteOrderMark)) {}
  LineStream(const std::string& path, bool passOverByteOrderMark, const ByteRange& range)
      : path_(path), lines_(OpenLines(path, passOverByteOrderMark, range)) {}
  // Lines already opened, of the input at path; limitName names the setting
  // that sets their longest line, for the message (see ThrowOnFailure).
  LineStream(const std::string& path, files::LineStream lines, std::string_view limitName = {})
      : path_(path), lines_(std::move(lines)), limitName_(limitName) {}

  const std::string& path() const { return path_; }
  // True when nothing is left to read.
  bool AtEnd();
  // The next line without its end; false at the end.
  bool Next(std::string& line);
  // The number of the line Next gave last, from 1.
  std::size_t lineNumber() const { return lines_.lineNumber(); }
  // The end that line had: "\r", "\n" or "\r\n"; empty where the text ended.
  std::string_view lineEnd() const { return lines_.lineEnd(); }
  // Where that line starts in the bytes read, and where the text ended.
  std::uint64_t lineOffset() const { return lines_.lineOffset(); }
  std::uint64_t offset() const { return lines_.offset(); }
  const files::LineStream& lines() const { return lines_; }

 private:
  std::string path_;
  files::LineStream lines_;
  std::string_view limitName_;
};

}  // namespace proteome
