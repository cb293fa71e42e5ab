#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "files/descriptor.h"
#include "files/file_error.h"

namespace files {

// Why a source could not give its next bytes.
struct SourceFailure {
  FileError error;
  // The data as a whole is bad (damaged gzip data), rather than a read at
  // some place in it: there is no line to name.
  bool ofWholeData = false;
};

// Bytes given piece by piece, from memory, a descriptor or another source.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next piece, valid until the next call; an empty piece at the end.
  // Once it has given the end or a failure, a source is not read again.
  virtual std::optional<SourceFailure> Read(std::string_view& piece) = 0;
};

// Bytes already in memory: one piece.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::optional<SourceFailure> Read(std::string_view& piece) override;

 private:
  std::string_view bytes_;
};

// How a name is opened for reading.
enum class OpenPolicy {
  // The window program's: only a regular file is opened. What is not one (a
  // folder, a FIFO, a device) is refused at once, without waiting for data:
  // it is looked at before it is opened, since opening a device may already
  // act on it.
  RegularFile,
  // aminomap-cli's: "-" is standard input, and pipes, FIFOs and process
  // substitution are read as they come; only a folder is refused.
  Stream,
};

// The name that stands for standard input where a policy reads it.
inline constexpr std::string_view kStandardInputName = "-";

// The bytes read from a descriptor, in pieces of 64 KiB.
class DescriptorSource final : public ByteSource {
 public:
  using Opened = std::variant<std::unique_ptr<DescriptorSource>, FileError>;

  // Standard input, which is read but stays open.
  static std::unique_ptr<DescriptorSource> StandardInput(const std::string& name);
  // The file path names, opened by policy.
  static Opened Open(const std::string& path, OpenPolicy policy);
  // The bytes [begin, end) of the file at path, opened as Stream opens it.
  static Opened OpenRange(const std::string& path, std::uint64_t begin, std::uint64_t end);

  std::optional<SourceFailure> Read(std::string_view& piece) override;
  // The size of a regular file when it was opened; 0 for other kinds.
  std::uint64_t fileSize() const { return fileSize_; }

 private:
  DescriptorSource(Descriptor owned, int fd, std::string path);

  Descriptor owned_;  // none for standard input
  int fd_;
  std::string path_;
  std::uint64_t left_ = std::numeric_limits<std::uint64_t>::max();  // bytes still to read
  std::uint64_t fileSize_ = 0;
  std::vector<char> buffer_;
};

}  // namespace files
