/*
 * Reads ahead into held_ on request, then hands those bytes out first and passes later reads on to
 * the inner source.
 */
#include "files/peek_source.h"

namespace files {

std::string_view PeekSource::Peek(std::size_t count) {
  while (held_.size() < count && !ended_) {
    std::string_view piece;
    failure_ = inner_->Read(piece);
    if (failure_ || piece.empty()) {
      ended_ = true;
      break;
    }
    held_.append(piece);
  }
  return held_;
}

std::optional<SourceFailure> PeekSource::Read(std::string_view& piece) {
  if (!heldGiven_) {
    heldGiven_ = true;
    if (!held_.empty()) {
      // piece points into held_, which is therefore freed only on the following Read.
      piece = held_;
      return std::nullopt;
    }
  }
  // Once given, what was read ahead need not stay in memory.
  std::string().swap(held_);
  if (ended_) {
    piece = {};
    return failure_;
  }
  return inner_->Read(piece);
}

}  // namespace files
