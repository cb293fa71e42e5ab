/*
 * Checks how a word is classed as a database identifier and which accession and entry name are
 * taken from it. A table drives DatabaseIdOf with words on both sides of each border between
 * styles, and a second test calls ThreeFieldsOf directly. A word that fits no style must give
 * IdStyle::None with both strings empty, so a near miss never yields half an identifier.
 */
#include "headers/database_id.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using headers::IdStyle;

// One word and the result expected for it; an empty string means that the word holds no such part.
struct Case {
  std::string word;
  IdStyle style;
  std::string accession;
  std::string entryName;
};

TEST(DatabaseIdTest, EachStyleGivesItsAccessionAndEntryName) {
  // Some words show which rule goes first: "gi|12345|x" has three non-empty fields, so it is
  // ThreeFields and not Gi. "ref|NP_000509.1|" has an empty third field and falls to NcbiId, while
  // "sp|P69905|" of the same shape is None because sp is no NCBI database. Bare words need more
  // proof: AAD44166 counts only with its version, as AAD44166.1, but XP_012345 passes without one.
  const Case cases[] = {
      // three fields, whatever the database
      {"sp|P69905|HBA_HUMAN", IdStyle::ThreeFields, "P69905", "HBA_HUMAN"},
      {"tr|A0A023GPI8|A0A023GPI8_CANAL", IdStyle::ThreeFields, "A0A023GPI8", "A0A023GPI8_CANAL"},
      {"pdb|1ABC|A", IdStyle::ThreeFields, "1ABC", "A"},
      {"gb|AAD44166.1|CYB_ABC", IdStyle::ThreeFields, "AAD44166.1", "CYB_ABC"},
      {"gi|12345|x", IdStyle::ThreeFields, "12345", "x"},
      // gi: the sequence's accession, never the gi number; a locus is the entry name
      {"gi|12345|ref|NP_000509.1|", IdStyle::Gi, "NP_000509.1", ""},
      {"gi|12345|ref|NP_000509.1", IdStyle::Gi, "NP_000509.1", ""},
      {"gi|5524211|gb|AAD44166.1|CYB_ABC", IdStyle::Gi, "AAD44166.1", "CYB_ABC"},
      {"gi|x12|ref|NP_000509.1|", IdStyle::None, "", ""},
      {"gi||ref|NP_000509.1|", IdStyle::None, "", ""},
      {"gi|12345||NP_000509.1|", IdStyle::None, "", ""},
      {"gi|12345|ref||", IdStyle::None, "", ""},
      {"gi|12345|ref|NP_000509.1|LOC|more", IdStyle::None, "", ""},
      {"GI|12345|ref|NP_000509.1|", IdStyle::None, "", ""},
      // an NCBI database id without gi
      {"ref|NP_000509.1|", IdStyle::NcbiId, "NP_000509.1", ""},
      {"emb|CAA12345.1", IdStyle::NcbiId, "CAA12345.1", ""},
      {"sp|P69905|", IdStyle::None, "", ""},
      {"one|two", IdStyle::None, "", ""},
      {"ref||", IdStyle::None, "", ""},
      // a bare NCBI accession
      {"NP_000509.1", IdStyle::NcbiAccession, "NP_000509.1", ""},
      {"XP_012345", IdStyle::NcbiAccession, "XP_012345", ""},
      {"NZ_ABCD01000001.1", IdStyle::NcbiAccession, "NZ_ABCD01000001.1", ""},
      {"AAD44166.1", IdStyle::NcbiAccession, "AAD44166.1", ""},
      {"U12345.12", IdStyle::NcbiAccession, "U12345.12", ""},
      // names of one's own, however like an accession
      {"P69905", IdStyle::None, "", ""},
      {"AAD44166", IdStyle::None, "", ""},
      {"HBA1", IdStyle::None, "", ""},
      {"MYG_HORSE", IdStyle::None, "", ""},
      {"NP_1234.1", IdStyle::None, "", ""},
      {"NPX_000509.1", IdStyle::None, "", ""},
      {"ABCDEFG12345.1", IdStyle::None, "", ""},
      {"np_000509.1", IdStyle::None, "", ""},
      {"NP_000509.", IdStyle::None, "", ""},
      {"NP_000509.1a", IdStyle::None, "", ""},
      {"12345.1", IdStyle::None, "", ""},
      {"myprotein", IdStyle::None, "", ""},
      // not three non-empty fields
      {"sp||NAME", IdStyle::None, "", ""},
      {"|ACC|NAME", IdStyle::None, "", ""},
      {"a|b|c|d", IdStyle::None, "", ""},
      {"", IdStyle::None, "", ""},
  };
  for (const Case& c : cases) {
    // The rows share the same checks, so the trace is what names the failing word.
    SCOPED_TRACE(c.word);
    const headers::DatabaseId id = headers::DatabaseIdOf(c.word);
    EXPECT_EQ(id.style, c.style);
    EXPECT_EQ(id.accession, c.accession);
    EXPECT_EQ(id.entryName, c.entryName);
  }
}

TEST(DatabaseIdTest, ThreeFieldsAreExactlyThreeNoneEmpty) {
  const std::optional<headers::ThreeFields> fields = headers::ThreeFieldsOf("sp|P69905|HBA_HUMAN");
  // Reading an empty optional is undefined, so the test stops here if the split failed.
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->database, "sp");
  EXPECT_EQ(fields->accession, "P69905");
  EXPECT_EQ(fields->name, "HBA_HUMAN");
  // The words have too few bars, an empty field in each of the three places, or too many bars;
  // "|||" would be four empty fields.
  for (const char* word : {"sp|P69905", "sp|P69905|", "|P69905|N", "sp||N", "a|b|c|d", "", "|||"})
    EXPECT_FALSE(headers::ThreeFieldsOf(word)) << word;
}

}  // namespace
