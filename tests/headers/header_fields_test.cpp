#include <gtest/gtest.h>

#include <string>

#include "headers/header_fields.h"

namespace {

struct Case {
  std::string header;
  headers::HeaderFields expected;
};

TEST(HeaderFieldsTest, TheFieldsOfEachHeaderEmptyWhereItHasNone) {
  const Case cases[] = {
      {">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens OX=9606 GN=HBA1 PE=1 SV=2",
       {"P69905", "HBA_HUMAN", "Homo sapiens", "9606", "HBA1"}},
      // TrEMBL, an organism with a strain in brackets, no gene
      {">tr|A0A023GPI8|A0A023GPI8_CANAL Lectin OS=Candida albicans (strain SC5314 / ATCC "
       "MYA-2876) OX=237561 PE=4 SV=1",
       {"A0A023GPI8", "A0A023GPI8_CANAL", "Candida albicans (strain SC5314 / ATCC MYA-2876)",
        "237561", ""}},
      // the keys in another order, without ">", a CR left by the line end
      {"sp|P00761|TRYP_PIG Trypsin GN=PRSS1 OX=9823 OS=Sus scrofa\r",
       {"P00761", "TRYP_PIG", "Sus scrofa", "9823", "PRSS1"}},
      // an isoform accession; a gene name with a hyphen; tabs as blanks
      {">sp|P31749-2|AKT1_HUMAN Isoform 2\tOS=Homo sapiens\tOX=9606\tGN=AKT1-AS",
       {"P31749-2", "AKT1_HUMAN", "Homo sapiens", "9606", "AKT1-AS"}},
      // no database word: only what the keys give
      {">MYG_HORSE Myoglobin OS=Equus caballus OX=9796", {"", "", "Equus caballus", "9796", ""}},
      // a key inside a word is no key; a key with nothing after it is empty
      {">sp|Q1|X_Y protein BOS=no XOX=1 GN=", {"Q1", "X_Y", "", "", ""}},
      // not three non-empty fields
      {">sp||NAME OS=A", {"", "", "A", "", ""}},
      {">sp|ACC| OS=A", {"", "", "A", "", ""}},
      {">|ACC|NAME", {"", "", "", "", ""}},
      {">P69905", {"", "", "", "", ""}},
      // bars after the first word belong to the description
      {">HBA human|alpha|chain OS=Homo sapiens", {"", "", "Homo sapiens", "", ""}},
      // NCBI: the sequence's accession, the organism in the closing bracket
      {">gi|12345|ref|NP_000509.1| hemoglobin subunit beta [Homo sapiens]",
       {"NP_000509.1", "", "Homo sapiens", "", ""}},
      {">gi|5524211|gb|AAD44166.1|CYB_ABC cytochrome b", {"AAD44166.1", "CYB_ABC", "", "", ""}},
      {">ref|NP_000509.1| hemoglobin subunit beta [Homo sapiens]\r",
       {"NP_000509.1", "", "Homo sapiens", "", ""}},
      {">XP_012345.1 hypothetical protein LOC123 [Homo sapiens]",
       {"XP_012345.1", "", "Homo sapiens", "", ""}},
      // the last bracket, its own brackets matched, blanks inside dropped
      {">NP_1234567.1 kinase [fragment] [ Salmonella enterica [strain LT2] ]  ",
       {"NP_1234567.1", "", "Salmonella enterica [strain LT2]", "", ""}},
      // a bracket that does not end the line, or follows no blank, or is not closed
      {">NP_000509.1 protein [Homo sapiens] isoform", {"NP_000509.1", "", "", "", ""}},
      {">NP_000509.1 protein[Homo sapiens]", {"NP_000509.1", "", "", "", ""}},
      {">NP_000509.1 protein Homo sapiens]", {"NP_000509.1", "", "", "", ""}},
      {">NP_000509.1 [Homo sapiens]", {"NP_000509.1", "", "Homo sapiens", "", ""}},
      // OS= wins over a bracket
      {">NP_000509.1 protein OS=Mus musculus [Homo sapiens]",
       {"NP_000509.1", "", "Mus musculus [Homo sapiens]", "", ""}},
      // UniProt and plain headers keep no bracket
      {">sp|P69905|HBA_HUMAN Hemoglobin [Homo sapiens]", {"P69905", "HBA_HUMAN", "", "", ""}},
      {">myprotein some text [Homo sapiens]", {"", "", "", "", ""}},
      {">", {"", "", "", "", ""}},
      {"", {"", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    const headers::HeaderFields fields = headers::ParseHeader(c.header);
    EXPECT_EQ(fields.accession, c.expected.accession);
    EXPECT_EQ(fields.entryName, c.expected.entryName);
    EXPECT_EQ(fields.organism, c.expected.organism);
    EXPECT_EQ(fields.taxon, c.expected.taxon);
    EXPECT_EQ(fields.gene, c.expected.gene);
  }
}

}  // namespace
