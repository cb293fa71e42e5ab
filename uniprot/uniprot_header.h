#pragma once

#include <string>
#include <string_view>

namespace uniprot {

// What a UniProt-style FASTA header tells of its protein. Each is the text
// as the header holds it, empty where the header has none.
struct HeaderFields {
  std::string accession;  // db|ACCESSION|ENTRY_NAME
  std::string entryName;
  std::string organism;  // OS=
  std::string taxon;     // OX=
  std::string gene;      // GN=
};

// The fields of a header "db|ACCESSION|ENTRY_NAME description OS=... OX=...
// GN=... PE=... SV=..." (with or without its ">"). Accession and entry name
// come from a first word of exactly three non-empty fields between bars;
// OS, OX and GN from anywhere after it, each running to the next of OS= OX=
// GN= PE= SV= that follows a blank, or to the end.
HeaderFields ParseHeader(std::string_view header);

}  // namespace uniprot
