#include "text/csv_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/csv_line.h"

namespace {

using Record = std::vector<std::string>;

// The lines of text, each ending at CR LF, CR or LF, as a line reader gives them.
text::NextLine LinesOf(std::string_view text) {
  return [text](std::string& line, std::string_view& end) mutable {
    if (text.empty()) return false;
    const std::size_t stop = std::min(text.find_first_of("\r\n"), text.size());
    line = text.substr(0, stop);
    end = text.substr(stop, text.substr(stop, 2) == "\r\n" ? 2 : 1);
    text.remove_prefix(stop + end.size());
    return true;
  };
}

struct Read {
  std::vector<Record> records;
  std::vector<std::size_t> lines;
  std::optional<text::CsvFault> fault;
};

Read ReadAll(std::string_view text, text::BareQuotes bareQuotes = text::BareQuotes::Refused) {
  text::CsvRecords records(LinesOf(text), bareQuotes);
  Read read;
  for (Record fields; records.Next(fields);) {
    read.records.push_back(fields);
    read.lines.push_back(records.line());
  }
  read.fault = records.fault();
  Record after;
  EXPECT_FALSE(records.Next(after)) << "records go on after the end";
  return read;
}

constexpr const char* kOpenAtEnd = "a quoted field is not closed before the end of the file";
constexpr const char* kMalformed = "a quoted field is not closed as CSV closes it";

TEST(CsvRecordsTest, QuotedFieldsHoldLineEndsAsTheyWere) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Record> records;
    std::vector<std::size_t> lines;  // where each record starts
  } cases[] = {
      {"LF", "id,d\n1,\"a\nb\"\n2,c\n", {{"id", "d"}, {"1", "a\nb"}, {"2", "c"}}, {1, 2, 4}},
      {"CR", "1,\"a\rb\"\r2,c", {{"1", "a\rb"}, {"2", "c"}}, {1, 3}},
      {"CR LF", "\"a\r\nb\",x\r\ny\r\n", {{"a\r\nb", "x"}, {"y"}}, {1, 3}},
      {"every end in one field", "\"a\nb\r\nc\rd\"\n", {{"a\nb\r\nc\rd"}}, {1}},
      {"empty lines inside", "\"\n\n\",z\n", {{"\n\n", "z"}}, {1}},
      {"doubled quotes over lines",
       "\"say \"\"hi\n\"\"\",\"\"\"\"\n",
       {{"say \"hi\n\"", "\""}},
       {1}},
      {"two fields open over lines", "\"a\nb\",\"c\nd\"\ne\n", {{"a\nb", "c\nd"}, {"e"}}, {1, 4}},
      {"a quote closed at the line end", "\"a\"\n\"b\"\n", {{"a"}, {"b"}}, {1, 2}},
      {"empty fields", ",,\n\"\",\n\"\"\n", {{"", "", ""}, {"", ""}, {""}}, {1, 2, 3}},
      {"an empty line is a record of no fields",
       "a\n\n\r\nb",
       {{"a"}, {}, {}, {"b"}},
       {1, 2, 3, 4}},
      {"nothing", "", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadAll(c.text);
    EXPECT_EQ(read.records, c.records);
    EXPECT_EQ(read.lines, c.lines);
    EXPECT_FALSE(read.fault.has_value());
  }
}

TEST(CsvRecordsTest, FaultsNameTheLineWhereTheyStand) {
  const struct {
    const char* what;
    std::string text;
    std::vector<Record> before;  // the records read before the fault
    std::size_t line;
    const char* reason;
  } cases[] = {
      {"open at the end", "a\n\"b\nc\n", {{"a"}}, 2, kOpenAtEnd},
      {"open at the end without a line end", "a\r\n\"bc", {{"a"}}, 2, kOpenAtEnd},
      {"opened after a field that spans lines", "\"x\ny\",\"z\n\n", {}, 2, kOpenAtEnd},
      {"an empty quoted field opened last", "a,\"", {}, 1, kOpenAtEnd},
      {"text after the closing quote", "a\n\"b\nc\"d\n", {{"a"}}, 3, kMalformed},
      {"a bare quote", "x\ny\"z\n", {{"x"}}, 2, kMalformed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Read read = ReadAll(c.text);
    EXPECT_EQ(read.records, c.before);
    ASSERT_TRUE(read.fault.has_value());
    EXPECT_EQ(read.fault->line, c.line);
    EXPECT_EQ(read.fault->reason, c.reason);
  }
}

TEST(CsvRecordsTest, KeptBareQuotesAreCharactersOverLinesToo) {
  const Read read = ReadAll("a\"b,\"c\nd\"\n", text::BareQuotes::Kept);
  EXPECT_EQ(read.records, (std::vector<Record>{{"a\"b", "c\nd"}}));
  EXPECT_FALSE(read.fault.has_value());
}

// What CsvField writes, records read back byte for byte, whatever line end
// the rows have.
TEST(CsvRecordsTest, WrittenFieldsReadBackAsTheyWere) {
  const std::vector<Record> rows{
      {"P1", "a\nb", "1"},
      {"P2", "line\r\nend\r", "\"quoted\"\n"},
      {"P3", "\n", " , "},
      {"", "\r\r\n\n", ""},
  };
  for (const char* rowEnd : {"\n", "\r\n", "\r"}) {
    std::string text;
    for (const Record& row : rows) {
      for (std::size_t k = 0; k < row.size(); ++k) text += (k ? "," : "") + text::CsvField(row[k]);
      text += rowEnd;
    }
    const Read read = ReadAll(text);
    EXPECT_EQ(read.records, rows) << text;
    EXPECT_FALSE(read.fault.has_value()) << text;
  }
}

}  // namespace
