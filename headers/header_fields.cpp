#include "headers/header_fields.h"

#include <array>
#include <optional>

#include "headers/database_id.h"
#include "headers/header_words.h"

namespace headers {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

constexpr std::array<std::string_view, 5> kKeys{"OS=", "OX=", "GN=", "PE=", "SV="};

// Where key starts in text after a blank, at or after from.
std::optional<std::size_t> KeyAt(std::string_view text, std::string_view key, std::size_t from) {
  for (std::size_t at = text.find(key, from); at != std::string_view::npos;
       at = text.find(key, at + 1))
    if (at > 0 && IsBlank(text[at - 1])) return at;
  return std::nullopt;
}

// The value of key in the text after the first word: up to the next key.
std::string ValueOf(std::string_view rest, std::string_view key) {
  const std::optional<std::size_t> at = KeyAt(rest, key, 0);
  if (!at) return {};
  const std::size_t from = *at + key.size();
  std::size_t to = rest.size();
  for (const std::string_view other : kKeys)
    if (const auto next = KeyAt(rest, other, from); next && *next < to) to = *next;
  return std::string(Trimmed(rest.substr(from, to - from)));
}

// The text in the bracket that ends rest, if its "[" follows a blank.
std::string ClosingBracket(std::string_view rest) {
  if (rest.empty() || rest.back() != ']') return {};
  std::size_t depth = 0;
  for (std::size_t at = rest.size(); at-- > 0;) {
    if (rest[at] == ']') ++depth;
    if (rest[at] == '[' && --depth == 0) {
      if (at == 0 || !IsBlank(rest[at - 1])) return {};
      return std::string(Trimmed(rest.substr(at + 1, rest.size() - at - 2)));
    }
  }
  return {};
}

}  // namespace

HeaderFields ParseHeader(std::string_view header) {
  if (!header.empty() && header.front() == '>') header.remove_prefix(1);
  header = Trimmed(header);
  const std::string_view word = FirstWord(header);
  const std::string_view rest = header.substr(word.size());

  const DatabaseId id = DatabaseIdOf(word);
  HeaderFields fields{id.accession, id.entryName, ValueOf(rest, "OS="), {}, {}};
  if (fields.organism.empty() && id.style != IdStyle::None && id.style != IdStyle::ThreeFields)
    fields.organism = ClosingBracket(rest);
  fields.taxon = ValueOf(rest, "OX=");
  fields.gene = ValueOf(rest, "GN=");
  return fields;
}

}  // namespace headers
