#include "proteome/line_stream.h"

#include <memory>
#include <variant>

#include "files/byte_source.h"
#include "files/gzip_source.h"
#include "proteome/input_error.h"

namespace proteome {

namespace {

constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

std::unique_ptr<files::DescriptorSource> Opened(files::DescriptorSource::Opened opened) {
  if (auto* error = std::get_if<files::FileError>(&opened))
    throw InputError::Unreadable(error->path, 0, error->reason);
  return std::move(std::get<std::unique_ptr<files::DescriptorSource>>(opened));
}

}  // namespace

std::unique_ptr<files::ByteSource> OpenBytes(const std::string& path) {
  auto file = Opened(files::DescriptorSource::Open(path, files::OpenPolicy::Stream));
  return std::make_unique<files::GzipSource>(std::move(file), path, kUnlimited);
}

files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark) {
  return files::LineStream(OpenBytes(path), passOverByteOrderMark);
}

// A part of a file starts inside it: only a whole file can be gzip data.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            const ByteRange& range) {
  return files::LineStream(Opened(files::DescriptorSource::OpenRange(path, range.begin, range.end)),
                           passOverByteOrderMark, range.linesBefore);
}

void ThrowOnFailure(const files::LineStream& lines, const std::string& path) {
  if (const auto& failure = lines.failure())
    throw InputError::Unreadable(path, failure->line, failure->error.reason);
}

bool LineStream::AtEnd() {
  const bool atEnd = lines_.AtEnd();
  ThrowOnFailure(lines_, path_);
  return atEnd;
}

bool LineStream::Next(std::string& line) {
  const bool got = lines_.Next(line);
  ThrowOnFailure(lines_, path_);
  return got;
}

}  // namespace proteome
