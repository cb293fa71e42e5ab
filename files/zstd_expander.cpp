#include "files/zstd_expander.h"

#include <zstd.h>

namespace files {

namespace {

constexpr std::size_t kOutputChunk = std::size_t{1} << 16;

}  // namespace

ZstdExpander::ZstdExpander(std::size_t maxBytes)
    : context_(ZSTD_createDCtx()), maxBytes_(maxBytes) {}

ZstdExpander::~ZstdExpander() { ZSTD_freeDCtx(context_); }

std::optional<std::string> ZstdExpander::Feed(std::string_view compressed, std::string& out) {
  if (!context_) return "the zstd data is damaged (no memory to expand it)";
  ZSTD_inBuffer in{compressed.data(), compressed.size(), 0};
  char buffer[kOutputChunk];
  any_ = any_ || !compressed.empty();
  // Until the input is used up and what it gave is out: a full buffer may
  // leave more behind.
  for (bool full = true; in.pos < in.size || full;) {
    ZSTD_outBuffer output{buffer, sizeof buffer, 0};
    const std::size_t before = in.pos;
    const std::size_t result = ZSTD_decompressStream(context_, &output, &in);
    if (ZSTD_isError(result))
      return std::string("the zstd data is damaged (") + ZSTD_getErrorName(result) + ")";
    if (output.pos > maxBytes_ - expandedBytes_) return PastLimitReason(maxBytes_);
    expandedBytes_ += output.pos;
    out.append(buffer, output.pos);
    // A call that moved nothing (after a full buffer, at a frame's end)
    // tells of the next frame, not begun.
    if (in.pos > before || output.pos > 0) atFrameEnd_ = result == 0;
    full = output.pos == output.size;
  }
  return std::nullopt;
}

std::optional<std::string> ZstdExpander::Finish() {
  if (!any_ || !atFrameEnd_) return "the zstd data is cut short";
  return std::nullopt;
}

}  // namespace files
