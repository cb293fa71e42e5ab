#include "batch/aminomap/groups_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

core::DataSet Loaded(const std::vector<std::string>& names) {
  core::DataSet data;
  for (std::size_t i = 0; i < names.size(); ++i) data.slots[i].name = names[i];
  data.count = static_cast<std::int16_t>(names.size());
  data.slots[names.size()].name = "SPARE";  // beyond count: not loaded
  return data;
}

TEST(GroupsFileTest, NamesGetTheirGroupsInFileOrder) {
  const core::DataSet data = Loaded({"HBA_HU", "MYG", "a,b \"q\"", "KNOWN ", "ENO"});
  // The text mixes CRLF, LF and lone CR line ends, a blank line and a last line without an end.
  // The header may differ in case and have spaces around its words. Unquoted fields lose their
  // outer spaces, quotes keep the one in KNOWN, and a doubled quote stands for one.
  const auto read = batch::aminomap::ReadGroupsFile(
      "Name , Group\r\nHBA_HU, globins \r\n\r\nENO,enolases\n\"a,b \"\"q\"\"\",\"odd, one\"\n"
      "MYG,globins\r\"KNOWN \",enolases",
      data);
  ASSERT_TRUE(std::holds_alternative<ui::ProteinGroups>(read)) << std::get<std::string>(read);
  const auto& groups = std::get<ui::ProteinGroups>(read);
  EXPECT_EQ(groups.names, (std::vector<std::string>{"globins", "enolases", "odd, one"}));
  // MYG and KNOWN reuse 0 and 1, the numbers that globins and enolases got on earlier lines.
  EXPECT_EQ(groups.groupOf,
            (std::map<std::string, int>{
                {"HBA_HU", 0}, {"ENO", 1}, {"a,b \"q\"", 2}, {"MYG", 0}, {"KNOWN ", 1}}));

  const auto headerOnly = batch::aminomap::ReadGroupsFile("name,group\n", data);
  ASSERT_TRUE(std::holds_alternative<ui::ProteinGroups>(headerOnly));
  EXPECT_TRUE(std::get<ui::ProteinGroups>(headerOnly).groupOf.empty());
}

TEST(GroupsFileTest, FaultsNameTheirLine) {
  const core::DataSet data = Loaded({"A", "B", "C"});
  std::string thirteen = "name,group\n";
  core::DataSet many;
  for (int i = 0; i < 13; ++i) {
    many.slots[static_cast<std::size_t>(i)].name = "P" + std::to_string(i);
    thirteen += "P" + std::to_string(i) + ",g" + std::to_string(i) + "\n";
  }
  many.count = 13;
  struct Case {
    std::string file;
    const core::DataSet& data;
    std::string fault;
  };
  // Unlike the header, protein names must match in case, so a does not find A. A group of spaces
  // counts as none, and a second row for A is refused with the line of the first.
  for (const Case& c : std::vector<Case>{
           {"", data, "line 1: the header must be name,group"},
           {"A,alpha\n", data, "line 1: the header must be name,group"},
           {"name,group,extra\n", data, "line 1: the header must be name,group"},
           {"name,group\nA,x\nB\n", data, "line 3: expected name,group"},
           {"name,group\nA,x,y\n", data, "line 2: expected name,group"},
           {"name,group\n\"A,x\n", data, "line 2: expected name,group"},
           {"name,group\n\"A\"x,y\n", data, "line 2: expected name,group"},
           {"name,group\nA, \n", data, "line 2: no group for \"A\""},
           {"name,group\n\nD,x\n", data, "line 3: no loaded protein is named \"D\""},
           {"name,group\nSPARE,x\n", data, "line 2: no loaded protein is named \"SPARE\""},
           {"name,group\na,x\n", data, "line 2: no loaded protein is named \"a\""},
           {"name,group\nA,x\nB,y\nA,y\n", data, "line 4: \"A\" has a group already, on line 2"},
           {thirteen, many, "line 14: a group more than the 12 a figure can tell apart: \"g12\""},
       }) {
    const auto read = batch::aminomap::ReadGroupsFile(c.file, c.data);
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.file;
    EXPECT_EQ(std::get<std::string>(read), c.fault) << c.file;
  }
}

}  // namespace
