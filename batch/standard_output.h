#pragma once

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

namespace batch {

// A batch driver's standard output: bytes go to descriptor 1 and every failed
// write is kept, so a full disk, a closed stream or a reader that has gone
// (EPIPE, with SIGPIPE ignored by main) fails the command that wrote instead
// of passing unseen. Before that, closed standard descriptors
// (0, 1, 2) are reopened on /dev/null, so no file the program opens later
// takes their number and receives output meant for the stream; writes to an
// output that was closed still fail.
class StandardOutput {
 public:
  StandardOutput();
  std::ostream& stream() { return stream_; }

 private:
  class DescriptorBuffer : public std::streambuf {
   public:
    explicit DescriptorBuffer(int descriptor);
    ~DescriptorBuffer() override;
    // The system's text for the last failed write.
    std::string failure() const;

   protected:
    int_type overflow(int_type c) override;
    int sync() override;

   private:
    bool Drain();

    int descriptor_;
    int error_ = 0;
    bool closed_ = false;
    std::array<char, 4096> bytes_{};
  };

  DescriptorBuffer buffer_;
  std::ostream stream_;

  friend std::string WriteFailureReason(std::ostream& out);
};

// Why writes to out failed: the system's text for a StandardOutput, else
// "unknown error".
std::string WriteFailureReason(std::ostream& out);

}  // namespace batch
