#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace files {
class GzipExpander;
}

namespace proteome {

// A part of a file: its bytes [begin, end) and the lines before it.
struct ByteRange {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;
  std::size_t linesBefore = 0;
};

// Reads a text file or standard input line by line, as files::LineReader
// reads bytes in memory: a line ends at CR, CR LF or a lone LF, a byte 26
// ends the input as if it were its end, lines are never cut. Input that
// begins as gzip data does is expanded as it is read, whatever its name. The
// input is read in pieces, so memory holds one piece and the current line,
// whatever the size of the input. Read failures and damaged gzip data throw
// InputError.
class LineStream {
 public:
  // path "-" reads standard input. With passOverByteOrderMark a leading
  // UTF-8 byte-order mark, which editors on other systems put at the start
  // of a text file, is not part of the first line.
  LineStream(const std::string& path, bool passOverByteOrderMark);
  // Reads only the bytes [range.begin, range.end) of the file at path, a part
  // that starts at the start of a line, as if it were the whole input: its
  // lines are numbered on from range.linesBefore, the lines before it.
  LineStream(const std::string& path, bool passOverByteOrderMark, const ByteRange& range);
  ~LineStream();
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;

  const std::string& path() const { return path_; }
  // True when nothing is left to read.
  bool AtEnd();
  // The next line without its end; false at the end.
  bool Next(std::string& line);
  // The number of the line Next gave last, from 1.
  std::size_t lineNumber() const { return lineNumber_; }

 private:
  void Open();
  bool Fill();     // false when the input has ended
  bool ReadRaw();  // the next piece of the file into raw_; false at its end
  void PassOverByteOrderMark();

  std::string path_;
  int fd_ = -1;
  bool owned_ = false;
  bool ended_ = false;
  bool started_ = false;  // whether the first bytes were looked at for gzip
  std::unique_ptr<files::GzipExpander> expander_;
  std::string raw_;
  std::string expanded_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t size_ = 0;
  std::size_t lineNumber_ = 0;
  bool ranged_ = false;
  std::uint64_t left_ = 0;  // bytes of the range not yet read
};

}  // namespace proteome
