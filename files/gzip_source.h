#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.h"
#include "files/gzip_expander.h"

namespace files {

// The bytes of another source, expanded when they begin as gzip data does
// (known by the first bytes, not by the name), otherwise as they are. What
// they expand to is held to maxBytes. Damaged gzip data fails as a whole.
class GzipSource final : public ByteSource {
 public:
  GzipSource(std::unique_ptr<ByteSource> inner, std::string path, std::size_t maxBytes);
  std::optional<SourceFailure> Read(std::string_view& piece) override;

 private:
  std::optional<SourceFailure> Decide(std::string_view& piece);
  std::optional<SourceFailure> Expand(std::string_view& piece);

  std::unique_ptr<ByteSource> inner_;
  std::string path_;
  std::size_t maxBytes_;
  bool decided_ = false;
  bool innerEnded_ = false;
  std::optional<GzipExpander> expander_;
  std::vector<char> start_;      // the first bytes, when one read gave fewer than two
  std::string_view compressed_;  // what is not yet fed of the inner piece
  std::string expanded_;
};

}  // namespace files
