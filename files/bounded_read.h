#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/byte_source.h"
#include "files/file_error.h"

namespace files {

// "the file is larger than N bytes", for path.
FileError TooLargeError(const std::string& path, std::size_t maxBytes);

// Takes a file's bytes piece by piece as they are read; a refusal ends the
// read there.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Told the size of a regular file before its first piece.
  virtual void Expect(std::size_t /*size*/) {}
  virtual std::optional<FileError> Take(std::string_view piece) = 0;
};

// Keeps the bytes as they come, refusing more than maxBytes in all.
class BoundedBytes : public ByteSink {
 public:
  BoundedBytes(const std::string& path, std::size_t maxBytes) : path_(path), maxBytes_(maxBytes) {}
  void Expect(std::size_t size) override { bytes.reserve(size); }
  std::optional<FileError> Take(std::string_view piece) override;
  std::string bytes;

 private:
  const std::string& path_;
  std::size_t maxBytes_;
};

// Reads the source to its end into sink.
std::optional<FileError> ReadToEnd(ByteSource& source, ByteSink& sink);

// Reads the regular file at path, of at most maxBytes, into sink. What is not
// a regular file is refused as OpenPolicy::RegularFile refuses it, and a file
// larger than maxBytes at once.
std::optional<FileError> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                         ByteSink& sink);

}  // namespace files
