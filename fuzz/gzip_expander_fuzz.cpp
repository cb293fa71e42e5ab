// The gzip expander on arbitrary bytes, fed in pieces of a size the first
// byte picks, against the same bytes fed whole; and the bytes gzip'd by zlib
// expand back to themselves, within the limit and not beyond it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "files/gzip_expander.h"
#include "support/gzip_bytes.h"

namespace {

using fuzz::Check;

constexpr std::size_t kLimit = std::size_t{1} << 16;

struct Expanded {
  bool taken = false;
  std::string bytes;
};

Expanded Expand(std::string_view data, std::size_t piece, std::size_t limit) {
  files::GzipExpander expander(limit);
  Expanded expanded;
  for (std::size_t at = 0; at < data.size(); at += piece)
    if (expander.Feed(data.substr(at, piece), expanded.bytes)) return expanded;
  expanded.taken = !expander.Finish();
  Check(!expanded.taken || expanded.bytes.size() <= limit, "nothing beyond the limit is taken");
  return expanded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = input[0] % 16 + 1;
  const std::string_view data(reinterpret_cast<const char*>(input) + 1, size - 1);

  const Expanded whole = Expand(data, data.size() + 1, kLimit);
  const Expanded pieces = Expand(data, piece, kLimit);
  Check(whole.taken == pieces.taken, "pieces are taken or refused as the whole is");
  if (whole.taken) Check(whole.bytes == pieces.bytes, "pieces expand to what the whole does");
  Check(!whole.taken || files::IsGzipData(data), "what is taken begins as gzip data");

  const std::string packed = test_support::GzipBytes(data);
  const Expanded back = Expand(packed, piece, data.size());
  Check(back.taken && back.bytes == data, "gzip'd bytes expand back to themselves");
  if (!data.empty())
    Check(!Expand(packed, piece, data.size() - 1).taken, "one byte over the limit is refused");
  return 0;
}
