/*
 * Chooses an expander by the first bytes of the data and words the refusal for output that passes
 * the limit.
 */
#include "files/expander.h"

#include <algorithm>

#include "files/bzip2_expander.h"
#include "files/gzip_expander.h"
#include "files/xz_expander.h"
#include "files/zstd_expander.h"

namespace files {

namespace {

bool StartsWith(std::string_view start, std::string_view magic) {
  return start.substr(0, magic.size()) == magic;
}

}  // namespace

std::string PastLimitReason(std::size_t maxBytes) {
  return "the file is larger than " + std::to_string(maxBytes) + " bytes when decompressed";
}

std::unique_ptr<Expander> ExpanderFor(std::string_view start, std::size_t maxBytes) {
  using namespace std::string_view_literals;
  if (IsGzipData(start)) return std::make_unique<GzipExpander>(maxBytes, true);
  if (StartsWith(start, "\x28\xb5\x2f\xfd"sv)) return std::make_unique<ZstdExpander>(maxBytes);
  // The sv suffix keeps the closing zero byte as part of the magic. The literal is split because
  // the 7 would otherwise be read as another digit of the hex escape.
  if (StartsWith(start,
                 "\xfd"
                 "7zXZ\0"sv))
    return std::make_unique<XzExpander>(maxBytes);
  if (IsBzip2Data(start)) return std::make_unique<Bzip2Expander>(maxBytes);
  return nullptr;
}

}  // namespace files
