/*
 * Collects output in a fixed buffer and writes it to a descriptor, remembering the error of a
 * failed write so that it can be named later. A full buffer, a flush and destruction all go
 * through Drain, which empties the buffer whether or not the write succeeds.
 */
#include "batch/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace batch {

namespace {

// Only EBADF means closed; another fcntl error still counts as open.
bool IsOpen(int descriptor) { return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF; }

// open gives the lowest free number, so each closed one is taken in turn.
void ReserveClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (IsOpen(descriptor)) continue;
    const int reserved = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (reserved != descriptor && reserved >= 0) close(reserved);
  }
}

}  // namespace

StandardOutput::DescriptorBuffer::DescriptorBuffer(int descriptor)
    : descriptor_(descriptor), closed_(!IsOpen(descriptor)) {
  setp(bytes_.data(), bytes_.data() + bytes_.size());
}

StandardOutput::DescriptorBuffer::~DescriptorBuffer() { Drain(); }

std::string StandardOutput::DescriptorBuffer::failure() const {
  return error_ != 0 ? std::strerror(error_) : "unknown error";
}

bool StandardOutput::DescriptorBuffer::Drain() {
  const char* next = pbase();
  const char* const end = pptr();
  setp(bytes_.data(), bytes_.data() + bytes_.size());  // what fails is dropped, not retried
  if (next == end) return true;
  if (closed_) {
    error_ = EBADF;
    return false;
  }
  // write may take fewer bytes than asked, so the loop goes on from the first unwritten one; an
  // interrupted call is repeated.
  while (next < end) {
    const ssize_t written = write(descriptor_, next, static_cast<std::size_t>(end - next));
    if (written < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    next += written;
  }
  return true;
}

StandardOutput::DescriptorBuffer::int_type StandardOutput::DescriptorBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  // Called with eof, there is no character to store, and not_eof reports success. Otherwise the
  // drained buffer has room for c.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int StandardOutput::DescriptorBuffer::sync() { return Drain() ? 0 : -1; }

// The order matters: buffer_ notes whether descriptor 1 is closed before the body reopens it on
// /dev/null, where writes would succeed and hide the loss.
StandardOutput::StandardOutput() : buffer_(STDOUT_FILENO), stream_(&buffer_) {
  ReserveClosedStandardDescriptors();
}

std::string WriteFailureReason(std::ostream& out) {
  // A stream with another kind of buffer gives a null pointer here and the general text.
  if (const auto* buffer = dynamic_cast<const StandardOutput::DescriptorBuffer*>(out.rdbuf()))
    return buffer->failure();
  return "unknown error";
}

}  // namespace batch
