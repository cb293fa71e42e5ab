#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "files/byte_source.h"
#include "files/line_stream.h"

namespace proteome {

// A part of a file: its bytes [begin, end) and the lines before it.
struct ByteRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::size_t linesBefore = 0;
};

// The lines of a text file or of standard input ("-"), by files::LineStream's
// rules, opened as aminomap-cli opens its inputs (files::OpenPolicy::Stream:
// pipes and process substitution are read). Input that begins as gzip data
// does is expanded as it is read, whatever its name. With
// passOverByteOrderMark a leading UTF-8 byte-order mark is not part of the
// first line. A file that cannot be opened throws InputError.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark);
// The bytes OpenLines reads its lines from.
std::unique_ptr<files::ByteSource> OpenBytes(const std::string& path);
// Only the bytes [range.begin, range.end) of the file at path, as they are,
// a part that starts at the start of a line, as if it were the whole input:
// its lines are numbered on from range.linesBefore.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            const ByteRange& range);
// Throws InputError when lines stopped at a failure: a read failure or
// damaged gzip data.
void ThrowOnFailure(const files::LineStream& lines, const std::string& path);

// OpenLines' lines whose failures throw InputError as they come.
class LineStream {
 public:
  LineStream(const std::string& path, bool passOverByteOrderMark)
      : path_(path), lines_(OpenLines(path, passOverByteOrderMark)) {}
  LineStream(const std::string& path, bool passOverByteOrderMark, const ByteRange& range)
      : path_(path), lines_(OpenLines(path, passOverByteOrderMark, range)) {}
  // Lines already opened, of the input at path.
  LineStream(const std::string& path, files::LineStream lines)
      : path_(path), lines_(std::move(lines)) {}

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
};

}  // namespace proteome
