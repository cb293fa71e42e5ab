#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/expander.h"

namespace files {

// Whether bytes begin as bzip2 data does: "BZh", the block size and the
// magic of a block or of the end, so that no text is taken for it.
bool IsBzip2Data(std::string_view bytes);

// Expands bzip2 data, stream after stream (bzip2 writes appended files as a
// series of streams), to at most maxBytes; bytes after the last stream that
// do not start another one are refused.
class Bzip2Expander final : public Expander {
 public:
  explicit Bzip2Expander(std::size_t maxBytes);
  ~Bzip2Expander() override;
  Bzip2Expander(const Bzip2Expander&) = delete;
  Bzip2Expander& operator=(const Bzip2Expander&) = delete;

  std::optional<std::string> Feed(std::string_view compressed, std::string& out) override;
  std::optional<std::string> Finish() override;

 private:
  struct Stream;
  std::optional<std::string> Decompress(std::string_view& compressed, std::string& out);

  std::unique_ptr<Stream> stream_;
  std::size_t maxBytes_;
  std::size_t expandedBytes_ = 0;
  std::string magic_;  // the first bytes of the next stream, until "BZh" is in
  bool atStreamStart_ = true;
  int streams_ = 0;
};

}  // namespace files
