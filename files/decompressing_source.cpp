/*
 * Passes on another source's bytes, expanded when their start is a known magic. The first Read has
 * Decide choose the expander once; later calls go to Expand or straight to the inner source.
 * compressed_ only views the inner piece or start_, so Expand uses it up before reading the inner
 * source again. innerEnded_ remembers an end met while deciding or expanding, so that the inner
 * source is not read past it.
 */
#include "files/decompressing_source.h"

#include <utility>

namespace files {

namespace {

// Compressed data is fed in small pieces: a piece may expand a thousandfold.
constexpr std::size_t kCompressedPiece = std::size_t{1} << 12;

}  // namespace

DecompressingSource::DecompressingSource(std::unique_ptr<ByteSource> inner, std::string path,
                                         std::size_t maxBytes, Warn warn)
    : inner_(std::move(inner)),
      path_(std::move(path)),
      maxBytes_(maxBytes),
      warn_(std::move(warn)) {}

std::optional<SourceFailure> DecompressingSource::Read(std::string_view& piece) {
  if (!decided_) {
    if (auto failure = Decide(piece)) return failure;
    if (!expander_) return std::nullopt;
    compressed_ = piece;
  }
  if (expander_) return Expand(piece);
  if (innerEnded_) {
    piece = {};
    return std::nullopt;
  }
  return inner_->Read(piece);
}

// The first piece, of at least the longest magic bytes unless the data is
// shorter: they may not come in one read from a pipe.
std::optional<SourceFailure> DecompressingSource::Decide(std::string_view& piece) {
  decided_ = true;
  if (auto failure = inner_->Read(piece)) return failure;
  if (!piece.empty() && piece.size() < kLongestMagic) {
    // Copied because the next read of inner_ ends the life of piece. Reads of 4 and then 9 bytes
    // give a first piece of all 13, of which 10 are looked at for the magic.
    start_.assign(piece.begin(), piece.end());
    while (start_.size() < kLongestMagic) {
      std::string_view more;
      if (auto failure = inner_->Read(more)) return failure;
      if (more.empty()) {
        innerEnded_ = true;
        break;
      }
      start_.insert(start_.end(), more.begin(), more.end());
    }
    piece = std::string_view(start_.data(), start_.size());
  }
  innerEnded_ = innerEnded_ || piece.empty();
  expander_ = ExpanderFor(piece.substr(0, kLongestMagic), maxBytes_);
  return std::nullopt;
}

std::optional<SourceFailure> DecompressingSource::Expand(std::string_view& piece) {
  for (;;) {
    if (compressed_.empty()) {
      if (!innerEnded_) {
        if (auto failure = inner_->Read(compressed_)) return failure;
        innerEnded_ = compressed_.empty();
      }
      if (innerEnded_) {
        piece = {};
        return End();
      }
    }
    const std::string_view feed = compressed_.substr(0, kCompressedPiece);
    compressed_.remove_prefix(feed.size());
    expanded_.clear();
    if (auto reason = expander_->Feed(feed, expanded_))
      return SourceFailure{{path_, *reason}, true};
    // A feed may expand to nothing, such as part of a header. Handing out an empty piece would
    // look like the end, so the loop feeds more instead.
    if (!expanded_.empty()) {
      piece = expanded_;
      return std::nullopt;
    }
  }
}

// Data that is cut short is noticed only here, after earlier pieces have already been handed out.
std::optional<SourceFailure> DecompressingSource::End() {
  if (auto reason = expander_->Finish()) return SourceFailure{{path_, *reason}, true};
  if (auto warning = expander_->Warning(); warning && warn_) warn_(*warning);
  return std::nullopt;
}

}  // namespace files
