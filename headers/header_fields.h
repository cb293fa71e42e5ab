#pragma once

#include <string>
#include <string_view>

namespace headers {

// What a FASTA header tells of its protein. Each is the text as the header
// holds it, empty where the header has none.
struct HeaderFields {
  std::string accession;  // DatabaseIdOf the first word
  std::string entryName;
  std::string organism;  // OS=, or an NCBI header's closing [bracket]
  std::string taxon;     // OX=
  std::string gene;      // GN=
};

// The fields of a header (with or without its ">"), UniProt's
// "db|ACCESSION|ENTRY_NAME description OS=... OX=... GN=... PE=... SV=..."
// or NCBI's "gi|12345|ref|NP_000509.1| description [Organism]" and
// "NP_000509.1 description [Organism]". Accession and entry name are the
// first word's database id (DatabaseIdOf); OS, OX and GN come from anywhere
// after it, each running to the next of OS= OX= GN= PE= SV= that follows a
// blank, or to the end. Without OS=, a header of an NCBI style takes as its
// organism the text in the bracket that ends it (from its "[" after a blank,
// brackets inside it matched).
HeaderFields ParseHeader(std::string_view header);

}  // namespace headers
