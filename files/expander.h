#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Expands compressed data fed to it piece by piece, to at most a given number
// of bytes in all. A failure is final: the bytes expanded so far are not to
// be used.
class Expander {
 public:
  virtual ~Expander() = default;
  // Appends what the next compressed bytes expand to onto out; the reason
  // when they are damaged or what all of them expand to would pass the
  // limit, which is told before anything beyond it is expanded.
  virtual std::optional<std::string> Feed(std::string_view compressed, std::string& out) = 0;
  // After the last Feed: the reason when the data ends inside a stream, or
  // holds none at all.
  virtual std::optional<std::string> Finish() = 0;
  // After Finish: what was passed over that a user should hear of.
  virtual std::optional<std::string> Warning() const { return std::nullopt; }
};

// Why expanding stopped at maxBytes.
std::string PastLimitReason(std::size_t maxBytes);

// The most bytes the start of compressed data needs to be known.
inline constexpr std::size_t kLongestMagic = 10;

// The expander for data that starts as start does (its first kLongestMagic
// bytes, or all of it when it is shorter): gzip, zstd, xz or bzip2, known by
// their magic bytes, not by a name; none for any other data. Gzip data may be
// followed by zero bytes (as tar leaves): see GzipExpander.
std::unique_ptr<Expander> ExpanderFor(std::string_view start, std::size_t maxBytes);

}  // namespace files
