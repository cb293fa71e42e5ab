/*
 * Splits a header's first word at its bars and matches the pieces against known id shapes, the
 * first match deciding the style. DatabaseIdOf asks ThreeFieldsOf first, so its later tests see
 * only words that are not three non-empty fields. ThreeFieldsOf returns views into the caller's
 * text, which must outlive them, while DatabaseIdOf copies its results into strings.
 */
#include "headers/database_id.h"

#include <algorithm>
#include <array>
#include <vector>

namespace headers {

namespace {

// Gives one field more than there are bars: an empty word yields one empty field, and a closing
// bar yields an empty last one.
std::vector<std::string_view> BarFields(std::string_view word) {
  std::vector<std::string_view> fields;
  std::size_t from = 0;
  for (std::size_t bar = word.find('|'); bar != std::string_view::npos;
       bar = word.find('|', from)) {
    fields.push_back(word.substr(from, bar - from));
    from = bar + 1;
  }
  fields.push_back(word.substr(from));
  return fields;
}

bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// How many characters from the front of text are of a kind.
template <typename Kind>
std::size_t RunOf(std::string_view text, Kind kind) {
  return static_cast<std::size_t>(std::find_if_not(text.begin(), text.end(), kind) - text.begin());
}

bool IsNumber(std::string_view text) {
  return !text.empty() && RunOf(text, IsDigit) == text.size();
}

bool IsNcbiAccession(std::string_view word) {
  const std::size_t letters = RunOf(word, IsCapital);
  word.remove_prefix(letters);
  const bool refSeq = letters == 2 && !word.empty() && word.front() == '_';
  if (refSeq) {
    word.remove_prefix(1);
    word.remove_prefix(RunOf(word, IsCapital));
  } else if (letters < 1 || letters > 6) {
    return false;
  }
  const std::size_t digits = RunOf(word, IsDigit);
  if (digits < 5) return false;
  word.remove_prefix(digits);
  // Without a version only the underscore form passes: NP_000509 does, P69905 does not.
  if (word.empty()) return refSeq;
  return word.front() == '.' && IsNumber(word.substr(1));
}

// NCBI's databases whose ids hold a sequence accession.
constexpr std::array<std::string_view, 7> kNcbiDatabases{"ref", "gb",  "emb", "dbj",
                                                         "tpg", "tpe", "tpd"};

}  // namespace

std::optional<ThreeFields> ThreeFieldsOf(std::string_view word) {
  const std::vector<std::string_view> fields = BarFields(word);
  if (fields.size() != 3 ||
      std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); }))
    return std::nullopt;
  return ThreeFields{fields[0], fields[1], fields[2]};
}

DatabaseId DatabaseIdOf(std::string_view word) {
  if (const std::optional<ThreeFields> three = ThreeFieldsOf(word))
    return {IdStyle::ThreeFields, std::string(three->accession), std::string(three->name)};
  const std::vector<std::string_view> fields = BarFields(word);
  // A closing bar makes a fifth, empty field, so gi|4|ref|NP_000509.1| has an empty entry name, as
  // it does with four fields.
  if ((fields.size() == 4 || fields.size() == 5) && fields[0] == "gi" && IsNumber(fields[1]) &&
      !fields[2].empty() && !fields[3].empty())
    return {IdStyle::Gi, std::string(fields[3]),
            fields.size() == 5 ? std::string(fields[4]) : std::string()};
  // ref|NP_000509.1| splits into three fields, but ThreeFieldsOf refused it for its empty last
  // one, so it is accepted here.
  if ((fields.size() == 2 || (fields.size() == 3 && fields[2].empty())) && !fields[1].empty() &&
      std::find(kNcbiDatabases.begin(), kNcbiDatabases.end(), fields[0]) != kNcbiDatabases.end())
    return {IdStyle::NcbiId, std::string(fields[1]), {}};
  if (IsNcbiAccession(word)) return {IdStyle::NcbiAccession, std::string(word), {}};
  return {};
}

}  // namespace headers
