/*
 * Recognises bzip2 data and expands it through libbz2, one stream after another. Feed gathers
 * "BZh" before it starts a decompressor, then passes those bytes and the rest to Decompress, which
 * returns when a stream ends or its input is used up. atStreamStart_ carries that state between
 * calls, and expandedBytes_ runs on across streams so that the limit covers their sum.
 */
#include "files/bzip2_expander.h"

#include <bzlib.h>

#include <algorithm>
#include <climits>

namespace files {

namespace {

constexpr std::size_t kOutputChunk = std::size_t{1} << 16;
constexpr std::string_view kStreamMagic = "BZh";
constexpr std::string_view kNotBzip2 =
    "the bzip2 data is followed by bytes that are not bzip2 data";

}  // namespace

struct Bzip2Expander::Stream {
  bz_stream z{};
  // True from a successful init until the matching end, so the destructor releases only a stream
  // that is still open.
  bool ready = false;
};

bool IsBzip2Data(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.size() < 10 || !bytes.starts_with(kStreamMagic) || bytes[3] < '1' || bytes[3] > '9')
    return false;
  const std::string_view block = bytes.substr(4, 6);
  return block == "\x31\x41\x59\x26\x53\x59"sv || block == "\x17\x72\x45\x38\x50\x90"sv;
}

Bzip2Expander::Bzip2Expander(std::size_t maxBytes)
    : stream_(std::make_unique<Stream>()), maxBytes_(maxBytes) {}

Bzip2Expander::~Bzip2Expander() {
  if (stream_->ready) BZ2_bzDecompressEnd(&stream_->z);
}

std::optional<std::string> Bzip2Expander::Feed(std::string_view compressed, std::string& out) {
  while (!compressed.empty()) {
    if (!atStreamStart_) {
      if (auto failure = Decompress(compressed, out)) return failure;
      continue;
    }
    // The magic may be split between calls: with "B" already held, at most two more bytes are
    // taken.
    const std::size_t take = std::min(kStreamMagic.size() - magic_.size(), compressed.size());
    magic_.append(compressed.substr(0, take));
    compressed.remove_prefix(take);
    if (magic_.size() < kStreamMagic.size()) return std::nullopt;
    if (magic_ != kStreamMagic) return std::string(kNotBzip2);
    if (BZ2_bzDecompressInit(&stream_->z, 0, 0) != BZ_OK)
      return "the bzip2 data is damaged (no memory to expand it)";
    stream_->ready = true;
    atStreamStart_ = false;
    // libbz2 must see the stream from its first byte, so the gathered magic is fed first.
    // Decompress shortens the view it is given, not magic_ itself, which is cleared afterwards
    // because Finish refuses leftover magic bytes.
    std::string_view magic = magic_;
    if (auto failure = Decompress(magic, out)) return failure;
    magic_.clear();
  }
  return std::nullopt;
}

std::optional<std::string> Bzip2Expander::Finish() {
  if (!magic_.empty()) return std::string(kNotBzip2);
  if (!atStreamStart_ || streams_ == 0) return "the bzip2 data is cut short";
  return std::nullopt;
}

// Expands compressed until it is used up or a stream ends; what is left of
// compressed after the stream's end stays in it.
std::optional<std::string> Bzip2Expander::Decompress(std::string_view& compressed,
                                                     std::string& out) {
  bz_stream& z = stream_->z;
  char buffer[kOutputChunk];
  for (;;) {
    const std::size_t offered = std::min<std::size_t>(compressed.size(), UINT_MAX);
    z.next_in = const_cast<char*>(compressed.data());
    z.avail_in = static_cast<unsigned>(offered);
    z.next_out = buffer;
    z.avail_out = static_cast<unsigned>(sizeof buffer);
    const int result = BZ2_bzDecompress(&z);
    const std::size_t used = offered - z.avail_in;
    const std::size_t produced = sizeof buffer - z.avail_out;
    compressed.remove_prefix(used);
    if (result != BZ_OK && result != BZ_STREAM_END) return "the bzip2 data is damaged";
    // Checked before appending, so out gets nothing from a chunk that passes the limit: at 65536
    // of 100000 bytes, a chunk of up to 34464 still fits.
    if (produced > maxBytes_ - expandedBytes_) return PastLimitReason(maxBytes_);
    expandedBytes_ += produced;
    out.append(buffer, produced);
    if (result == BZ_STREAM_END) {
      ++streams_;
      atStreamStart_ = true;
      BZ2_bzDecompressEnd(&z);
      stream_->ready = false;
      return std::nullopt;
    }
    // A full buffer may mean that more output is waiting inside libbz2, so the loop goes on even
    // without input.
    if (compressed.empty() && z.avail_out != 0) return std::nullopt;
    // Input remains but nothing moved, and another round would loop forever. The check above must
    // come first, since a call with no input and no waiting output is no error.
    if (used == 0 && produced == 0) return "the bzip2 data is damaged";
  }
}

}  // namespace files
