// The UniProt header parser on arbitrary header lines: every field is text
// of the header, without blanks around it and without a key after a blank;
// accession and entry name are the bar fields of the first word.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "checks/fuzz_check.h"
#include "uniprot/uniprot_header.h"

namespace {

using fuzz::Check;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void CheckValue(std::string_view header, const std::string& value, std::string_view what) {
  // An empty value is accepted here because front() and back() below need at least one character.
  if (value.empty()) return;
  Check(header.find(value) != std::string_view::npos, what);
  Check(!IsBlank(value.front()) && !IsBlank(value.back()), what);
  // A key counts only right after a blank: a value holding "XOS=" passes, while one holding " OS="
  // has run on into the next field and fails.
  for (const char* key : {"OS=", "OX=", "GN=", "PE=", "SV="})
    for (const char blank : {' ', '\t'})
      Check(value.find(std::string(1, blank) + key) == std::string::npos, what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string_view header(reinterpret_cast<const char*>(input), size);
  const uniprot::HeaderFields fields = uniprot::ParseHeader(header);
  CheckValue(header, fields.organism, "the organism is a value of the header");
  CheckValue(header, fields.taxon, "the taxon is a value of the header");
  CheckValue(header, fields.gene, "the gene is a value of the header");
  Check(fields.accession.empty() == fields.entryName.empty(),
        "accession and entry name come together");
  if (fields.accession.empty()) return 0;
  std::string_view word = header;
  // One '>' goes, then the blanks. From ">sp|P1|A_B x" this leaves "sp|P1|A_B x", so bar is 2.
  if (!word.empty() && word.front() == '>') word.remove_prefix(1);
  while (!word.empty() && IsBlank(word.front())) word.remove_prefix(1);
  const std::size_t bar = word.find('|');
  // substr below throws for a position past the end, so npos has to be ruled out first.
  Check(bar != std::string_view::npos && bar > 0, "a database field comes first");
  const std::string rest = "|" + fields.accession + "|" + fields.entryName;
  Check(word.substr(bar, rest.size()) == rest, "the fields are the first word's");
  // In the example rest is "|P1|A_B", 7 characters, so end is 9, the blank before x.
  const std::size_t end = bar + rest.size();
  Check(end == word.size() || IsBlank(word[end]) || word[end] == '\r',
        "the entry name ends the first word");
  // The comparison above cannot see this: an entry name of "A|B" would still match "sp|P1|A|B".
  Check(fields.accession.find_first_of("| \t") == std::string::npos &&
            fields.entryName.find_first_of("| \t") == std::string::npos,
        "no bar or blank inside a field");
  return 0;
}
