#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_source.h"

namespace files {

// Another source's bytes, of which the first can be looked at before they
// are read: what Peek read ahead is given again, so a pipe loses nothing to
// being looked at.
class PeekSource final : public ByteSource {
 public:
  explicit PeekSource(std::unique_ptr<ByteSource> inner) : inner_(std::move(inner)) {}

  // The first bytes, at least count of them unless the source ends (or fails)
  // before; only before the first Read.
  std::string_view Peek(std::size_t count);
  // Whether the bytes Peek gave are all there are.
  bool ended() const { return ended_; }
  // Whether the source failed while Peek read ahead.
  bool failed() const { return failure_.has_value(); }

  std::optional<SourceFailure> Read(std::string_view& piece) override;

 private:
  std::unique_ptr<ByteSource> inner_;
  std::string held_;
  bool heldGiven_ = false;
  bool ended_ = false;
  std::optional<SourceFailure> failure_;  // met while peeking, given after held_
};

}  // namespace files
