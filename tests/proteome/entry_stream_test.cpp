#include "proteome/entry_stream.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data_set.h"
#include "core/sequence_entries.h"
#include "core/sequence_file.h"
#include "proteome/input_error.h"
#include "support/child_run.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

std::vector<proteome::ProteinRow> Streamed(
    const std::string& path, std::optional<proteome::InputFormat> format = std::nullopt) {
  std::vector<proteome::ProteinRow> rows;
  proteome::EntryStream entries(path, format);
  proteome::ProteinRow row;
  while (entries.Next(row)) rows.push_back(row);
  return rows;
}

// The same bytes through the window program's readers: the entry rules must
// agree, line ends, end marks and all.
struct CoreEntry {
  std::string name;
  long long residues;
  std::vector<double> fractions;
};

std::vector<CoreEntry> ThroughCore(const std::string& path, const std::string& bytes) {
  std::vector<CoreEntry> entries;
  core::SequenceEntries reader(path, bytes);
  core::SequenceEntry entry;
  core::DataSet data;
  while (reader.Next(entry)) {
    core::CountComposition(entry.text, data, 0);
    CoreEntry seen{entry.name, static_cast<long long>(data.slots[0].composition[20].value()), {}};
    for (int k = 0; k < 20; ++k) seen.fractions.push_back(data.slots[0].composition[k].value());
    entries.push_back(seen);
  }
  return entries;
}

TEST(EntryStreamTest, ReadsTheEntriesTheWindowProgramReads) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"lf.fasta", ">a one\nACDE\nFGHI\n>b\nkl mn\n"},
      {"crlf.fa", "junk before\r\n>a x\r\nACDE\r\n\r\n>b\r\nWWY\r\n"},
      {"cr.FAS", ">a\rAC\rDE\r>b\rYY"},
      {"mark.faa", ">a\nAC\n>b\nDE\x1a>c\nWW\n"},
      {"own.seq", "x\n>h1\nNAME1LONGER\nACDE\nFG*\n>h2\nN2\nKLMN*\n"},
      {"own_crlf.seq", ">h1\r\nN1\r\nAC\r\nlowerDE*\r\nafter\r\n"},
      {"own_tail.seq",
       ">h1\nN1\nACDE\n>h2\nN2\nWW\n>last"},  // no "*": runs on; a last header adds nothing
  };
  test_support::ScratchFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the grammar the name calls for: an own-format file without a "*"
    // is FASTA by its content.
    const bool fasta = core::GrammarOf(c.name) == core::SequenceGrammar::Fasta;
    const std::vector<proteome::ProteinRow> rows =
        Streamed(folder.Write(c.name, c.bytes),
                 fasta ? proteome::InputFormat::Fasta : proteome::InputFormat::Own);
    const std::vector<CoreEntry> expected = ThroughCore(c.name, c.bytes);
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].id.substr(0, 6), expected[k].name);
      EXPECT_EQ(rows[k].length, expected[k].residues);
      for (int f = 0; f < 20; ++f)
        EXPECT_NEAR(rows[k].fractions[f], expected[k].fractions[f], 1e-11);
    }
  }
}

TEST(EntryStreamTest, KeepsFullIdsDescriptionsAndLongSequences) {
  test_support::ScratchFolder folder;
  const std::string longSequence(100000, 'A');
  const std::vector<proteome::ProteinRow> fasta = Streamed(folder.Write(
      "ids.fasta", ">sp|P69905|HBA_HUMAN Hemoglobin alpha\nMV\n>sp|P69905|HBA_HUMAN dup\n" +
                       longSequence + "C\n"));
  ASSERT_EQ(fasta.size(), 2u);
  EXPECT_EQ(fasta[0].id, "sp|P69905|HBA_HUMAN");
  EXPECT_EQ(fasta[0].description, "sp|P69905|HBA_HUMAN Hemoglobin alpha");
  EXPECT_EQ(fasta[0].line, 1u);
  EXPECT_EQ(fasta[1].id, fasta[0].id);  // duplicates are kept
  EXPECT_EQ(fasta[1].line, 3u);
  EXPECT_EQ(fasta[1].length, 100001);  // no limit on a sequence's length
  EXPECT_EQ(fasta[1].fractions[1], 1.0 / 100001);

  const std::vector<proteome::ProteinRow> own = Streamed(
      folder.Write("long.seq", ">MYG_HORSE\nMYGHORSE_LONG_NAME x\n" + longSequence + "*\n"));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].id, "MYGHORSE_LONG_NAME");
  EXPECT_EQ(own[0].description, "MYG_HORSE");
  EXPECT_EQ(own[0].length, 100000);  // beyond the window program's 4000 characters
}

TEST(EntryStreamTest, AByteOrderMarkIsPassedOverInFastaFilesOnly) {
  test_support::ScratchFolder folder;
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<proteome::ProteinRow> fasta =
      Streamed(folder.Write("bom.fasta", mark + ">a\nAC\n"));
  ASSERT_EQ(fasta.size(), 1u);
  EXPECT_EQ(fasta[0].id, "a");
  // Not a mark: the bytes stay. "\xEF\xBB>" holds no header at its start.
  EXPECT_EQ(Streamed(folder.Write("half.fasta", "\xEF\xBB>a\nAC\n>b\nDE\n")).size(), 1u);
  // The own format finds its header anywhere in a line; the mark stays in it.
  const std::vector<proteome::ProteinRow> own =
      Streamed(folder.Write("bom.seq", mark + ">h\nNAME\nAC*\n"));
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0].description, "h");
}

TEST(EntryStreamTest, AnEntryWithoutResiduesIsRefusedWithItsLine) {
  test_support::ScratchFolder folder;
  const std::string path = folder.Write("empty.fasta", ">a\nAC\n>b nothing\n123-\n>c\nDE\n");
  proteome::EntryStream entries(path);
  proteome::ProteinRow row;
  ASSERT_TRUE(entries.Next(row));
  try {
    entries.Next(row);
    FAIL() << "no refusal";
  } catch (const proteome::InputError& error) {
    EXPECT_EQ(error.line(), 3u);
    EXPECT_EQ(std::string(error.what()),
              path + ":3: the entry \"b\" holds none of the residues ACDEFGHIKLMNPQRSTVWY");
  }
}

// The file compressed by the system's gzip into name, as a user makes it.
std::string Gzipped(const test_support::ScratchFolder& folder, const std::string& plain,
                    const std::string& name) {
  const test_support::ProgramRun gzip = test_support::RunChild("gzip", {"-c", plain});
  EXPECT_EQ(gzip.status, 0) << gzip.err;
  return folder.Write(name, gzip.out);
}

TEST(EntryStreamTest, GzipDataIsExpandedWhateverTheName) {
  test_support::ScratchFolder folder;
  const struct {
    const char* plain;
    const char* gzipped;
    std::string bytes;
  } cases[] = {
      {"a.fasta", "a.fasta.gz", ">a one\nACDE\r\nFGHI\n>b\nkl mn\n"},
      {"b.fasta", "b.fasta", ">a\nAC\n>b\nDE\x1a>c\nWW\n"},  // gzip under a plain name
      {"own.seq", "own.seq.gz", "x\n>h1\nNAME1LONGER\nACDE\nFG*\n>h2\nN2\nKLMN*\n"},
      {"big.fa", "big.fa.gz", ">long\n" + std::string(300000, 'W') + "\n>short\nAC\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gzipped);
    const std::string plain = folder.Write(c.plain, c.bytes);
    const std::vector<proteome::ProteinRow> expected = Streamed(plain);
    const test_support::ScratchFolder other;
    const std::vector<proteome::ProteinRow> rows = Streamed(Gzipped(other, plain, c.gzipped));
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
      EXPECT_EQ(rows[k].id, expected[k].id);
      EXPECT_EQ(rows[k].length, expected[k].length);
      EXPECT_EQ(rows[k].fractions, expected[k].fractions);
    }
  }
}

TEST(EntryStreamTest, DamagedGzipDataIsRefused) {
  test_support::ScratchFolder folder;
  const std::string plain = folder.Write("p.fasta", ">a\nACDEFGHIKLMNPQ\n>b\nWWYY\n");
  std::string whole;
  {
    const test_support::ScratchFolder other;
    whole = test_support::FileBytes(Gzipped(other, plain, "p.fasta.gz"));
  }
  const std::string cut = folder.Write("cut.fasta.gz", whole.substr(0, whole.size() - 6));
  std::string changed = whole;
  changed[changed.size() - 6] ^= 0x55;  // inside the check sum of the data
  const std::string bad = folder.Write("bad.fasta.gz", changed);
  for (const std::string& path : {cut, bad}) {
    SCOPED_TRACE(path);
    try {
      Streamed(path);
      FAIL() << "no refusal";
    } catch (const proteome::InputError& error) {
      EXPECT_EQ(std::string(error.what()).rfind(path + ": cannot read: ", 0), 0u) << error.what();
    }
  }
}

}  // namespace
