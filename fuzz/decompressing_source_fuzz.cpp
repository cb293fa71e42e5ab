// The decompressing source on arbitrary bytes, read in pieces of a size the
// first byte picks, against the same bytes read whole; and bytes packed by
// each codec's library expand back to themselves, within the limit and not
// beyond it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "files/byte_source.h"
#include "files/decompressing_source.h"
#include "support/compressed_bytes.h"
#include "support/gzip_bytes.h"

namespace {

using fuzz::Check;

constexpr std::size_t kLimit = std::size_t{1} << 16;

// Bytes in memory given piece bytes at a time, as a pipe may give them.
class PieceSource final : public files::ByteSource {
 public:
  PieceSource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
  std::optional<files::SourceFailure> Read(std::string_view& piece) override {
    piece = bytes_.substr(0, piece_);
    bytes_.remove_prefix(piece.size());
    return std::nullopt;
  }

 private:
  std::string_view bytes_;
  std::size_t piece_;
};

struct Read {
  bool taken = false;
  std::string bytes;
};

Read ReadAll(std::string_view data, std::size_t piece, std::size_t limit) {
  files::DecompressingSource source(std::make_unique<PieceSource>(data, piece), "f", limit);
  Read read;
  for (;;) {
    std::string_view got;
    if (source.Read(got)) return read;
    if (got.empty()) break;
    read.bytes.append(got);
  }
  read.taken = true;
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = input[0] % 16 + 1;
  const std::string_view data(reinterpret_cast<const char*>(input) + 1, size - 1);

  const Read whole = ReadAll(data, data.size() + 1, kLimit);
  const Read pieces = ReadAll(data, piece, kLimit);
  Check(whole.taken == pieces.taken, "pieces are taken or refused as the whole is");
  if (whole.taken) Check(whole.bytes == pieces.bytes, "pieces give what the whole does");
  Check(!whole.taken || whole.bytes.size() <= kLimit || whole.bytes == data,
        "nothing beyond the limit is expanded");

  for (const auto pack : {test_support::GzipBytes, test_support::ZstdBytes, test_support::XzBytes,
                          test_support::Bzip2Bytes}) {
    const std::string packed = pack(data);
    const Read back = ReadAll(packed, piece, data.size());
    Check(back.taken && back.bytes == data, "packed bytes expand back to themselves");
    if (!data.empty())
      Check(!ReadAll(packed, piece, data.size() - 1).taken, "one byte over the limit is refused");
  }
  return 0;
}
