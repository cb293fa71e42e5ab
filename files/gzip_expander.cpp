/*
 * Expands gzip bytes that arrive in pieces, through zlib. Feed alternates between gathering a
 * member's two magic bytes and handing input to Inflate, which returns when the input is used up
 * or the member ends. The state outlives each call, so a member may span many Feeds. Finish,
 * called after the last one, tells whether the data stopped at a member's end.
 */
#include "files/gzip_expander.h"

#include <zlib.h>

#include <climits>

namespace files {

namespace {

constexpr std::size_t kOutputChunk = std::size_t{1} << 16;

std::string Damaged(const char* detail) {
  return std::string("the gzip data is damaged (") + (detail ? detail : "invalid data") + ")";
}

}  // namespace

// ready records whether inflateInit2 succeeded: the constructor has no result to report it with,
// so Feed does, and the destructor calls inflateEnd only then.
struct GzipExpander::Stream {
  z_stream z{};
  bool ready = false;
};

bool IsGzipData(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

GzipExpander::GzipExpander(std::size_t maxBytes, bool passOverZeros)
    : stream_(std::make_unique<Stream>()), maxBytes_(maxBytes), passOverZeros_(passOverZeros) {
  // 16 + 15: gzip framing only, the largest window.
  stream_->ready = inflateInit2(&stream_->z, 16 + MAX_WBITS) == Z_OK;
}

GzipExpander::~GzipExpander() {
  if (stream_->ready) inflateEnd(&stream_->z);
}

std::optional<std::string> GzipExpander::Feed(std::string_view compressed, std::string& out) {
  if (!stream_->ready) return Damaged("no memory to expand it");
  while (!compressed.empty()) {
    if (!atMemberStart_) {
      if (auto failure = Inflate(compressed, out)) return failure;
      continue;
    }
    // A member must start with the magic bytes: anything else after the
    // last member is not gzip data, and is not passed over in silence.
    if (passOverZeros_ && members_ > 0 && magic_.empty() && (inZeros_ || compressed[0] == 0)) {
      // inZeros_ stays set between calls, so a later piece of zeros is passed over too, while one
      // non-zero byte, even a new member's 1f, is refused.
      inZeros_ = compressed.find_first_not_of('\0') == std::string_view::npos;
      if (!inZeros_) return "the gzip data is followed by bytes that are not gzip data";
      return std::nullopt;
    }
    // A read may split the magic: after a piece ending in 1f, magic_ holds one byte and take is 2
    // - 1 = 1.
    const std::size_t take = std::min(2 - magic_.size(), compressed.size());
    magic_.append(compressed.substr(0, take));
    compressed.remove_prefix(take);
    if (magic_.size() < 2) return std::nullopt;
    if (!IsGzipData(magic_)) return "the gzip data is followed by bytes that are not gzip data";
    atMemberStart_ = false;
    std::string_view magic = magic_;
    if (auto failure = Inflate(magic, out)) return failure;
    magic_.clear();
  }
  return std::nullopt;
}

std::optional<std::string> GzipExpander::Finish() {
  if (!magic_.empty()) return "the gzip data is followed by bytes that are not gzip data";
  if (!atMemberStart_ || members_ == 0) return "the gzip data is cut short";
  return std::nullopt;
}

std::optional<std::string> GzipExpander::Warning() const {
  if (inZeros_) return "trailing zero bytes ignored";
  return std::nullopt;
}

// Expands compressed until it is used up or a member ends; what is left of
// compressed after the member's end stays in it.
std::optional<std::string> GzipExpander::Inflate(std::string_view& compressed, std::string& out) {
  z_stream& z = stream_->z;
  char buffer[kOutputChunk];
  for (;;) {
    // avail_in is an unsigned int, so a larger piece goes in over several turns.
    const std::size_t offered = std::min<std::size_t>(compressed.size(), UINT_MAX);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(offered);
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = static_cast<uInt>(sizeof buffer);
    const int result = inflate(&z, Z_NO_FLUSH);
    const std::size_t used = offered - z.avail_in;
    const std::size_t produced = sizeof buffer - z.avail_out;
    compressed.remove_prefix(used);
    // Z_BUF_ERROR only means that no progress was possible, as when the turn before used up the
    // input and filled the buffer exactly.
    if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) return Damaged(z.msg);
    // expandedBytes_ never passes maxBytes_, so the subtraction cannot wrap: with a limit of 100
    // and 90 given out, a chunk of 11 is refused before it reaches out.
    if (produced > maxBytes_ - expandedBytes_) return PastLimitReason(maxBytes_);
    expandedBytes_ += produced;
    out.append(buffer, produced);
    if (result == Z_STREAM_END) {
      ++members_;
      atMemberStart_ = true;
      if (inflateReset(&z) != Z_OK) return Damaged(z.msg);
      return std::nullopt;
    }
    // Everything offered is in and everything it gave is out.
    if (compressed.empty() && z.avail_out != 0) return std::nullopt;
    if (used == 0 && produced == 0) return Damaged(z.msg);
  }
}

}  // namespace files
