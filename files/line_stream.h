#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.h"
#include "files/file_error.h"

namespace files {

// Why a line stream stopped before its end.
struct LineFailure {
  FileError error;
  std::size_t line = 0;  // the line being read when it failed; 0 for damaged data as a whole
  // The line passed the stream's longest line (error.reason tells it), rather
  // than the source failing.
  bool lineTooLong = false;
};

// No limit on the length of a line.
inline constexpr std::size_t kAnyLineLength = static_cast<std::size_t>(-1);

// The lines of a text, read from a source piece by piece, so memory holds one
// piece and the current line whatever the size of the text. A line ends at
// CR, CR LF or a lone LF; a byte 26 ends the text as if it were its end;
// lines are never cut: a line longer than the stream's longest line ends the
// lines there, as a failure, before more of it is held. The one reader of
// lines of every text format.
class LineStream {
 public:
  // With passOverByteOrderMark a leading UTF-8 byte-order mark (see
  // WithoutByteOrderMark), even one that comes in more than one piece, is
  // not part of the first line. Lines are numbered on from linesBefore.
  explicit LineStream(std::unique_ptr<ByteSource> source, bool passOverByteOrderMark = false,
                      std::size_t linesBefore = 0, std::size_t maxLineLength = kAnyLineLength);

  // True when nothing is left to read, or the source failed.
  bool AtEnd() { return piece_.empty() && !Fill(); }
  // The next line without its end; false at the end. A failure of the
  // source, or a line longer than maxLineLength (of which it gives the first
  // maxLineLength bytes), ends the lines there; failure() tells it.
  bool Next(std::string& line);

  // The number of the line Next gave last.
  std::size_t lineNumber() const { return lineNumber_; }
  // The end that line had: "\r", "\n" or "\r\n"; empty where the text ended.
  std::string_view lineEnd() const { return lineEnd_; }
  // Where the line Next gave last starts in the source's bytes.
  std::uint64_t lineOffset() const { return lineOffset_; }
  // Where the bytes not yet read start in the source's bytes; at the end,
  // where the text ends (a byte 26 or the source's end).
  std::uint64_t offset() const { return pieceEnd_ - piece_.size(); }
  const std::optional<LineFailure>& failure() const { return failure_; }

 private:
  bool Fill();  // false when the text has ended
  bool ReadPiece(std::string_view& piece);
  bool TakeStart(std::string_view& piece);
  void RefuseLine();

  std::unique_ptr<ByteSource> source_;
  bool passOverByteOrderMark_;
  bool started_ = false;
  bool ended_ = false;
  std::string_view piece_;      // what is not yet read of the current piece
  std::uint64_t pieceEnd_ = 0;  // where piece_ ends in the source's bytes
  std::vector<char> start_;     // the first bytes, when a mark is looked for over pieces
  std::size_t lineNumber_;
  std::size_t maxLineLength_;
  std::uint64_t lineOffset_ = 0;
  std::string_view lineEnd_;
  std::optional<LineFailure> failure_;
};

}  // namespace files
