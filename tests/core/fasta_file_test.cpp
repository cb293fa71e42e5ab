#include "core/fasta_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sequence_file.h"
#include "support/samples.h"

namespace {

using core::DataSet;

const std::string kGlobin =
    "VLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHFDLSHGSAQVKGHGKKVADALTNAVAHVDDMPNALSALSDLHAHKL";
const std::string kLysozyme = "KVFGRCELAAAMKRHGLDNYRGYSLGNWVCAAKFESNFNTQATNRNTDGSTDYGILQINSRWW";

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void ExpectSameCompositions(const DataSet& expected, const DataSet& actual,
                            const std::string& why) {
  ASSERT_EQ(actual.count, expected.count) << why;
  for (int slot = 0; slot < expected.count; ++slot)
    for (int k = 0; k < core::kCompositionSize; ++k)
      EXPECT_EQ(actual.slots[slot].composition[k].value(),
                expected.slots[slot].composition[k].value())
          << why << ": slot " << slot << ", index " << k;
}

TEST(FastaFileTest, TheSameProteinsGiveTheSameBitsAsTheNominalFormat) {
  DataSet nominal;
  core::ReadSequenceFile(">a\r\nHBA\r\n" + kGlobin + "*\r\n>b\r\nLYS\r\n" + kLysozyme + "*\r\n",
                         nominal, 0);
  const std::string wrapped = ">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha\n" +
                              kGlobin.substr(0, 60) + "\n" + kGlobin.substr(60) +
                              "\n>sp|P00698|LYSC_CHICK Lysozyme C\n" + kLysozyme + "*\n";
  const std::vector<std::pair<std::string, std::string>> files{
      {"LF, wrapped", wrapped},
      {"CR LF, one line each", ">HBA\r\n" + kGlobin + "\r\n>LYS\r\n" + kLysozyme + "\r\n"},
      {"CR", ">HBA\r" + kGlobin + "*\r>LYS\r" + kLysozyme + "\r"},
      {"lower case", ">HBA\n" + Lower(kGlobin) + "\n>LYS\n" + Lower(kLysozyme) + "\n"},
      {"mixed case, gaps, digits, blanks and other letters",
       "; comment\n>HBA\n" + Lower(kGlobin.substr(0, 30)) + "-- 12 XxBbZz\n" + kGlobin.substr(30) +
           "JjOoUu*\n>LYS\n\n" + kLysozyme + "\n"},
  };
  for (const auto& [why, file] : files) {
    DataSet fasta;
    const core::SequenceReadResult result = core::ReadFastaFile(file, fasta, 0);
    EXPECT_FALSE(result.tooMany) << why;
    ExpectSameCompositions(nominal, fasta, why);
    EXPECT_EQ(fasta.shownCount, 2) << why;
  }
}

TEST(FastaFileTest, NamesComeFromTheHeaderLine) {
  struct Case {
    std::string header;
    std::string name;
  };
  for (const Case& c : std::vector<Case>{
           {">sp|P69905|HBA_HUMAN Hemoglobin subunit alpha OS=Homo sapiens", "HBA_HU"},
           {">tr|A0A024R161|A0A024R161_HUMAN Guanine", "A0A024"},
           {">sp|P00698|LYSC Lysozyme", "LYSC"},
           {">MYG_HORSE myoglobin", "MYG_HO"},
           {">  KINASE\tdomain", "KINASE"},
           {">AKT1_HUMAN/150-408", "AKT1_H"},
           {">gi|4504347|ref|NP_000549.1| hemoglobin", "gi|450"},
           {">a||b", "a||b"},
           {">", ""},
       }) {
    EXPECT_EQ(core::FastaName(c.header), c.name) << c.header;
    DataSet data;
    core::ReadFastaFile(c.header + "\nACDE\n", data, 0);
    ASSERT_EQ(data.count, 1) << c.header;
    EXPECT_EQ(data.slots[0].name, c.name) << c.header;
    EXPECT_EQ(data.slots[0].description, c.header.substr(1)) << c.header;
  }
}

std::string ManyEntries(int n) {
  std::string file;
  for (int i = 0; i < n; ++i) file += ">P" + std::to_string(i) + " entry\nACDW\n";
  return file;
}

TEST(FastaFileTest, CapacityAndStartFollowTheNominalRule) {
  struct Case {
    int start;
    int entries;
    int count;
    bool tooMany;
  };
  for (const Case& c : std::vector<Case>{
           {0, 300, 240, true}, {0, 240, 240, false}, {238, 5, 240, true}, {3, 2, 5, false}}) {
    DataSet data;
    const core::SequenceReadResult result =
        core::ReadFastaFile(ManyEntries(c.entries), data, c.start);
    EXPECT_EQ(data.count, c.count) << c.start << " + " << c.entries;
    EXPECT_EQ(data.shownCount, c.count);
    EXPECT_EQ(result.tooMany, c.tooMany);
    EXPECT_EQ(data.slots[c.start].name, "P0");
    EXPECT_EQ(data.slots[c.count - 1].name, "P" + std::to_string(c.count - 1 - c.start));
  }
}

TEST(FastaFileTest, LongSequencesHaveNoLimitAndEmptyFilesAddNothing) {
  DataSet data;
  core::ReadFastaFile(
      ">long\n" + std::string(30000, 'A') + "\n" + std::string(5000, 'c') + "\n>empty\n>last", data,
      0);
  ASSERT_EQ(data.count, 3);
  EXPECT_EQ(data.slots[0].composition[core::kResidueCountIndex].value(), 35000.0);
  EXPECT_EQ(data.slots[0].composition[1].value(), core::Real6::Round(5000.0L / 35000.0L));
  for (const int slot : {1, 2})
    for (const core::Real6 value : data.slots[slot].composition) EXPECT_EQ(value.value(), 0.0);

  for (const std::string& file :
       {std::string(), std::string("ACDE\nno header\n"), std::string("text >not at the start\n")}) {
    DataSet untouched;
    core::ReadFastaFile(file, untouched, 2);
    EXPECT_EQ(untouched.count, 2) << file;
    EXPECT_EQ(untouched.slots[2].name, "") << file;
  }
}

TEST(FastaFileTest, TheFileNameChoosesTheReader) {
  for (const char* name :
       {"a.fasta", "a.FA", "dir.seq/b.faa", "c.Fas", ".fa", "a.fasta.gz", "a.Fa.GZ", ".fas.gz"})
    EXPECT_TRUE(core::IsFastaFileName(name)) << name;
  for (const char* name : {"a.seq", "a.fasta.seq", "a.fastq", "afa", "a.f", "", "a.fa/", "a.gz",
                           "a.seq.gz", "a.fa.gz.gz", "a.fagz", "a.fa.tgz"})
    EXPECT_FALSE(core::IsFastaFileName(name)) << name;

  // A file in the program's own format keeps its meaning under its own name,
  // and the nominal reader clears what a FASTA load left beside a slot.
  const std::string nominal = ">header\r\nNAME\r\nACDE*\r\n";
  DataSet data;
  core::ReadSequencesOf("x.fa", ">sp|P1|OLD_ONE\nWWWW\n", data, 0);
  EXPECT_EQ(data.slots[0].description, "sp|P1|OLD_ONE");
  core::ReadSequencesOf("x.seq", nominal, data, 0);
  EXPECT_EQ(data.slots[0].name, "NAME");
  EXPECT_EQ(data.slots[0].description, "");
  EXPECT_EQ(data.slots[0].composition[core::kResidueCountIndex].value(), 4.0);
  core::ReadSequencesOf("x.FASTA", nominal, data, 0);
  EXPECT_EQ(data.slots[0].name, "header");
  EXPECT_EQ(data.slots[1].name, "");
}

TEST(FastaFileTest, TheBundledFastaSampleHoldsTheSixtyFourProteinsOfTheSequenceSample) {
  DataSet nominal;
  core::ReadSequenceFile(test_support::ReadSample("proteins64.seq"), nominal, 0);
  DataSet fasta;
  core::ReadFastaFile(test_support::ReadSample("proteins64.fasta"), fasta, 0);
  ASSERT_EQ(fasta.count, 64);
  ExpectSameCompositions(nominal, fasta, "proteins64");
  for (int slot = 0; slot < 64; ++slot) EXPECT_EQ(fasta.slots[slot].name, nominal.slots[slot].name);
  EXPECT_EQ(fasta.slots[0].description, "MYGHOR MYG_HORSE");
}

}  // namespace
