#include "metadata/metadata_colouring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "figure/group_palette.h"
#include "figure/sequential_palette.h"
#include "headers/database_id.h"

namespace {

using metadata::Colouring;
using metadata::MetadataFault;
using metadata::MetadataTable;

MetadataTable TableOf(const std::string& bytes) {
  return std::get<MetadataTable>(metadata::ReadMetadataTable(bytes));
}

const std::vector<std::string> kKinds{"id", "accession"};

std::vector<std::vector<std::string>> KeysOf(const std::vector<std::string>& ids) {
  std::vector<std::vector<std::string>> keys;
  for (const std::string& id : ids) keys.push_back({id, headers::DatabaseIdOf(id).accession});
  return keys;
}

Colouring Coloured(const std::string& bytes, const std::string& column,
                   const std::vector<std::string>& ids,
                   const std::optional<std::string>& key = std::nullopt) {
  auto coloured = metadata::ColourByColumn(TableOf(bytes), column, key, KeysOf(ids), kKinds);
  EXPECT_TRUE(std::holds_alternative<Colouring>(coloured));
  return std::get<Colouring>(coloured);
}

std::vector<std::string> GroupNames(const Colouring& c) {
  std::vector<std::string> names;
  for (const auto& g : c.groups) names.push_back(g.name);
  return names;
}

TEST(MetadataColouringTest, CategoriesLargestFirstInThePaletteWithNoValueGrey) {
  // Keys by id and by accession; x has no row, y an empty value; the row of
  // Q9 matches nothing.
  const Colouring c =
      Coloured("key,family\nA,kinase\nB,globin\nP2,globin\nQ9,globin\nC,kinase\nD,enolase\ny,\n",
               "family", {"A", "B", "sp|P2|E_HUMAN", "C", "D", "x", "y"});
  EXPECT_EQ(GroupNames(c), (std::vector<std::string>{"kinase", "globin", "enolase", "no value"}));
  // kinase and globin tie at two: the one that appears first leads.
  EXPECT_EQ(c.groupOf, (std::vector<int>{0, 1, 1, 0, 2, 3, 3}));
  EXPECT_EQ(c.groups[0].colour, figure::GroupColour(0));
  EXPECT_EQ(c.groups[1].colour, figure::GroupColour(1));
  EXPECT_EQ(c.groups[2].colour, figure::GroupColour(2));
  EXPECT_EQ(c.groups[3].colour, figure::kNoGroupColour);
  EXPECT_EQ(c.noValueGroup, 3);
  EXPECT_FALSE(c.colourBar.has_value());
  EXPECT_EQ(c.unmatchedRows, 1u);
  EXPECT_EQ(c.proteinsWithoutRow, 1u);
  EXPECT_EQ(metadata::MatchMessage(c), "1 row matches no protein, 1 protein has no row");
  // No value underneath, then from the largest category to the smallest.
  EXPECT_EQ(c.drawOrder, (std::vector<std::size_t>{5, 6, 0, 3, 1, 2, 4}));
}

TEST(MetadataColouringTest, BeyondTwelveCategoriesTheElevenLargestAndOther) {
  // Category k (0..13) on 20 - k proteins.
  std::string bytes = "id,clade\n";
  std::vector<std::string> ids;
  for (int k = 0; k < 14; ++k)
    for (int j = 0; j < 20 - k; ++j) {
      ids.push_back("p" + std::to_string(k) + "_" + std::to_string(j));
      bytes += ids.back() + ",c" + std::to_string(k) + "\n";
    }
  const Colouring c = Coloured(bytes, "clade", ids);
  ASSERT_EQ(c.groups.size(), 13u);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(c.groups[k].name, "c" + std::to_string(k));
    EXPECT_EQ(c.groups[k].colour, figure::GroupColour(k));
  }
  EXPECT_EQ(c.groups[11].name, "other");
  EXPECT_EQ(c.groups[11].colour, figure::GroupColour(11));
  EXPECT_EQ(c.groups[12].name, "no value");
  std::vector<int> counts(13, 0);
  for (const int g : c.groupOf) ++counts[g];
  EXPECT_EQ(counts[0], 20);
  EXPECT_EQ(counts[10], 10);
  EXPECT_EQ(counts[11], 9 + 8 + 7);  // c11, c12, c13
  EXPECT_EQ(counts[12], 0);
  EXPECT_EQ(metadata::MatchMessage(c), "");

  // Twelve categories keep their own colours, no "other".
  std::string twelve = "id,clade\n";
  for (int k = 0; k < 12; ++k) twelve += "p" + std::to_string(k) + ",c" + std::to_string(k) + "\n";
  std::vector<std::string> twelveIds;
  for (int k = 0; k < 12; ++k) twelveIds.push_back("p" + std::to_string(k));
  const Colouring all = Coloured(twelve, "clade", twelveIds);
  ASSERT_EQ(all.groups.size(), 13u);
  EXPECT_EQ(all.groups[11].name, "c11");
  EXPECT_EQ(all.groups[12].name, "no value");
}

TEST(MetadataColouringTest, ANumericColumnGetsTheSequentialScaleOverItsRange) {
  const Colouring c = Coloured("id\tgc\tnote\nA\t0.5\tx\nB\t0.25\ty\nC\t1e0\tz\nD\t\tw\n", "gc",
                               {"A", "B", "C", "D", "E"});
  ASSERT_TRUE(c.colourBar.has_value());
  EXPECT_EQ(c.colourBar->low, 0.25);
  EXPECT_EQ(c.colourBar->high, 1.0);
  EXPECT_EQ(GroupNames(c), (std::vector<std::string>{"gc", "no value"}));
  EXPECT_EQ(c.groupOf, (std::vector<int>{0, 0, 0, 1, 1}));
  ASSERT_EQ(c.colourOf.size(), 5u);
  EXPECT_EQ(c.colourOf[0], figure::SequentialColour(1.0 / 3));
  EXPECT_EQ(c.colourOf[1], (figure::Rgb{0x44, 0x01, 0x54}));
  EXPECT_EQ(c.colourOf[2], (figure::Rgb{0xFD, 0xE7, 0x25}));
  EXPECT_FALSE(c.colourOf[3].has_value());
  EXPECT_EQ(c.drawOrder, (std::vector<std::size_t>{3, 4, 1, 0, 2}));
  EXPECT_EQ(metadata::MatchMessage(c), "1 protein has no row");

  // One value that is not a number makes the column categories.
  const Colouring text = Coloured("id,gc\nA,0.5\nB,high\n", "gc", {"A", "B"});
  EXPECT_FALSE(text.colourBar.has_value());
  EXPECT_EQ(GroupNames(text), (std::vector<std::string>{"0.5", "high", "no value"}));
  // Infinity is no value a scale can hold.
  EXPECT_FALSE(Coloured("id,gc\nA,0.5\nB,inf\n", "gc", {"A", "B"}).colourBar.has_value());

  // A range as wide as the doubles: the ends and the middle keep their
  // colours, nothing overflows into the lowest one.
  const Colouring wide =
      Coloured("id,x\nA,-1e308\nB,1e308\nC,0\nD,5e307\n", "x", {"A", "B", "C", "D"});
  EXPECT_EQ(wide.shadeOf, (std::vector<std::optional<double>>{0.0, 1.0, 0.5, 0.75}));
  EXPECT_EQ(wide.colourOf[1], figure::SequentialColour(1));
  EXPECT_EQ(wide.colourOf[2], figure::SequentialColour(0.5));
}

TEST(MetadataColouringTest, RowsOfWhichNoneReachesAProteinAreAFault) {
  struct Case {
    std::string bytes;
    std::vector<std::string> ids;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{
           // Keys of another kind than the headers hold.
           {"key,term\nGO:0001,binding\nGO:0002,transport\n",
            {"B0RED7|GO:0001", "sp|P69905|HBA_HUMAN"},
            "no row matches a protein: keys look like \"GO:0001\" (line 2), proteins like "
            "\"B0RED7|GO:0001\" (id)"},
           // The first keyed row after a blank key; the first protein with
           // a key, by its id and its accession.
           {"key,term\n ,x\n Q1 ,y\n",
            {"", "sp|P69905|HBA_HUMAN"},
            "no row matches a protein: keys look like \"Q1\" (line 3), proteins like "
            "\"sp|P69905|HBA_HUMAN\" (id) or \"P69905\" (accession)"},
       }) {
    const auto fault =
        metadata::ColourByColumn(TableOf(c.bytes), "term", std::nullopt, KeysOf(c.ids), kKinds);
    ASSERT_TRUE(std::holds_alternative<MetadataFault>(fault)) << c.bytes;
    EXPECT_EQ(std::get<MetadataFault>(fault).line, 0u);
    EXPECT_EQ(std::get<MetadataFault>(fault).reason, c.reason);
  }
  // One row that meets is a partial match, told by its counts.
  const Colouring one = Coloured("key,term\nGO:0001,a\nP69905,b\n", "term",
                                 {"sp|P69905|HBA_HUMAN", "sp|P68871|HBB_HUMAN"});
  EXPECT_EQ(metadata::MatchMessage(one), "1 row matches no protein, 1 protein has no row");
  // No keyed row, or no protein, is nothing to refuse.
  EXPECT_EQ(Coloured("key,term\n,a\n", "term", {"A"}).proteinsWithoutRow, 1u);
  EXPECT_EQ(Coloured("key,term\nA,a\n", "term", {}).unmatchedRows, 1u);
}

TEST(MetadataColouringTest, TheKeyColumnAndItsFaults) {
  const std::string bytes = "family,name\nglobin,A\nkinase,B\nkinase,A\n";
  const auto byName =
      metadata::ColourByColumn(TableOf(bytes), "family", "name", KeysOf({"A", "B"}), kKinds);
  ASSERT_TRUE(std::holds_alternative<MetadataFault>(byName));
  EXPECT_EQ(std::get<MetadataFault>(byName).line, 4u);
  EXPECT_EQ(std::get<MetadataFault>(byName).reason, "the key \"A\" is on line 2 already");

  const Colouring c = Coloured("family,name\nglobin, A \nkinase,B\n", "family", {"A", "B"}, "name");
  EXPECT_EQ(c.groupOf, (std::vector<int>{0, 1}));

  for (const auto& [column, key] :
       {std::pair<std::string, std::optional<std::string>>{"clade", std::nullopt},
        {"family", "accession"}}) {
    const auto fault = metadata::ColourByColumn(TableOf(bytes), column, key, KeysOf({"A"}), kKinds);
    ASSERT_TRUE(std::holds_alternative<MetadataFault>(fault));
    EXPECT_EQ(std::get<MetadataFault>(fault).line, 1u);
    EXPECT_EQ(std::get<MetadataFault>(fault).reason,
              "the header has no column \"" + (key ? *key : column) + "\"");
  }
}

}  // namespace
