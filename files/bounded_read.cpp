/*
 * Moves the pieces of a ByteSource into a ByteSink until an empty piece marks the end or either
 * side reports an error, with a regular file's size checked before its first byte is read.
 */
#include "files/bounded_read.h"

#include <memory>
#include <variant>

#include "files/byte_source.h"

namespace files {

FileError TooLargeError(const std::string& path, std::size_t maxBytes) {
  return FileError{path, "the file is larger than " + std::to_string(maxBytes) + " bytes"};
}

std::optional<FileError> BoundedBytes::Take(std::string_view piece) {
  // The subtraction cannot wrap while only Take adds to bytes: with a limit of 10 and 7 held, a
  // piece of 3 fits and one of 4 is refused whole.
  if (piece.size() > maxBytes_ - bytes.size()) return TooLargeError(path_, maxBytes_);
  bytes.append(piece);
  return std::nullopt;
}

std::optional<FileError> ReadToEnd(ByteSource& source, ByteSink& sink) {
  for (;;) {
    std::string_view piece;
    if (auto failure = source.Read(piece)) return failure->error;
    if (piece.empty()) return std::nullopt;
    if (auto failure = sink.Take(piece)) return failure;
  }
}

std::optional<FileError> ReadRegularFile(const std::string& path, std::size_t maxBytes,
                                         ByteSink& sink) {
  auto opened = DescriptorSource::Open(path, OpenPolicy::RegularFile);
  if (auto* error = std::get_if<FileError>(&opened)) return *error;
  DescriptorSource& file = *std::get<std::unique_ptr<DescriptorSource>>(opened);
  if (file.fileSize() > maxBytes) return TooLargeError(path, maxBytes);
  sink.Expect(static_cast<std::size_t>(file.fileSize()));
  return ReadToEnd(file, sink);
}

}  // namespace files
