/*
 * Peeks into a source and then reads it out, checking that the bytes looked at are given again,
 * once and in order. Pieces plays the inner source with known piece boundaries and an optional
 * failure at its end. PeekSource pulls from it until enough bytes are held or the end is met, and
 * Read then gives the held bytes before the rest.
 */
#include "files/peek_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Gives one piece a read, then the end or a failure.
class Pieces final : public files::ByteSource {
 public:
  Pieces(std::vector<std::string> pieces, bool fails) : pieces_(std::move(pieces)), fails_(fails) {}

  std::optional<files::SourceFailure> Read(std::string_view& piece) override {
    // An end met during a peek has to be remembered: asking the inner source again in a later Read
    // fails the test here.
    EXPECT_FALSE(ended_) << "read again after its end";
    if (next_ < pieces_.size()) {
      // The view points into pieces_, so it lasts as long as this object.
      piece = pieces_[next_++];
      return std::nullopt;
    }
    ended_ = true;
    piece = {};
    if (fails_) return files::SourceFailure{files::FileError{"x", "damaged"}, true};
    return std::nullopt;
  }

 private:
  std::vector<std::string> pieces_;
  bool fails_;
  std::size_t next_ = 0;
  bool ended_ = false;
};

// Everything the source gives after the peek, and its failure.
std::string ReadAll(files::PeekSource& source, std::optional<files::SourceFailure>& failure) {
  std::string bytes;
  for (;;) {
    std::string_view piece;
    failure = source.Read(piece);
    if (failure || piece.empty()) return bytes;
    bytes.append(piece);
  }
}

TEST(PeekSource, GivesEveryByteOnceWhateverWasLookedAt) {
  const std::vector<std::string> pieces = {">a\n", "MK", "V\n>b\n", "W\n"};
  const std::string whole = ">a\nMKV\n>b\nW\n";
  // Whole pieces are held: a peek of 4 needs more than ">a\n" and so takes "MK" too, giving 5
  // bytes. The text is 12 bytes, so a peek of 12 is met without seeing the end, while 13 needs one
  // more read and finds it.
  const struct {
    std::size_t peek;
    std::string seen;  // at least peek bytes, in whole pieces, unless the end comes first
    bool ended;
  } cases[] = {
      {0, "", false},       {1, ">a\n", false},           {3, ">a\n", false},
      {4, ">a\nMK", false}, {10, ">a\nMKV\n>b\n", false}, {12, whole, false},
      {13, whole, true},    {1000, whole, true},
  };
  for (const bool fails : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE("peek " + std::to_string(c.peek) + (fails ? ", failing" : ""));
      files::PeekSource source(std::make_unique<Pieces>(pieces, fails));
      EXPECT_EQ(source.Peek(c.peek), c.seen);
      EXPECT_EQ(source.ended(), c.ended);
      // A failure is known only once the peek has gone as far as the end; a shorter peek leaves it
      // for Read to report.
      EXPECT_EQ(source.failed(), c.ended && fails);
      std::optional<files::SourceFailure> failure;
      EXPECT_EQ(ReadAll(source, failure), whole);
      ASSERT_EQ(failure.has_value(), fails);
      if (fails) {
        EXPECT_EQ(failure->error.reason, "damaged");
      }
    }
  }
}

TEST(PeekSource, APeekAfterAPeekReadsOn) {
  files::PeekSource source(
      std::make_unique<Pieces>(std::vector<std::string>{"ab", "cd", "ef"}, false));
  EXPECT_EQ(source.Peek(1), "ab");
  // The "ab" already held counts towards the 3, so just one more piece is read.
  EXPECT_EQ(source.Peek(3), "abcd");
  std::optional<files::SourceFailure> failure;
  EXPECT_EQ(ReadAll(source, failure), "abcdef");
  EXPECT_FALSE(failure);
}

TEST(PeekSource, AnEmptySourceEndsAtOnce) {
  files::PeekSource source(std::make_unique<Pieces>(std::vector<std::string>{}, false));
  EXPECT_EQ(source.Peek(4), "");
  EXPECT_TRUE(source.ended());
  std::optional<files::SourceFailure> failure;
  EXPECT_EQ(ReadAll(source, failure), "");
  EXPECT_FALSE(failure);
}

}  // namespace
