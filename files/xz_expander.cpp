/*
 * Expands xz data through liblzma's streaming decoder. Feed and Finish both run Code, which drains
 * the decoder through a fixed buffer into out; Feed tells it that more may come, Finish that
 * nothing will. A failed set-up is kept in ready and reported when Code runs. Finish comes last,
 * once all input is fed.
 */
#include "files/xz_expander.h"

#include <lzma.h>

#include <cstdint>

namespace files {

namespace {

constexpr std::size_t kOutputChunk = std::size_t{1} << 16;
// What the decoder may take, its dictionary above all: xz -9 needs 65 MiB; a
// header may ask for 1.5 GiB.
constexpr std::uint64_t kMemoryLimit = std::uint64_t{256} << 20;

std::string Damaged(lzma_ret result) {
  switch (result) {
    case LZMA_MEM_ERROR:
      return "the xz data is damaged (no memory to expand it)";
    case LZMA_MEMLIMIT_ERROR:
      return "the xz data needs more than 256 MiB of memory to expand";
    case LZMA_FORMAT_ERROR:
      return "the xz data is damaged (not xz data)";
    case LZMA_OPTIONS_ERROR:
      return "the xz data is damaged (unsupported options)";
    case LZMA_BUF_ERROR:
      return "the xz data is cut short";
    default:
      return "the xz data is damaged (invalid data)";
  }
}

}  // namespace

struct XzExpander::Stream {
  // This initial value lets the destructor call lzma_end even when the decoder could not be set
  // up.
  lzma_stream z = LZMA_STREAM_INIT;
  lzma_ret ready = LZMA_PROG_ERROR;
  bool ended = false;
};

XzExpander::XzExpander(std::size_t maxBytes)
    : stream_(std::make_unique<Stream>()), maxBytes_(maxBytes) {
  stream_->ready = lzma_stream_decoder(&stream_->z, kMemoryLimit, LZMA_CONCATENATED);
}

XzExpander::~XzExpander() { lzma_end(&stream_->z); }

std::optional<std::string> XzExpander::Feed(std::string_view compressed, std::string& out) {
  return Code(compressed, out, false);
}

// The concatenated decoder knows the data has ended only when told so.
std::optional<std::string> XzExpander::Finish() {
  std::string rest;
  // On input cut off, lzma_code may first answer LZMA_OK without progress: Code then reports no
  // failure, and ended, still false, gives the cut away.
  if (auto failure = Code({}, rest, true)) return failure;
  // Everything fed was given out by Feed: the end brings no more bytes.
  if (!rest.empty() || !stream_->ended) return "the xz data is cut short";
  return std::nullopt;
}

std::optional<std::string> XzExpander::Code(std::string_view compressed, std::string& out,
                                            bool last) {
  if (stream_->ready != LZMA_OK) return Damaged(stream_->ready);
  lzma_stream& z = stream_->z;
  z.next_in = reinterpret_cast<const std::uint8_t*>(compressed.data());
  z.avail_in = compressed.size();
  std::uint8_t buffer[kOutputChunk];
  for (;;) {
    z.next_out = buffer;
    z.avail_out = sizeof buffer;
    const lzma_ret result = lzma_code(&z, last ? LZMA_FINISH : LZMA_RUN);
    const std::size_t produced = sizeof buffer - z.avail_out;
    if (result != LZMA_OK && result != LZMA_STREAM_END) return Damaged(result);
    // expandedBytes_ never passes maxBytes_, so the subtraction cannot wrap. A refusal leaves the
    // chunks of earlier turns in out.
    if (produced > maxBytes_ - expandedBytes_) return PastLimitReason(maxBytes_);
    expandedBytes_ += produced;
    out.append(reinterpret_cast<const char*>(buffer), produced);
    if (result == LZMA_STREAM_END) {
      stream_->ended = true;
      return std::nullopt;
    }
    // Room left in buffer shows that the decoder has no more to give for now; a full one may have
    // left bytes behind, so another turn follows even without input.
    if (z.avail_in == 0 && z.avail_out != 0) return std::nullopt;
  }
}

}  // namespace files
