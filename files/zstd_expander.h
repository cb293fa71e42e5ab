#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/expander.h"

struct ZSTD_DCtx_s;

namespace files {

// Expands zstd data, frame after frame (zstd writes appended files as a
// series of frames; skippable frames give nothing), to at most maxBytes.
class ZstdExpander final : public Expander {
 public:
  explicit ZstdExpander(std::size_t maxBytes);
  ~ZstdExpander() override;
  ZstdExpander(const ZstdExpander&) = delete;
  ZstdExpander& operator=(const ZstdExpander&) = delete;

  std::optional<std::string> Feed(std::string_view compressed, std::string& out) override;
  std::optional<std::string> Finish() override;

 private:
  ZSTD_DCtx_s* context_;
  std::size_t maxBytes_;
  std::size_t expandedBytes_ = 0;
  bool any_ = false;        // any compressed byte fed
  bool atFrameEnd_ = true;  // no frame begun and not ended
};

}  // namespace files
