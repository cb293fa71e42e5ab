#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_source.h"
#include "files/expander.h"

namespace files {

// The bytes of another source, expanded when they begin as gzip, zstd, xz or
// bzip2 data does (known by the first bytes, not by the name, see
// ExpanderFor), otherwise as they are. What they expand to is held to
// maxBytes. Damaged data fails as a whole. Zero bytes after gzip data are
// passed over, and warn is told so once the data has ended.
class DecompressingSource final : public ByteSource {
 public:
  using Warn = std::function<void(const std::string& warning)>;
  DecompressingSource(std::unique_ptr<ByteSource> inner, std::string path, std::size_t maxBytes,
                      Warn warn = {});
  std::optional<SourceFailure> Read(std::string_view& piece) override;

 private:
  std::optional<SourceFailure> Decide(std::string_view& piece);
  std::optional<SourceFailure> Expand(std::string_view& piece);
  std::optional<SourceFailure> End();

  std::unique_ptr<ByteSource> inner_;
  std::string path_;
  std::size_t maxBytes_;
  Warn warn_;
  bool decided_ = false;
  bool innerEnded_ = false;
  std::unique_ptr<Expander> expander_;
  std::vector<char> start_;      // the first bytes, when one read gave fewer than kLongestMagic
  std::string_view compressed_;  // what is not yet fed of the inner piece
  std::string expanded_;
};

}  // namespace files
