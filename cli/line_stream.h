#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace files {
class GzipExpander;
}

namespace cli {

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
};

}  // namespace cli
