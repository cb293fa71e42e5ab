#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Whether bytes begin as gzip data does (1f 8b), whatever the file is named.
bool IsGzipData(std::string_view bytes);

// Expands gzip data fed to it piece by piece, member after member (gzip
// writes appended files as a series of members), to at most maxBytes in
// all. A failure is final: the bytes expanded so far are not to be used.
class GzipExpander {
 public:
  explicit GzipExpander(std::size_t maxBytes);
  ~GzipExpander();
  GzipExpander(const GzipExpander&) = delete;
  GzipExpander& operator=(const GzipExpander&) = delete;

  // Appends what the next compressed bytes expand to onto out; the reason
  // when they are damaged or what all of them expand to would pass maxBytes,
  // which is told before anything beyond it is expanded.
  std::optional<std::string> Feed(std::string_view compressed, std::string& out);
  // After the last Feed: the reason when the data ends inside a member, or
  // holds no member at all.
  std::optional<std::string> Finish() const;

 private:
  struct Stream;
  std::optional<std::string> Inflate(std::string_view& compressed, std::string& out);

  std::unique_ptr<Stream> stream_;
  std::size_t maxBytes_;
  std::string magic_;  // the first bytes of the next member, until both are in
  bool atMemberStart_ = true;
  int members_ = 0;
  std::size_t expandedBytes_ = 0;  // by every Feed so far
};

}  // namespace files
