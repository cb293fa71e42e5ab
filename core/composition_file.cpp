#include "core/composition_file.h"

#include <array>
#include <charconv>
#include <utility>
#include <vector>

#include "core/numeric.h"
#include "files/text_lines.h"
#include "text/shown_text.h"

namespace core {

namespace {

// Walks the bytes as free-format numbers and lines, counting lines for
// messages. A byte 26 ends the text; a line ends at CR, CR LF or LF.
class TokenReader {
 public:
  // A byte-order mark could only stand before the first number, which it
  // would spoil.
  explicit TokenReader(std::string_view bytes)
      : bytes_(files::WithoutByteOrderMark(bytes.substr(0, bytes.find('\x1a')))) {}

  // The next run of characters above 32, after skipping those of 32 or less;
  // empty at the end of the text. line() is then the token's line.
  std::string_view NextToken() {
    while (position_ < bytes_.size() && IsBlank(bytes_[position_])) Step();
    const std::size_t start = position_;
    while (position_ < bytes_.size() && !IsBlank(bytes_[position_])) ++position_;
    return bytes_.substr(start, position_ - start);
  }

  // Up to count characters of the current line, stopping at its end.
  std::string_view TakeInLine(std::size_t count) {
    const std::size_t start = position_;
    while (position_ < bytes_.size() && position_ - start < count && !IsLineEnd(bytes_[position_]))
      ++position_;
    return bytes_.substr(start, position_ - start);
  }

  // Moves to the start of the next line.
  void SkipRestOfLine() {
    while (position_ < bytes_.size() && !IsLineEnd(bytes_[position_])) ++position_;
    if (position_ < bytes_.size()) Step();
    if (position_ < bytes_.size() && bytes_[position_ - 1] == '\r' && bytes_[position_] == '\n')
      Step();
  }

  bool AtEnd() const { return position_ >= bytes_.size(); }
  int line() const { return line_; }
  // At the end, the text's last line: the one its last line end closes.
  int lastLine() const {
    const bool closed = !bytes_.empty() && IsLineEnd(bytes_.back());
    return closed ? line_ - 1 : line_;
  }

 private:
  static bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
  static bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

  // Past one character; past a whole line end (CR LF counts once).
  void Step() {
    const char c = bytes_[position_++];
    if (c == '\n' || (c == '\r' && (position_ >= bytes_.size() || bytes_[position_] != '\n')))
      ++line_;
  }

  std::string_view bytes_;
  std::size_t position_ = 0;
  int line_ = 1;
};

// A token as a message quotes it: long ones are cut.
std::string Quoted(std::string_view token) {
  constexpr std::size_t kShown = 24;
  if (token.size() <= kShown) return "\"" + text::ShownName(token) + "\"";
  return "\"" + text::ShownName(token.substr(0, kShown)) + "...\"";
}

std::string OnLine(int line) { return " on line " + std::to_string(line); }

struct Entry {
  std::string name;
  std::array<Real6, kCompositionSize> composition{};
};

}  // namespace

std::optional<std::string> ReadCompositionFile(std::string_view bytes, DataSet& data,
                                               std::vector<ValueBeyondRange>* beyondRange) {
  std::vector<ValueBeyondRange> beyond;
  TokenReader reader(bytes);
  const std::string_view first = reader.NextToken();
  if (first.empty()) return "the file holds no number of entries";
  // A whole number with an optional sign.
  const std::string_view digits = first.front() == '+' ? first.substr(1) : first;
  int last = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), last);
  if (digits.empty() || digits.front() == '+' || error != std::errc() ||
      end != digits.data() + digits.size())
    return Quoted(first) + OnLine(reader.line()) + " is not a whole number of entries";
  if (last < -1 || last > kMaxProteins - 1)
    return "the first number, " + std::string(first) + OnLine(reader.line()) +
           ", is not from -1 to " + std::to_string(kMaxProteins - 1);
  reader.SkipRestOfLine();

  const int entries = last + 1;
  std::vector<Entry> read(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    const std::string endsEarly =
        "the file ends in entry " + std::to_string(i + 1) + " of " + std::to_string(entries);
    if (reader.AtEnd()) return endsEarly;
    Entry& entry = read[static_cast<std::size_t>(i)];
    entry.name = std::string(reader.TakeInLine(kNameLength));
    if (IsAnonymousName(entry.name)) entry.name = FormatInt(i, 3);
    for (Real6& value : entry.composition) {
      const std::string_view token = reader.NextToken();
      if (token.empty()) return endsEarly + OnLine(reader.lastLine());
      const std::optional<Extended> number = ParseDecimal(token);
      if (!number) return Quoted(token) + OnLine(reader.line()) + " is not a number";
      if (!ParseReal6(token)) beyond.push_back({std::string(token), reader.line()});
      value = *number;
    }
    reader.SkipRestOfLine();
  }

  for (int i = 0; i < entries; ++i) {
    data.slots[i].name = std::move(read[static_cast<std::size_t>(i)].name);
    data.slots[i].composition = read[static_cast<std::size_t>(i)].composition;
    data.slots[i].description.clear();
    data.slots[i].identifier.clear();
  }
  data.count = static_cast<std::int16_t>(entries);
  data.shownCount = data.count;
  if (beyondRange) *beyondRange = std::move(beyond);
  return std::nullopt;
}

}  // namespace core
