/*
 * Gathers the table's bytes and sends them on in pieces of a mebibyte or more, the last one aside,
 * to a replacement file or to standard output. Finish must come last: it writes the remainder and
 * commits the file, and without it the bytes still pending are lost.
 */
#include "proteome/table_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <variant>

#include "proteome/input_error.h"

namespace proteome {

namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;

InputError Failure(const std::string& path, const files::FileError& error) {
  return InputError::Unwritable(path == "-" ? "standard output" : path, error.reason);
}

}  // namespace

TableOutput::TableOutput(const std::string& path) : path_(path) {
  if (path == "-") return;
  auto opened = files::FileReplacement::Open(path);
  if (auto* error = std::get_if<files::FileError>(&opened)) throw Failure(path, *error);
  file_.emplace(std::move(std::get<files::FileReplacement>(opened)));
}

void TableOutput::Add(std::string_view bytes) {
  pending_ += bytes;
  if (pending_.size() >= kPiece) Flush();
}

void TableOutput::Flush() {
  if (file_) {
    if (auto error = file_->Append(pending_)) throw Failure(path_, *error);
  } else {
    std::string_view rest = pending_;
    // write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is tried again.
    while (!rest.empty()) {
      const ssize_t written = ::write(1, rest.data(), rest.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        if (errno == EPIPE) throw ClosedStandardOutput(std::strerror(errno));
        throw Failure(path_, files::FileError{path_, std::strerror(errno)});
      }
      rest.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  pending_.clear();
}

void TableOutput::Finish() {
  Flush();
  if (file_) {
    if (auto error = file_->Commit()) throw Failure(path_, *error);
  }
}

}  // namespace proteome
