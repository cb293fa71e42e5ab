#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/expander.h"

namespace files {

// Whether bytes begin as gzip data does (1f 8b), whatever the file is named.
bool IsGzipData(std::string_view bytes);

// Expands gzip data, member after member (gzip writes appended files as a
// series of members), to at most maxBytes in all. With passOverZeros the
// last member may be followed by zero bytes, as tar and some tools leave
// (Warning() tells it); other bytes after it are refused.
class GzipExpander final : public Expander {
 public:
  explicit GzipExpander(std::size_t maxBytes, bool passOverZeros = false);
  ~GzipExpander();
  GzipExpander(const GzipExpander&) = delete;
  GzipExpander& operator=(const GzipExpander&) = delete;

  std::optional<std::string> Feed(std::string_view compressed, std::string& out) override;
  std::optional<std::string> Finish() override;
  std::optional<std::string> Warning() const override;

 private:
  struct Stream;
  std::optional<std::string> Inflate(std::string_view& compressed, std::string& out);

  std::unique_ptr<Stream> stream_;
  std::size_t maxBytes_;
  std::string magic_;  // the first bytes of the next member, until both are in
  bool atMemberStart_ = true;
  int members_ = 0;
  std::size_t expandedBytes_ = 0;  // by every Feed so far
  bool passOverZeros_;
  bool inZeros_ = false;  // past the last member, in zero bytes
};

}  // namespace files
