// The header parser on arbitrary header lines: every field is text of the
// header, without blanks around it; OX and GN hold no key after a blank, and
// the organism neither unless it is an NCBI header's closing bracket; the
// accession and entry name are the first word's, as its style lays them out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "headers/database_id.h"
#include "headers/header_fields.h"

namespace {

using fuzz::Check;
using headers::IdStyle;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A key counts only with a space or tab before it, so "Mus GN=x" has one, while "GN=x" alone or
// "aGN=x" has none.
bool HasKey(const std::string& value) {
  for (const char* key : {"OS=", "OX=", "GN=", "PE=", "SV="})
    for (const char blank : {' ', '\t'})
      if (value.find(std::string(1, blank) + key) != std::string::npos) return true;
  return false;
}

// An empty value means the field was not found and passes; returning early also keeps front() and
// back() off an empty string. The find demands one unbroken run of the header, so a value pieced
// together from two places fails.
void CheckValue(std::string_view header, const std::string& value, std::string_view what) {
  if (value.empty()) return;
  Check(header.find(value) != std::string_view::npos, what);
  Check(!IsBlank(value.front()) && !IsBlank(value.back()), what);
}

bool IsNcbi(IdStyle style) {
  return style == IdStyle::Gi || style == IdStyle::NcbiId || style == IdStyle::NcbiAccession;
}

// How the first word must read, given its style and fields.
bool WordIsLaidOut(std::string_view word, const headers::DatabaseId& id) {
  // The accession may still be empty here; with style None it has to be, whatever the word is.
  const std::string& acc = id.accession;
  switch (id.style) {
    case IdStyle::None:
      return acc.empty() && id.entryName.empty();
    // The text before the first bar is free but not empty: for "sp|P1|A_B", bar is 2 and the rest
    // must equal "|P1|A_B".
    case IdStyle::ThreeFields: {
      const std::size_t bar = word.find('|');
      return bar != std::string_view::npos && bar > 0 && !id.entryName.empty() &&
             word.substr(bar) == "|" + acc + "|" + id.entryName;
    }
    // With an empty entry name the second form ends in a bar, so "gi|5|ref|N1|" passes with
    // accession "N1".
    case IdStyle::Gi:
      return word.substr(0, 3) == "gi|" &&
             (word.ends_with("|" + acc) || word.ends_with("|" + acc + "|" + id.entryName));
    case IdStyle::NcbiId:
      return id.entryName.empty() && (word.ends_with("|" + acc) || word.ends_with("|" + acc + "|"));
    case IdStyle::NcbiAccession:
      return id.entryName.empty() && word == acc;
  }
  // Reached only by a style value outside the cases above, which then fails the check.
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view header(reinterpret_cast<const char*>(input), size);
  const headers::HeaderFields fields = headers::ParseHeader(header);
  CheckValue(header, fields.organism, "the organism is a value of the header");
  CheckValue(header, fields.taxon, "the taxon is a value of the header");
  CheckValue(header, fields.gene, "the gene is a value of the header");
  Check(!HasKey(fields.taxon) && !HasKey(fields.gene), "a value runs to the next key");

  // Finds the first word independently of ParseHeader. The ">" goes before the blanks, so "> N1 x"
  // gives "N1", but in " >N1" the mark stays in the word.
  std::string_view line = header;
  if (!line.empty() && line.front() == '>') line.remove_prefix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  const std::string_view word = line.substr(0, end);
  const headers::DatabaseId id = headers::DatabaseIdOf(word);
  Check(fields.accession == id.accession && fields.entryName == id.entryName,
        "accession and entry name are the first word's database id");
  // This waits for the style, unlike the taxon and gene checks. The bracket is looked for in the
  // trimmed line, so a trailing blank or carriage return does not hide it.
  Check(!HasKey(fields.organism) || (IsNcbi(id.style) && line.ends_with(']')),
        "an organism runs to the next key unless a bracket holds it");
  Check(id.entryName.empty() || !id.accession.empty(), "an entry name comes with an accession");
  Check(id.accession.find_first_of("| \t") == std::string::npos &&
            id.entryName.find_first_of("| \t") == std::string::npos,
        "no bar or blank inside a field");
  Check(WordIsLaidOut(word, id), "the fields are laid out as the style has them");
  return 0;
}
