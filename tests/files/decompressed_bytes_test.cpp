/*
 * Feeds plain, compressed and damaged bytes to the decompressing reader, from files in a scratch
 * folder and from a pipe put in place of standard input, and compares the text or the refusal that
 * comes back. The path "-" selects standard input. The size limit applies to the expanded bytes,
 * and the pipe shows how much input was taken before a refusal. The expander is also driven
 * directly, piece by piece.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <variant>

#include "files/decompressed_bytes.h"
#include "files/gzip_expander.h"
#include "support/gzip_bytes.h"
#include "support/scratch_folder.h"

namespace {

using test_support::GzipBytes;
using test_support::ScratchFolder;

// Residues at random: deflate shrinks them to about a quarter, no more, so
// their gzip data is long and expands steadily.
std::string RandomResidues(std::size_t size) {
  std::string bytes(size, '\0');
  // A fixed start gives the same bytes on each run. The unsigned arithmetic wraps at 32 bits.
  std::uint32_t state = 12345;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    // The top two bits give 0 to 3. The low bits of such a generator repeat after short periods
    // and would compress too well.
    c = "ACGT"[state >> 30];
  }
  return bytes;
}

std::string Read(const std::string& path, std::size_t limit) {
  auto read = files::ReadDecompressedBytes(path, limit);
  // Both outcomes become one string, so a table can compare either, and the prefix marks a
  // failure.
  if (const auto* error = std::get_if<files::FileError>(&read)) return "refused: " + error->reason;
  return std::get<std::string>(read);
}

const std::string kFasta = ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha\nVLSPADKTNVKAAWGKVGAH\n";

TEST(ReadDecompressedBytesTest, GzipDataIsExpandedWhateverItsNamePlainBytesStayAsTheyAre) {
  ScratchFolder folder;
  const std::string gzip = GzipBytes(kFasta);
  // Two gzip members in a row expand to their contents joined. The last two cases begin like gzip
  // data without having its full two-byte mark, so they stay plain. The explicit length keeps the
  // zero byte that would otherwise end the literal.
  const struct {
    std::string name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"plain.fasta", kFasta, kFasta},
      {"packed.fasta.gz", gzip, kFasta},
      {"packed.fasta", gzip, kFasta},  // the bytes decide, not the name
      {"named.gz", kFasta, kFasta},
      {"two.gz", gzip + GzipBytes(">second\nACDE\n"), kFasta + ">second\nACDE\n"},
      {"empty-member.gz", GzipBytes(""), ""},
      {"empty", "", ""},
      {"one-byte", "\x1f", "\x1f"},
      {"binary", std::string("\x1f\x00\x8b", 3), std::string("\x1f\x00\x8b", 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(folder.Write(c.name, c.bytes), 1000), c.expected);
  }
}

TEST(ReadDecompressedBytesTest, DamagedGzipDataIsRefusedWithTheReason) {
  ScratchFolder folder;
  const std::string gzip = GzipBytes(kFasta);
  std::string badCheck = gzip;
  // A member ends with eight bytes, four of CRC-32 and then four of length, so the offsets 8 and 4
  // from the end hit the first byte of each.
  badCheck[gzip.size() - 8] ^= 0x01;  // the CRC-32 of the trailer
  std::string badLength = gzip;
  badLength[gzip.size() - 4] ^= 0x01;
  std::string badBlock = gzip;
  // The header takes ten bytes here, so byte 10 starts the first block. The lowest bit of 7 marks
  // it as final, the next two give type 3.
  badBlock[10] = static_cast<char>(0x07);  // a final block of the reserved type
  const struct {
    std::string name;
    std::string bytes;
    std::string reason;
  } cases[] = {
      {"half.gz", gzip.substr(0, gzip.size() / 2), "the gzip data is cut short"},
      {"no-trailer.gz", gzip.substr(0, gzip.size() - 3), "the gzip data is cut short"},
      {"magic-only.gz", "\x1f\x8b", "the gzip data is cut short"},
      {"check.gz", badCheck, "the gzip data is damaged (incorrect data check)"},
      {"length.gz", badLength, "the gzip data is damaged (incorrect length check)"},
      {"block.gz", badBlock, "the gzip data is damaged (invalid block type)"},
      {"trailing.gz", gzip + "\n", "the gzip data is followed by bytes that are not gzip data"},
      {"trailing2.gz", gzip + "PK", "the gzip data is followed by bytes that are not gzip data"},
      {"big.gz", GzipBytes(std::string(1001, 'A')),
       "the file is larger than 1000 bytes when decompressed"},
      {"big-plain", std::string(1001, 'A'), "the file is larger than 1000 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(folder.Write(c.name, c.bytes), 1000), "refused: " + c.reason);
  }
  // Exactly at the limit is still taken.
  EXPECT_EQ(Read(folder.Write("full.gz", GzipBytes(std::string(1000, 'A'))), 1000),
            std::string(1000, 'A'));
}

// Standard input as a pipe fed by a thread; the test's own standard input
// comes back when it ends.
class StandardInputPipe {
 public:
  // The duplicate keeps the real standard input open while the pipe takes its descriptor.
  explicit StandardInputPipe(std::string bytes) : saved_(::dup(STDIN_FILENO)) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    ::dup2(ends[0], STDIN_FILENO);
    ::close(ends[0]);
    // A pipe holds a limited amount, so writing a long text on the test's own thread would block
    // before the reader starts. Closing the write end when done is what gives the reader its end
    // of file.
    writer_ = std::thread([fd = ends[1], bytes = std::move(bytes)] {
      std::size_t sent = 0;
      while (sent < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        const ssize_t wrote = ::write(fd, bytes.data() + sent, bytes.size() - sent);
        if (wrote <= 0) break;
        sent += static_cast<std::size_t>(wrote);
      }
      ::close(fd);
    });
  }
  ~StandardInputPipe() {
    // Draining comes first: a writer waiting on a full pipe could not be joined, and destroying a
    // thread that is still joinable ends the program.
    Rest();
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }
  // Reads what the reader under test left in the pipe, to its end.
  std::size_t Rest() {
    std::size_t rest = 0;
    char buffer[1 << 16];
    for (ssize_t got; (got = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;)
      rest += static_cast<std::size_t>(got);
    // The test may call this before the destructor does. The second call finds the end of the pipe
    // at once and must not join again.
    if (writer_.joinable()) writer_.join();
    return rest;
  }

 private:
  int saved_;
  std::thread writer_;
};

TEST(ReadDecompressedBytesTest, StandardInputIsReadPlainOrExpanded) {
  {
    // Each block ends the pipe and restores standard input before the next one starts.
    StandardInputPipe input(kFasta);
    EXPECT_EQ(Read("-", 1000), kFasta);
  }
  {
    StandardInputPipe input(GzipBytes(kFasta));
    EXPECT_EQ(Read("-", 1000), kFasta);
  }
  {
    StandardInputPipe input(GzipBytes(kFasta).substr(0, 20));
    EXPECT_EQ(Read("-", 1000), "refused: the gzip data is cut short");
  }
}

TEST(ReadDecompressedBytesTest, ExpansionPastTheLimitStopsTheReadThere) {
  const std::string gzip = GzipBytes(RandomResidues(std::size_t{4} << 20));
  // Four letters at random carry two bits each, so 4 MiB of them cannot shrink much below 1 MiB.
  ASSERT_GT(gzip.size(), std::size_t{1} << 20);
  StandardInputPipe input(gzip);
  EXPECT_EQ(Read("-", 100000), "refused: the file is larger than 100000 bytes when decompressed");
  // The reader stopped after its first pieces: nearly all is still unread.
  EXPECT_GT(input.Rest(), gzip.size() / 2);
}

TEST(GzipExpanderTest, FedByteByByteGivesWhatTheWholeGives) {
  const std::string twoMembers = GzipBytes(kFasta) + GzipBytes("tail");
  files::GzipExpander expander(1000);
  std::string out;
  // Single bytes split the header, the trailer and the border between the members across calls, so
  // the expander must carry its state from one call to the next.
  for (const char c : twoMembers)
    ASSERT_EQ(expander.Feed(std::string_view(&c, 1), out), std::nullopt);
  EXPECT_EQ(expander.Finish(), std::nullopt);
  EXPECT_EQ(out, kFasta + "tail");
}

}  // namespace
