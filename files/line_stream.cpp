/*
 * Cuts a byte source into lines. Next scans piece_ for a line end and calls Fill when it runs out;
 * Fill gets bytes through ReadPiece, has TakeStart drop a byte-order mark and cuts at byte 26.
 * ended_ means that no more will be read, while piece_ may still hold bytes: the text is over when
 * both say so.
 */
#include "files/line_stream.h"

#include <utility>

#include "files/text_lines.h"

namespace files {

namespace {

constexpr std::size_t kMarkSize = 3;

}  // namespace

LineStream::LineStream(std::unique_ptr<ByteSource> source, bool passOverByteOrderMark,
                       std::size_t linesBefore, std::size_t maxLineLength)
    : source_(std::move(source)),
      passOverByteOrderMark_(passOverByteOrderMark),
      lineNumber_(linesBefore),
      maxLineLength_(maxLineLength) {}

bool LineStream::ReadPiece(std::string_view& piece) {
  if (auto failure = source_->Read(piece)) {
    failure_ = LineFailure{std::move(failure->error), failure->ofWholeData ? 0 : lineNumber_ + 1};
    ended_ = true;
    piece = {};
    return false;
  }
  pieceEnd_ += piece.size();
  if (piece.empty()) ended_ = true;
  return true;
}

// The mark's three bytes may come in more than one read from a pipe.
bool LineStream::TakeStart(std::string_view& piece) {
  if (piece.size() < kMarkSize) {
    start_.assign(piece.begin(), piece.end());
    while (start_.size() < kMarkSize && !ended_) {
      std::string_view more;
      if (!ReadPiece(more)) return false;
      start_.insert(start_.end(), more.begin(), more.end());
    }
    piece = std::string_view(start_.data(), start_.size());
  }
  piece = WithoutByteOrderMark(piece);
  return true;
}

bool LineStream::Fill() {
  // A piece can come out empty before the text is over, as when it held just the three bytes of
  // the mark, so the loop reads on.
  while (!ended_) {
    std::string_view piece;
    if (!ReadPiece(piece)) return false;
    if (!started_) {
      started_ = true;
      if (passOverByteOrderMark_ && !TakeStart(piece)) return false;
    }
    const std::size_t mark = piece.find('\x1a');
    if (mark != std::string_view::npos) {
      // Keeps offset() right at the cut: a 10-byte piece ending at 50 with byte 26 at index 4
      // gives 50 - 6 = 44.
      pieceEnd_ -= piece.size() - mark;
      piece = piece.substr(0, mark);
      ended_ = true;  // nothing after the mark is read
    }
    piece_ = piece;
    if (!piece_.empty()) return true;
  }
  return false;
}

void LineStream::RefuseLine() {
  failure_ = LineFailure{{{},
                          "line " + std::to_string(lineNumber_) + " is longer than " +
                              std::to_string(maxLineLength_) + " bytes"},
                         lineNumber_,
                         true};
  ended_ = true;
  piece_ = {};
}

bool LineStream::Next(std::string& line) {
  if (AtEnd()) return false;
  line.clear();
  ++lineNumber_;
  // Taken after AtEnd has filled piece_, so a byte-order mark passed over is counted: the first
  // line then starts at 3.
  lineOffset_ = offset();
  for (;;) {
    const char* begin = piece_.data();
    const char* end = begin + piece_.size();
    const char* stop = begin;
    while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
    // With a limit of 10, 8 bytes held and 5 more found, 5 > 2: two are added and the line is
    // refused. A line of exactly 10 passes.
    if (static_cast<std::size_t>(stop - begin) > maxLineLength_ - line.size()) {
      line.append(begin, maxLineLength_ - line.size());
      RefuseLine();
      return true;
    }
    line.append(begin, stop);
    if (stop < end) {
      // Kept in a variable because AtEnd may replace the piece that stop points into.
      const bool carriageReturn = *stop == '\r';
      lineEnd_ = carriageReturn ? "\r" : "\n";
      piece_.remove_prefix(static_cast<std::size_t>(stop - begin) + 1);
      // A CR LF pair may straddle two pieces.
      if (carriageReturn && !AtEnd() && piece_.front() == '\n') {
        piece_.remove_prefix(1);
        lineEnd_ = "\r\n";
      }
      return true;
    }
    piece_ = {};
    if (!Fill()) {
      lineEnd_ = {};
      return true;
    }
  }
}

}  // namespace files
