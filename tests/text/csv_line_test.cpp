#include "text/csv_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CsvLineTest, FieldsSurviveTheRoundTrip) {
  const std::vector<std::string> fields{"plain", "a,b", "say \"hi\"", " padded ", "", "x|y z"};
  std::string line;
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + text::CsvField(field);
  EXPECT_EQ(line, "plain,\"a,b\",\"say \"\"hi\"\"\",\" padded \",,x|y z");
  const auto split = text::SplitCsvLine(line);
  ASSERT_TRUE(split.has_value());
  EXPECT_EQ(*split, fields);
}

// Tables refuse a quote inside an unquoted field; groups files keep it as a
// character. Both refuse an open quote and a quoted field that runs on.
TEST(CsvLineTest, MalformedQuotingIsRefusedAsEachReaderAsks) {
  for (const char* line : {"\"open", "\"closed\"tail,x"}) {
    EXPECT_FALSE(text::SplitCsvLine(line).has_value()) << line;
    EXPECT_FALSE(text::SplitCsvLine(line, text::BareQuotes::Kept).has_value()) << line;
  }
  EXPECT_FALSE(text::SplitCsvLine("a\"b,c").has_value());
  const auto kept = text::SplitCsvLine("a\"b,c", text::BareQuotes::Kept);
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, (std::vector<std::string>{"a\"b", "c"}));
}

}  // namespace
