#include "metadata/metadata_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using metadata::MetadataFault;
using metadata::MetadataTable;
using metadata::ReadMetadataTable;

TEST(MetadataTableTest, CsvAndTsvAreToldByTheHeaderLine) {
  const struct {
    std::string bytes;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::size_t> lines;
  } cases[] = {
      {"id,family\nA,globin\n\nB,\"kinase, CMGC\"\n",
       {"id", "family"},
       {{"A", "globin"}, {"B", "kinase, CMGC"}},
       {2, 4}},
      // A tab in the header makes every line tab-separated: commas are text.
      {"id\tfamily\r\nA\tglobin, alpha\r\nB\t\r\n",
       {"id", "family"},
       {{"A", "globin, alpha"}, {"B", ""}},
       {2, 3}},
      {"\xEF\xBB\xBFid,x\nA,1", {"id", "x"}, {{"A", "1"}}, {2}},
      // Line ends as every reader of text takes them: a lone CR ends a line,
      // a byte 26 ends the file.
      {"id,x\rA,1\rB,2\x1a\rC,3\r", {"id", "x"}, {{"A", "1"}, {"B", "2"}}, {2, 3}},
      {"id,x\n", {"id", "x"}, {}, {}},
      // A quoted CSV field keeps the line ends inside it; a row is numbered
      // by the line it starts on. TSV has no quoting.
      {"id,note\r\nA,\"two\r\nlines\nor \"\"three\"\"\"\r\nB,x\r\n",
       {"id", "note"},
       {{"A", "two\r\nlines\nor \"three\""}, {"B", "x"}},
       {2, 5}},
      {"id\tnote\nA\t\"open\nB\tx\n", {"id", "note"}, {{"A", "\"open"}, {"B", "x"}}, {2, 3}},
  };
  for (const auto& c : cases) {
    const auto read = ReadMetadataTable(c.bytes);
    ASSERT_TRUE(std::holds_alternative<MetadataTable>(read)) << c.bytes;
    const MetadataTable& table = std::get<MetadataTable>(read);
    EXPECT_EQ(table.header, c.header);
    EXPECT_EQ(table.rows, c.rows);
    EXPECT_EQ(table.lines, c.lines);
  }
}

TEST(MetadataTableTest, FaultsNameTheirLine) {
  const struct {
    std::string bytes;
    std::size_t line;
    std::string reason;
  } cases[] = {
      {"", 0, "the file is empty: no header line"},
      {"\n\n", 0, "the file is empty: no header line"},
      {"id,family\nA,globin\nB\n", 3, "1 fields where the header has 2"},
      {"id\tfamily\nA\tglobin\textra\n", 2, "3 fields where the header has 2"},
      {"id,family\nA,\"globin\n", 2, "a quoted field is not closed before the end of the file"},
      {"id,family\nA,\"glo\nbin\"s\n", 3, "a quoted field is not closed as CSV closes it"},
      {"\nid,,family\n", 2, "the header has a column without a name"},
      {"id,family,id\n", 1, "the header names the column \"id\" twice"},
  };
  for (const auto& c : cases) {
    const auto read = ReadMetadataTable(c.bytes);
    ASSERT_TRUE(std::holds_alternative<MetadataFault>(read)) << c.bytes;
    EXPECT_EQ(std::get<MetadataFault>(read).line, c.line) << c.bytes;
    EXPECT_EQ(std::get<MetadataFault>(read).reason, c.reason) << c.bytes;
  }
}

}  // namespace
