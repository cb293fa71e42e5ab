#include "core/sequence_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<core::SequenceEntry> EntriesOf(const std::string& path, const std::string& bytes) {
  core::SequenceEntries reader(path, bytes);
  std::vector<core::SequenceEntry> entries;
  core::SequenceEntry entry;
  while (reader.Next(entry)) entries.push_back(entry);
  return entries;
}

void ExpectEntries(const std::vector<core::SequenceEntry>& actual,
                   const std::vector<core::SequenceEntry>& expected, const std::string& why) {
  ASSERT_EQ(actual.size(), expected.size()) << why;
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(actual[k].header, expected[k].header) << why << ", entry " << k;
    EXPECT_EQ(actual[k].name, expected[k].name) << why << ", entry " << k;
    EXPECT_EQ(actual[k].text, expected[k].text) << why << ", entry " << k;
    EXPECT_EQ(actual[k].description, expected[k].description) << why << ", entry " << k;
    EXPECT_EQ(actual[k].identifier, expected[k].identifier) << why << ", entry " << k;
  }
}

// The same bytes read by either grammar, as the file's name chooses.
TEST(SequenceEntriesTest, TheFileNameChoosesTheGrammar) {
  const std::string bytes =
      "; note\n>sp|P1|HBA_HUMAN alpha\nNAMELINE\nacd*\nef\n>second\n>last one\nWW";
  ExpectEntries(EntriesOf("new.FASTA", bytes),
                {{">sp|P1|HBA_HUMAN alpha", "HBA_HU", "NAMELINEACD*EF", "sp|P1|HBA_HUMAN alpha",
                  "sp|P1|HBA_HUMAN"},
                 {">second", "second", "", "second", "second"},
                 {">last one", "last", "WW", "last one", "last"}},
                "FASTA");
  ExpectEntries(EntriesOf("new.seq", bytes),
                {{">sp|P1|HBA_HUMAN alpha", "NAMELI", "acd*", "", "sp|P1|HBA_HUMAN"},
                 {">second", ">last ", "WW", "", "second"}},
                "own format");
  // The identifier is the name in full, from the header's first ">" on.
  ExpectEntries(EntriesOf("x.seq", "PIR1;\t>  KPYM_HUMAN\tP14618\r\nKPYM_H\r\nAC*\r\n"),
                {{"PIR1;\t>  KPYM_HUMAN\tP14618", "KPYM_H", "AC*", "", "KPYM_HUMAN"}},
                "own format, text before the mark");
  ExpectEntries(EntriesOf("x.fa", ">\n>  \nAC\n>KPYM_HORSE\n"),
                {{">", "", "", "", ""},
                 {">  ", "", "AC", "  ", ""},
                 {">KPYM_HORSE", "KPYM_H", "", "KPYM_HORSE", "KPYM_HORSE"}},
                "FASTA, empty headers");
}

TEST(SequenceEntriesTest, FilesWithoutAnEntryGiveNone) {
  for (const char* path : {"x.fa", "x.seq"})
    for (const std::string bytes : {"", "ACDE\nno header\n", "\n\n"})
      EXPECT_TRUE(EntriesOf(path, bytes).empty()) << path << ": " << bytes;
  // A header on the last line is an entry in FASTA only.
  EXPECT_EQ(EntriesOf("x.fa", "text\n>end").size(), 1u);
  EXPECT_TRUE(EntriesOf("x.seq", "text\n>end").empty());
}

}  // namespace
