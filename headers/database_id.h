#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace headers {

// The fields of a "db|ACCESSION|NAME" word: exactly three between bars, none
// empty. The window program names a protein by its NAME.
struct ThreeFields {
  std::string_view database;
  std::string_view accession;
  std::string_view name;
};
std::optional<ThreeFields> ThreeFieldsOf(std::string_view word);

// How a first word names its protein in a database.
enum class IdStyle {
  None,           // a name of its own: the word is the only key
  ThreeFields,    // db|ACCESSION|NAME, UniProt's sp| and tr| among them
  Gi,             // NCBI gi|NUMBER|db|ACCESSION, then |LOCUS or | or nothing
  NcbiId,         // NCBI ref|ACCESSION (or gb, emb, dbj, tpg, tpe, tpd), then | or nothing
  NcbiAccession,  // a bare NCBI accession: NP_000509.1, XP_012345, AAD44166.1
};

struct DatabaseId {
  IdStyle style = IdStyle::None;
  std::string accession;  // what tables key the protein on; empty for None
  std::string entryName;  // NAME or LOCUS; empty where the style has none
};

// The database id of the first word of a header (without its ">"), the one
// rule of what accession a protein's tables hold and answer to. The styles,
// tried in this order:
// - three non-empty fields: accession and entry name are the second and
//   third, whatever the database (so gi|1|x is no gi word);
// - gi: the accession is the sequence's (ACCESSION), never the gi number,
//   which NCBI has retired as a key; the entry name is a LOCUS that follows;
//   NUMBER is digits, db and ACCESSION are not empty;
// - an NCBI database id without gi: the accession, no entry name; only
//   NCBI's sequence databases, so a bar in a name of one's own stays a name;
// - an NCBI accession alone: two capitals, "_", optional capitals (NZ_ABCD),
//   five or more digits and an optional ".version"; or one to six capitals,
//   five or more digits and a ".version", which a UniProt accession or a
//   name like HBA1 never has;
// - anything else: no accession.
// The NCBI styles take their organism from the description's closing
// bracket (ParseHeader).
DatabaseId DatabaseIdOf(std::string_view word);

}  // namespace headers
