#include "files/decompressed_bytes.h"

#include <optional>
#include <utility>

#include "files/bounded_read.h"
#include "files/gzip_expander.h"

namespace files {

namespace {

// Takes the bytes of a file and, when they begin as gzip data, expands them:
// both what is read and what it expands to are held to maxBytes.
class ExpandedBytes : public ByteSink {
 public:
  ExpandedBytes(const std::string& path, std::size_t maxBytes)
      : path_(path), maxBytes_(maxBytes), plain_(path, maxBytes) {}

  void Expect(std::size_t size) override { plain_.Expect(size); }

  std::optional<FileError> Take(std::string_view piece) override {
    if (gzip_) {
      read_ += piece.size();
      if (read_ > maxBytes_) return TooLargeError(path_, maxBytes_);
      if (auto reason = gzip_->Feed(piece, expanded_)) return FileError{path_, *reason};
      return std::nullopt;
    }
    if (decided_) return plain_.Take(piece);
    // A read may give a single byte: the first two decide.
    if (auto failure = plain_.Take(piece)) return failure;
    if (plain_.bytes.size() < 2) return std::nullopt;
    decided_ = true;
    if (!IsGzipData(plain_.bytes)) return std::nullopt;
    gzip_.emplace(maxBytes_);
    const std::string compressed = std::move(plain_.bytes);
    plain_.bytes.clear();
    return Take(compressed);
  }

  // After the last piece: the bytes, or why gzip data cannot be taken.
  std::variant<std::string, FileError> Finish() {
    if (!gzip_) return std::move(plain_.bytes);
    if (auto reason = gzip_->Finish()) return FileError{path_, *reason};
    return std::move(expanded_);
  }

 private:
  const std::string& path_;
  std::size_t maxBytes_;
  BoundedBytes plain_;  // the bytes as read, while they are not gzip data
  std::optional<GzipExpander> gzip_;
  std::string expanded_;
  std::size_t read_ = 0;
  bool decided_ = false;
};

}  // namespace

std::variant<std::string, FileError> ReadDecompressedBytes(const std::string& path,
                                                           std::size_t maxBytes) {
  ExpandedBytes expanded(path, maxBytes);
  const std::optional<FileError> failure =
      path == kStandardInputName ? ReadToEnd(*DescriptorSource::StandardInput(path), expanded)
                                 : ReadRegularFile(path, maxBytes, expanded);
  if (failure) return *failure;
  return expanded.Finish();
}

}  // namespace files
