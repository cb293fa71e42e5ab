/*
 * Opens inputs as streams of lines and turns their failures into InputError. A whole input goes
 * from its descriptor through the expanding source to the line splitter, while a byte range goes
 * to the splitter directly. Failures while reading are kept by the splitter, so the wrapper class
 * looks for one after each read.
 */
#include "proteome/line_stream.h"

#include <iostream>
#include <memory>
#include <variant>

#include "files/byte_source.h"
#include "files/decompressing_source.h"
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

// What the data expands to is not limited as a whole: the lines' limit holds
// memory however far it expands.
std::unique_ptr<files::ByteSource> OpenBytes(const std::string& path) {
  auto file = Opened(files::DescriptorSource::Open(path, files::OpenPolicy::Stream));
  // The path is captured by copy because the warning can come while the source is being read,
  // after this function has returned.
  auto warn = [path](const std::string& warning) {
    std::cerr << "warning: " << ShownInput(path) << ": " << warning << std::endl;
  };
  return std::make_unique<files::DecompressingSource>(std::move(file), path, kUnlimited, warn);
}

files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            std::size_t maxLineLength) {
  return files::LineStream(OpenBytes(path), passOverByteOrderMark, 0, maxLineLength);
}

// A part of a file starts inside it: only a whole file can be compressed.
files::LineStream OpenLines(const std::string& path, bool passOverByteOrderMark,
                            const ByteRange& range, std::size_t maxLineLength) {
  return files::LineStream(Opened(files::DescriptorSource::OpenRange(path, range.begin, range.end)),
                           passOverByteOrderMark, range.linesBefore, maxLineLength);
}

// Does nothing while no failure is recorded. A line too long counts as a fault of the content and
// gets the limit's name, as in "REASON (max_residues)"; any other failure is reported as
// unreadable.
void ThrowOnFailure(const files::LineStream& lines, const std::string& path,
                    std::string_view limitName) {
  const auto& failure = lines.failure();
  if (!failure) return;
  if (!failure->lineTooLong)
    throw InputError::Unreadable(path, failure->line, failure->error.reason);
  const std::string named = limitName.empty() ? "" : " (" + std::string(limitName) + ")";
  throw InputError(path, failure->line, failure->error.reason + named);
}

bool LineStream::AtEnd() {
  const bool atEnd = lines_.AtEnd();
  ThrowOnFailure(lines_, path_, limitName_);
  return atEnd;
}

// The check comes before the result is returned, so false means that the text ended, not that
// reading broke off.
bool LineStream::Next(std::string& line) {
  const bool got = lines_.Next(line);
  ThrowOnFailure(lines_, path_, limitName_);
  return got;
}

}  // namespace proteome
