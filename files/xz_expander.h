#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "files/expander.h"

namespace files {

// Expands xz data, stream after stream with the padding xz allows between
// them, to at most maxBytes.
class XzExpander final : public Expander {
 public:
  explicit XzExpander(std::size_t maxBytes);
  ~XzExpander() override;
  XzExpander(const XzExpander&) = delete;
  XzExpander& operator=(const XzExpander&) = delete;

  std::optional<std::string> Feed(std::string_view compressed, std::string& out) override;
  std::optional<std::string> Finish() override;

 private:
  struct Stream;
  std::optional<std::string> Code(std::string_view compressed, std::string& out, bool last);

  std::unique_ptr<Stream> stream_;
  std::size_t maxBytes_;
  std::size_t expandedBytes_ = 0;
};

}  // namespace files
