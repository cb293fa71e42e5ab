#include "proteome/table_csv.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvTextTest, RowsHoldShortestNumbersAndEmptyPositions) {
  proteome::ProteinRow row;
  row.id = "p1";
  row.description = "p1 first, protein";
  row.length = 3;
  row.fractions[0] = 1.0 / 3;
  row.fractions[1] = 2.0 / 3;
  EXPECT_EQ(proteome::TableRow(row, std::nullopt, std::nullopt),
            "p1,\"p1 first, protein\",,,,,,3,0.3333333333333333,0.6666666666666666,0,0,0,0,0,0,0,0,"
            "0,0,0,0,0,0,0,0,0,0,,\n");
  const std::string placed = proteome::TableRow(row, 0.1, -2e-7);
  EXPECT_EQ(placed.substr(placed.size() - 12), ",0.1,-2e-07\n");
  EXPECT_EQ(proteome::TableHeader(),
            "id,description,accession,entry_name,organism,taxon,gene,length,A,C,D,E,F,G,H,I,K,L,M,"
            "N,P,Q,R,S,T,V,W,Y,x,y\n");
  // A UniProt-style header fills the five columns after the description; a
  // field that needs quotes gets them.
  row.description = "tr|A0A023GPI8|A0A023GPI8_CANAL Lectin OS=Canavalia, lineata OX=28957";
  const std::string uniprot = proteome::TableRow(row, std::nullopt, std::nullopt);
  EXPECT_EQ(uniprot.substr(0, uniprot.find(",3,")),
            "p1,\"tr|A0A023GPI8|A0A023GPI8_CANAL Lectin OS=Canavalia, lineata OX=28957\","
            "A0A023GPI8,A0A023GPI8_CANAL,\"Canavalia, lineata\",28957,");
}

}  // namespace
