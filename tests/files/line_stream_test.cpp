/*
 * Reads text through stacked byte sources and checks the lines, offsets, line numbers and failures
 * that come out. At the bottom is memory, a pipe or a range of a file; a DecompressingSource may
 * stand on it; a LineStream on top pulls bytes as Next is called. Next gives false both at the end
 * and on a failure, so the tests look at failure() after their loops. FedPipe decides where one
 * read ends and the next begins, which brings line ends, marks and magic bytes that are split
 * between reads under test.
 */
#include "files/line_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "files/byte_source.h"
#include "files/decompressing_source.h"
#include "files/text_lines.h"
#include "support/compressed_bytes.h"
#include "support/gzip_bytes.h"
#include "support/scratch_folder.h"

namespace {

using test_support::GzipBytes;
using test_support::ScratchFolder;

// Minus one wraps to the largest size_t, a limit that no test text reaches.
constexpr std::size_t kUnlimited = static_cast<std::size_t>(-1);

// Takes the source out of the result of an open, or records a test failure and gives null. It uses
// ADD_FAILURE because the ASSERT macros return without a value and so cannot stand in a function
// that returns one.
std::unique_ptr<files::DescriptorSource> Opened(files::DescriptorSource::Opened opened) {
  if (auto* error = std::get_if<files::FileError>(&opened)) {
    ADD_FAILURE() << error->reason;
    return nullptr;
  }
  return std::move(std::get<std::unique_ptr<files::DescriptorSource>>(opened));
}

// A pipe read as aminomap-cli reads process substitution (its /dev/fd name,
// opened by the stream policy), with each piece written into it just before
// the next read: every read gives exactly one piece.
class FedPipe : public files::ByteSource {
 public:
  // The order matters. The /dev/fd name exists only while ends[0] is open, so the reader is opened
  // by that name first and ends[0] closed after. The write end is still open meanwhile, so opening
  // to read does not wait for a writer.
  explicit FedPipe(std::vector<std::string> pieces) : pieces_(std::move(pieces)) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    reader_ = Opened(files::DescriptorSource::Open("/dev/fd/" + std::to_string(ends[0]),
                                                   files::OpenPolicy::Stream));
    ::close(ends[0]);
    writer_ = files::Descriptor(ends[1]);
  }

  // Writing and reading happen on one thread, so a piece must fit in the pipe's buffer: a larger
  // one would block in write with nobody reading.
  std::optional<files::SourceFailure> Read(std::string_view& piece) override {
    if (next_ < pieces_.size()) {
      const std::string& bytes = pieces_[next_++];
      EXPECT_EQ(::write(writer_.get(), bytes.data(), bytes.size()),
                static_cast<ssize_t>(bytes.size()));
    } else if (writer_) {
      // This is the pipe's only write end, and closing it is what lets the read report the end.
      // Left open, the read after the last piece would wait forever.
      writer_.Close();
    }
    return reader_->Read(piece);
  }

 private:
  std::vector<std::string> pieces_;
  // Index of the next piece to write; once it reaches the size, the following read closes the
  // pipe.
  std::size_t next_ = 0;
  files::Descriptor writer_;
  std::unique_ptr<files::DescriptorSource> reader_;
};

// The bytes cut at the given places (those inside them).
std::vector<std::string> Pieces(const std::string& bytes, const std::vector<std::size_t>& cuts) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    // Cuts that would make an empty piece are skipped: writing no bytes leaves the pipe empty and
    // the read would hang. This also lets callers pass fixed cuts such as {1, 5} for data of
    // whatever length. "a\nbc\n" cut at {1} gives "a" and "\nbc\n".
    if (cut <= from || cut >= bytes.size()) continue;
    pieces.push_back(bytes.substr(from, cut - from));
    from = cut;
  }
  // Empty input gives no pieces at all, so FedPipe goes straight to its end.
  if (from < bytes.size()) pieces.push_back(bytes.substr(from));
  return pieces;
}

struct Lines {
  std::vector<std::string> lines;
  std::vector<std::uint64_t> starts;  // each line's offset
  std::uint64_t end = 0;              // where the text ended
  std::string rejoined;               // the lines again with the ends each had
  bool operator==(const Lines&) const = default;
};

// Reads the source to its end. The offset, line end and number belong to the line just read, so
// they are taken before Next is called again.
Lines AllLines(std::unique_ptr<files::ByteSource> source, bool passOverMark) {
  files::LineStream stream(std::move(source), passOverMark);
  Lines read;
  std::string line;
  while (stream.Next(line)) {
    read.lines.push_back(line);
    read.starts.push_back(stream.lineOffset());
    read.rejoined += line + std::string(stream.lineEnd());
    EXPECT_EQ(stream.lineNumber(), read.lines.size());
  }
  // Tells a true end from a failure, as the loop stops the same way for both.
  EXPECT_FALSE(stream.failure().has_value());
  read.end = stream.offset();
  return read;
}

TEST(LineStreamTest, EveryLineEndReadsTheSameFromMemoryAPipeAndCompressedData) {
  using Texts = std::vector<std::string>;
  // The UTF-8 byte order mark, three bytes long.
  const std::string mark = "\xEF\xBB\xBF";
  // Each case is read seven ways: from memory, from a pipe, as plain bytes through the
  // decompressing adapter, and packed by each of four codecs. CR LF is one line end, while a lone
  // CR or a lone LF is one by itself, so "a\r\r\nb" has an empty line in the middle. A CR that
  // closes a piece can be judged only once the next byte is known.
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::size_t> cuts;  // where the pipe's pieces end
    bool passOverMark;
    Texts lines;
    // Offsets count from the start of the bytes, mark included, so a first line after a mark
    // starts at 3.
    std::vector<std::uint64_t> starts;
    // Byte 26 is not counted: "a\nb\x1a\nc\n" ends at 3, the offset of that byte, and what follows
    // it is never given.
    std::uint64_t end;
  } cases[] = {
      {"LF", "a\nbc\n", {1}, false, {"a", "bc"}, {0, 2}, 5},
      {"CR LF across pieces", "a\r\nb\r\n", {2}, false, {"a", "b"}, {0, 3}, 6},
      {"CR then a line in the next piece", "a\rb\r", {2}, false, {"a", "b"}, {0, 2}, 4},
      {"CR CR LF", "a\r\r\nb", {2, 3}, false, {"a", "", "b"}, {0, 2, 4}, 5},
      {"LF CR", "a\n\rb", {2}, false, {"a", "", "b"}, {0, 2, 3}, 4},
      {"CR at the very end", "a\r", {1}, false, {"a"}, {0}, 2},
      {"no line end at the end", "ab\r\ncd", {4}, false, {"ab", "cd"}, {0, 4}, 6},
      {"empty", "", {}, false, {}, {}, 0},
      {"one empty line", "\r\n", {1}, false, {""}, {0}, 2},
      {"byte 26 ends the text", "a\nb\x1a\nc\n", {3}, false, {"a", "b"}, {0, 2}, 3},
      {"byte 26 after a CR in the next piece", "a\r\x1a\nb", {2}, false, {"a"}, {0}, 2},
      {"byte 26 first",
       "\x1a"
       "a\n",
       {},
       false,
       {},
       {},
       0},
      {"a zero byte is text",
       std::string("a\0b\n", 4),
       {2},
       false,
       {std::string("a\0b", 3)},
       {0},
       4},
      {"long line over pieces",
       std::string(50000, 'A') + "\n",
       {20000, 40000},
       false,
       {std::string(50000, 'A')},
       {0},
       50001},
      {"mark in one piece", mark + ">a\n", {}, true, {">a"}, {3}, 6},
      {"mark in three pieces", mark + ">a\n", {1, 2}, true, {">a"}, {3}, 6},
      {"mark then the first line in the next piece", mark + ">a\n", {3}, true, {">a"}, {3}, 6},
      {"mark alone", mark, {1, 2}, true, {}, {}, 3},
      {"half a mark is text", "\xEF\xBB>a\n", {1}, true, {"\xEF\xBB>a"}, {0}, 5},
      {"mark then byte 26",
       mark + "\x1a"
              "a",
       {2},
       true,
       {},
       {},
       3},
      {"a mark kept where it is not passed over", mark + "a\n", {1}, false, {mark + "a"}, {0}, 5},
      {"a second mark is text", mark + mark + "a", {}, true, {mark + "a"}, {3}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every byte of the text is in a line or in a line's end.
    const std::size_t first = c.passOverMark && c.bytes.starts_with(mark) ? mark.size() : 0;
    // With a mark passed over, ">a\n" after it has first 3 and end 6, so the rejoined text is
    // those three bytes. A line end lost, doubled or changed would show here even if the lines
    // were right.
    const Lines expected{c.lines, c.starts, c.end, c.bytes.substr(first, c.end - first)};
    EXPECT_EQ(AllLines(std::make_unique<files::MemorySource>(c.bytes), c.passOverMark), expected);
    EXPECT_EQ(AllLines(std::make_unique<FedPipe>(Pieces(c.bytes, c.cuts)), c.passOverMark),
              expected);
    // Plain bytes pass through the decompressing adapter as they are, even when the
    // first read gives one byte.
    EXPECT_EQ(AllLines(std::make_unique<files::DecompressingSource>(
                           std::make_unique<FedPipe>(Pieces(c.bytes, {1})), "p", kUnlimited),
                       c.passOverMark),
              expected);
    // Compressed data gives the lines of what it expands to; offsets are in
    // that. The magic bytes come over pieces.
    for (const auto pack :
         {GzipBytes, test_support::ZstdBytes, test_support::XzBytes, test_support::Bzip2Bytes}) {
      // Packed empty text is still some bytes long, so the "empty" case also covers compressed
      // data that expands to nothing.
      EXPECT_EQ(
          AllLines(std::make_unique<files::DecompressingSource>(
                       std::make_unique<FedPipe>(Pieces(pack(c.bytes), {1, 5})), "p", kUnlimited),
                   c.passOverMark),
          expected);
    }
  }
}

TEST(LineStreamTest, TheMemoryReaderIsTheSameReader) {
  files::LineReader reader("a\r\nb\x1a\nc");
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_FALSE(reader.AtEnd());
  EXPECT_EQ(reader.ReadLine(), "b");
  // "\nc" is still unread, but byte 26 has ended the text.
  EXPECT_TRUE(reader.AtEnd());
}

TEST(LineStreamTest, LinesAreNumberedOnFromTheLinesBefore) {
  // The last argument is the number of lines that came before this text: after 41, the first line
  // is 42.
  files::LineStream stream(std::make_unique<files::MemorySource>("x\ny\n"), false, 41);
  std::string line;
  ASSERT_TRUE(stream.Next(line));
  EXPECT_EQ(stream.lineNumber(), 42u);
  ASSERT_TRUE(stream.Next(line));
  EXPECT_EQ(stream.lineNumber(), 43u);
  EXPECT_FALSE(stream.Next(line));
}

TEST(LineStreamTest, DamagedCompressedDataStopsTheLinesWithItsReason) {
  const std::string gzip = GzipBytes("a\nb\n");
  const std::string zstd = test_support::ZstdBytes("a\nb\n");
  const std::string xz = test_support::XzBytes("a\nb\n");
  const std::string bzip2 = test_support::Bzip2Bytes("a\nb\n");
  std::string flipped = zstd;
  // Changes one byte and keeps the length, so the failure comes from what the data says and not
  // from its being short.
  flipped[flipped.size() - 5] ^= 0x55;
  // Three bytes off the end must read as cut short for each codec, while bytes added after the end
  // are named as such for gzip and bzip2 and reported in the library's own words for zstd and xz.
  // Zeros after gzip data are passed over only if nothing else follows them; the "x" makes it a
  // failure.
  const struct {
    std::string bytes;
    std::string reason;
  } cases[] = {
      {gzip.substr(0, gzip.size() - 3), "the gzip data is cut short"},
      {gzip + "xy", "the gzip data is followed by bytes that are not gzip data"},
      {gzip + std::string(4, '\0') + "x",
       "the gzip data is followed by bytes that are not gzip data"},
      {zstd.substr(0, zstd.size() - 3), "the zstd data is cut short"},
      {zstd + "xyzw", "the zstd data is damaged (Unknown frame descriptor)"},
      {flipped, "the zstd data is damaged (Data corruption detected)"},
      {xz.substr(0, xz.size() - 3), "the xz data is cut short"},
      {xz + "not xz data at all", "the xz data is damaged (invalid data)"},
      {bzip2.substr(0, bzip2.size() - 3), "the bzip2 data is cut short"},
      {bzip2 + "xy", "the bzip2 data is followed by bytes that are not bzip2 data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    files::LineStream stream(std::make_unique<files::DecompressingSource>(
        std::make_unique<files::MemorySource>(c.bytes), "in.gz", kUnlimited));
    std::string line;
    // Lines may still come before the damage is met, so the stream is read out before its failure
    // is looked at.
    while (stream.Next(line)) {
    }
    ASSERT_TRUE(stream.failure().has_value()) << c.reason;
    // The path is the name given to the adapter, whichever codec the bytes turn out to be.
    EXPECT_EQ(stream.failure()->error.path, "in.gz");
    EXPECT_EQ(stream.failure()->error.reason, c.reason);
    EXPECT_EQ(stream.failure()->line, 0u);  // no line to name: the data as a whole is bad
  }
}

// What each of the inputs expands to, zero bytes after gzip data passed over
// with a warning; the warnings given.
struct Expanded {
  std::vector<std::string> lines;
  std::vector<std::string> warnings;
  bool operator==(const Expanded&) const = default;
};

Expanded ExpandedLines(const std::string& bytes) {
  // Declared before the stream because the warning callback writes into it, so it has to outlive
  // the stream.
  Expanded expanded;
  files::LineStream stream(std::make_unique<files::DecompressingSource>(
      std::make_unique<FedPipe>(Pieces(bytes, {3, 40})), "p", kUnlimited,
      [&expanded](const std::string& warning) { expanded.warnings.push_back(warning); }));
  std::string line;
  while (stream.Next(line)) expanded.lines.push_back(line);
  // The reason is read only if the check fails, which is when there is a failure to read it from.
  EXPECT_FALSE(stream.failure().has_value()) << stream.failure()->error.reason;
  return expanded;
}

TEST(DecompressingSourceTest, AppendedDataExpandsWholeAndZerosAfterGzipWarn) {
  using Texts = std::vector<std::string>;
  const Texts ab{"a", "b"};
  // A reader that stopped after the first member, frame or stream would lose "b". Zeros between xz
  // streams are padding the format allows, so they give no warning; 600 zeros after gzip give one
  // warning, not one for each piece. "BZh91AY" agrees with a bzip2 header and the start of its
  // block mark, then breaks off, so looking at the first four bytes alone would take it for
  // compressed data.
  const struct {
    const char* what;
    std::string bytes;
    Expanded expected;
  } cases[] = {
      {"gzip members", GzipBytes("a\n") + GzipBytes("b\n"), {ab, {}}},
      {"zstd frames", test_support::ZstdBytes("a\n") + test_support::ZstdBytes("b\n"), {ab, {}}},
      {"xz streams with padding between",
       test_support::XzBytes("a\n") + std::string(4, '\0') + test_support::XzBytes("b\n"),
       {ab, {}}},
      {"bzip2 streams",
       test_support::Bzip2Bytes("a\n") + test_support::Bzip2Bytes("b\n"),
       {ab, {}}},
      {"gzip then zero bytes over pieces",
       GzipBytes("a\nb\n") + std::string(600, '\0'),
       {ab, {"trailing zero bytes ignored"}}},
      {"gzip, zeros cut into pieces",
       GzipBytes("a\n") + GzipBytes("b\n") + std::string(1, '\0'),
       {ab, {"trailing zero bytes ignored"}}},
      // The frame's end comes with an output buffer (64 KiB) just full.
      {"a zstd frame of exactly 64 KiB",
       test_support::ZstdBytes(std::string(65535, 'A') + "\n") + test_support::ZstdBytes("b\n"),
       {{std::string(65535, 'A'), "b"}, {}}},
      // Text that begins as a bzip2 stream's name does is text.
      {"text starting BZh9", "BZh91AY\nb\n", {{"BZh91AY", "b"}, {}}},
      {"a single byte", "a", {{"a"}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ExpandedLines(c.bytes), c.expected);
  }
}

TEST(DecompressingSourceTest, WhatAnyCodecExpandsToIsHeldToTheLimit) {
  const std::string text(1000, 'A');
  for (const auto pack :
       {GzipBytes, test_support::ZstdBytes, test_support::XzBytes, test_support::Bzip2Bytes}) {
    const std::string packed = pack(text);
    // One byte under the text's size and exactly its size: the limit itself is allowed.
    for (const std::size_t limit : {std::size_t{999}, std::size_t{1000}}) {
      files::DecompressingSource source(std::make_unique<files::MemorySource>(packed), "p", limit);
      std::string all;
      std::optional<files::SourceFailure> failure;
      // The failure is tested first, since the piece counts only when there is none; an empty
      // piece without a failure is the end.
      for (std::string_view piece; !(failure = source.Read(piece)) && !piece.empty();)
        all.append(piece);
      if (limit < text.size()) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->error.reason, "the file is larger than 999 bytes when decompressed");
        // Bytes given before the refusal stay within the limit too, so a caller never holds more
        // than it allowed.
        EXPECT_LE(all.size(), limit);
      } else {
        EXPECT_FALSE(failure.has_value());
        EXPECT_EQ(all, text);
      }
    }
  }
}

// A line is held to the longest line as it is read, however the pieces fall:
// the stream ends at it with the line's number, and what it gives of the
// line is no longer than the limit.
TEST(LineStreamTest, ALineLongerThanTheLimitEndsTheLinesThere) {
  using Texts = std::vector<std::string>;
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::size_t> cuts;
    std::size_t linesBefore;
    // Line ends do not count towards the length: "abcd\r\n" is just at the limit of 4. For
    // "cdefghij" Next still gives "cdef" as if it were a line, and "k" after it never comes, so a
    // caller has to check failure() before it relies on the last line.
    Texts lines;  // the lines Next gives, the refused one's start last
    std::optional<std::size_t> refusedLine;
  } cases[] = {
      {"lines at the limit", "abcd\r\nefgh", {2, 5}, 0, {"abcd", "efgh"}, std::nullopt},
      {"a line one byte over", "abcde\n", {}, 0, {"abcd"}, 1},
      {"over the limit across pieces", "ab\ncdefghij\nk\n", {4, 5, 6}, 0, {"ab", "cdef"}, 2},
      {"the last line, without its end", "ab\nabcdefgh", {9}, 0, {"ab", "abcd"}, 2},
      {"numbered on from the lines before", "abcdefgh", {}, 6, {"abcd"}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    files::LineStream stream(std::make_unique<FedPipe>(Pieces(c.bytes, c.cuts)), false,
                             c.linesBefore, 4);
    Texts lines;
    std::string line;
    while (stream.Next(line)) lines.push_back(line);
    EXPECT_EQ(lines, c.lines);
    ASSERT_EQ(stream.failure().has_value(), c.refusedLine.has_value());
    // The checks below read the failure, which is there only for a refused line.
    if (!c.refusedLine) continue;
    EXPECT_TRUE(stream.failure()->lineTooLong);
    EXPECT_EQ(stream.failure()->line, *c.refusedLine);
    EXPECT_EQ(stream.failure()->error.reason,
              "line " + std::to_string(*c.refusedLine) + " is longer than 4 bytes");
    // A refused line ends the stream for good, even with bytes left in the source.
    EXPECT_TRUE(stream.AtEnd());
  }
}

TEST(LineStreamTest, ARangeOfAFileIsReadAsIfItWereTheWholeFile) {
  const ScratchFolder folder;
  const std::string path = folder.Write("in.txt", "skip\nab\ncd\nrest\n");
  // The range runs from 5, after "skip\n", up to but not including 11, after "ab\ncd\n". The 1
  // stands for the skipped line, so "ab" is numbered 2.
  files::LineStream stream(Opened(files::DescriptorSource::OpenRange(path, 5, 11)), false, 1);
  std::string line;
  ASSERT_TRUE(stream.Next(line));
  EXPECT_EQ(line, "ab");
  EXPECT_EQ(stream.lineNumber(), 2u);
  ASSERT_TRUE(stream.Next(line));
  EXPECT_EQ(line, "cd");
  EXPECT_FALSE(stream.Next(line));
  // Counted from the start of the range, not of the file, where it would be 11.
  EXPECT_EQ(stream.offset(), 6u);
}

// Turns an open into a text to compare: the reason it failed, or "opened". A source that did open
// is dropped on return.
std::string Refusal(const std::string& path, files::OpenPolicy policy) {
  auto opened = files::DescriptorSource::Open(path, policy);
  if (const auto* error = std::get_if<files::FileError>(&opened)) return error->reason;
  return "opened";
}

// The window program reads regular files only and refuses anything else at
// once; aminomap-cli reads FIFOs, which process substitution gives, as they come.
TEST(OpenPolicyTest, AFifoIsRefusedAtOnceForTheWindowAndReadAsAStreamForTheTool) {
  const ScratchFolder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Nobody writes: opening it to read would wait forever.
  EXPECT_EQ(Refusal(fifo, files::OpenPolicy::RegularFile), "not a regular file");

  // Opening a FIFO waits until the other side opens too, so the writer needs a thread of its own.
  // It closes the file as it finishes, which gives the stream its end.
  std::thread writer([&] {
    std::ofstream out(fifo, std::ios::binary);
    out << "a\r\nb";
  });
  files::LineStream stream(Opened(files::DescriptorSource::Open(fifo, files::OpenPolicy::Stream)));
  std::string line;
  std::vector<std::string> lines;
  while (stream.Next(line)) lines.push_back(line);
  // Joined before the thread object goes out of scope, as destroying one that can still be joined
  // ends the program.
  writer.join();
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b"}));
}

TEST(OpenPolicyTest, FoldersAndMissingFilesAreRefusedByBothWithTheSystemsReason) {
  const ScratchFolder folder;
  const std::string missing = (folder.path() / "missing").string();
  for (const auto policy : {files::OpenPolicy::RegularFile, files::OpenPolicy::Stream}) {
    // The system lets a folder be opened for reading, so refusing one takes more than looking at
    // whether open worked.
    EXPECT_EQ(Refusal(folder.path().string(), policy), std::strerror(EISDIR));
    EXPECT_EQ(Refusal(missing, policy), std::strerror(ENOENT));
    EXPECT_EQ(Refusal(folder.Write("plain", "x"), policy), "opened");
  }
  // Only the stream policy takes "-" for standard input.
  EXPECT_EQ(Refusal("-", files::OpenPolicy::Stream), "opened");
  // Here "-" is an ordinary file name, so the test needs a working folder with no file called
  // that.
  EXPECT_EQ(Refusal("-", files::OpenPolicy::RegularFile), std::strerror(ENOENT));
}

}  // namespace
