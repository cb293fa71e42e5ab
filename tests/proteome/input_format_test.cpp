#include "proteome/input_format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "proteome/entry_stream.h"
#include "proteome/input_error.h"
#include "support/scratch_folder.h"

namespace {

using proteome::InputFormat;
using proteome::SniffFormat;

const std::string kTableHeader =
    "id,description,accession,entry_name,organism,taxon,gene,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,"
    "S,T,V,W,Y,x,y\n";
const std::string kOwn = ">MYG_HORSE\nMYGHOR\nGLSDGEWQQV\nLNVWGKVEAD*\n>MYG_MOUSE\nMYGMOU\nGLSD*\n";

TEST(SniffFormat, TellsEachFormatByItsFirstLines) {
  const std::optional<InputFormat> kNeither;
  const struct {
    const char* what;
    std::string bytes;
    std::string path;
    std::optional<InputFormat> format;
  } cases[] = {
      {"FASTA", ">a one\nMKVL\nMK\n>b\nWW\n", "x.txt", InputFormat::Fasta},
      {"FASTA, standard input", ">a\nMKVL\n", "-", InputFormat::Fasta},
      {"FASTA after a byte-order mark", "\xEF\xBB\xBF>a\nMK\n", "x", InputFormat::Fasta},
      {"FASTA after blank lines", "\n  \n\t\n>a\nMK\n", "x.pep", InputFormat::Fasta},
      {"FASTA, CR line ends", ">a\rMKVL\r>b\rMK\r", "x.aa", InputFormat::Fasta},
      {"FASTA of a header alone", ">a\n", "x.txt", InputFormat::Fasta},
      {"FASTA whose entries are one line with a stop", ">a\nMKV*\n>b\nMK*\n", "x.txt",
       InputFormat::Fasta},
      {"FASTA wrapped at one width with a stop",
       ">a\n" + std::string(30, 'M') + "\n" + std::string(30, 'K') + "\nWW*\n>b\nM*\n", "-",
       InputFormat::Fasta},
      {"own format whose name is as long as a short sequence line", ">a\nN1\nAC\nDE*\n", "-",
       InputFormat::Own},
      {"own format whose long name is as long as a sequence line",
       ">a\n" + std::string(29, 'N') + "\n" + std::string(29, 'K') + "\nDE*\n", "-",
       InputFormat::Own},
      {"FASTA with a * only in a later entry", ">a\nNAME\nMK\n>b\nMK*\n", "x.txt",
       InputFormat::Fasta},
      {"own format", kOwn, "x.txt", InputFormat::Own},
      {"own format, standard input", kOwn, "-", InputFormat::Own},
      {"own format, process substitution", kOwn, "/dev/fd/63", InputFormat::Own},
      {"own format, CR LF", ">A\r\nNAME\r\nMKV*\r\n", "x.seq", InputFormat::Own},
      {"own format whose header holds > inside", "entry >A\nNAME\nMKV*\n", "x.fasta",
       InputFormat::Own},
      // Two lines ending in "*" are either; the name decides for FASTA names.
      {"own shape under a FASTA name", kOwn, "x.FASTA", InputFormat::Fasta},
      {"own shape under a gzip FASTA name", kOwn, "x.faa.gz", InputFormat::Fasta},
      {"compose's table", kTableHeader + "a,,,,,,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,\n",
       "x.csv", InputFormat::Table},
      {"a table of the fractions only", "A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y\n", "x.txt",
       InputFormat::Table},
      {"an export, quoted names", "\"name\",\"x\",\"y\",A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y\n",
       "x", InputFormat::Table},
      {"a table after a byte-order mark", "\xEF\xBB\xBF" + kTableHeader, "-", InputFormat::Table},
      {"a CSV without Y", "id,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W\n", "x.csv", kNeither},
      {"a CSV of positions", "id,x,y\na,1,2\n", "x.csv", kNeither},
      {"FASTA after lines of text", "notes\n\n>a\nMK\n", "x.txt", InputFormat::Fasta},
      {"own format after lines of text", "x\n>h1\nNAME1LONGER\nACDE\nFG*\n", "x.txt",
       InputFormat::Own},
      {"a table's header after a line of text", "x\n" + kTableHeader, "x.csv", kNeither},
      {"plain text", "hello\nworld\n", "x.fasta", kNeither},
      {"a bare sequence", "MKVLAAGG\n", "x.fa", kNeither},
      {"binary bytes", std::string("\x00\x01\x02\n", 4), "x.fasta", kNeither},
      {"nothing, FASTA name", "", "x.fasta", InputFormat::Fasta},
      {"blank lines, other name", "\n\n", "x.seq", InputFormat::Own},
      {"nothing, standard input", "", "-", InputFormat::Fasta},
      {"a byte 26 ends the text", "\x1A>a\nMK\n", "x.seq", InputFormat::Own},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SniffFormat(c.bytes, true, c.path), c.format);
  }
}

TEST(SniffFormat, ALineThePeekCutIsNotLookedAt) {
  const std::string start = ">a\nNAME\nMKV\nMK*";
  EXPECT_EQ(SniffFormat(start, true, "-"), InputFormat::Own);
  EXPECT_EQ(SniffFormat(start, false, "-"), InputFormat::Fasta);
}

TEST(InputFormatNamed, TakesTheFourNamesOnly) {
  std::optional<InputFormat> format = InputFormat::Own;
  EXPECT_TRUE(proteome::InputFormatNamed("auto", format));
  EXPECT_EQ(format, std::nullopt);
  EXPECT_TRUE(proteome::InputFormatNamed("fasta", format));
  EXPECT_EQ(format, InputFormat::Fasta);
  EXPECT_TRUE(proteome::InputFormatNamed("own", format));
  EXPECT_EQ(format, InputFormat::Own);
  EXPECT_TRUE(proteome::InputFormatNamed("table", format));
  EXPECT_EQ(format, InputFormat::Table);
  for (const char* name : {"", "FASTA", "csv", "seq", "auto "})
    EXPECT_FALSE(proteome::InputFormatNamed(name, format)) << name;
}

// The bytes looked at to tell the format are read again as the entries.
TEST(EntryStream, ReadsAnInputForWhatItsContentIs) {
  const test_support::ScratchFolder folder;
  const auto read = [](const std::string& path, std::optional<InputFormat> format) {
    proteome::EntryStream entries(path, format);
    std::vector<std::string> ids;
    proteome::ProteinRow row;
    while (entries.Next(row)) ids.push_back(row.id + "/" + std::to_string(row.length));
    return ids;
  };
  const std::string fasta = folder.Write("f.pep", ">a one\nMKVL\n>b\nWW\n");
  const std::string own = folder.Write("o.txt", kOwn);
  const std::string table =
      folder.Write("t",
                   "name,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y\n"
                   "p,4,0.5,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n\nq,2,0,0,0,0,0,0,0,0,0,0,0,0,"
                   "0,0,0,0,0,0,1,0\n");
  // An aminomap-batch export: its id column before its name, residues as the length.
  const std::string exported = folder.Write(
      "export.csv",
      "number,name,residues,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y,description,accession,"
      "entry_name,organism,taxon,gene,id\n"
      "1,\"HBA_HU\",3,0.333333,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.666667,0,0.5,0.25,\"sp|P1|HBA_"
      "HUMAN "
      "x\",P1,HBA_HUMAN,,,,\"sp|P1|HBA_HUMAN\"\n");
  const std::string text = folder.Write("x.fasta", "hello\n");
  EXPECT_EQ(read(fasta, std::nullopt), (std::vector<std::string>{"a/4", "b/2"}));
  EXPECT_EQ(read(own, std::nullopt), (std::vector<std::string>{"MYGHOR/20", "MYGMOU/4"}));
  EXPECT_EQ(read(table, std::nullopt), (std::vector<std::string>{"p/4", "q/2"}));
  EXPECT_EQ(read(exported, std::nullopt), (std::vector<std::string>{"sp|P1|HBA_HUMAN/3"}));
  {
    proteome::EntryStream entries(exported);
    proteome::ProteinRow row;
    ASSERT_TRUE(entries.Next(row));
    EXPECT_EQ(row.description, "sp|P1|HBA_HUMAN x");
    EXPECT_EQ(row.line, 2u);
    EXPECT_EQ(row.fractions[0], 0.333333);
    EXPECT_EQ(row.fractions[18], 0.666667);
  }
  // Told otherwise, the content is read as told.
  EXPECT_EQ(read(own, InputFormat::Fasta),
            (std::vector<std::string>{"MYG_HORSE/25", "MYG_MOUSE/8"}));
  EXPECT_EQ(read(fasta, InputFormat::Own), (std::vector<std::string>{"MKVL/2"}));
  try {
    read(text, std::nullopt);
    ADD_FAILURE() << "read plain text";
  } catch (const proteome::InputError& error) {
    EXPECT_EQ(error.line(), 0u);
    EXPECT_EQ(
        std::string(error.what()),
        text +
            ": the file is neither FASTA, the program's own sequence format nor a "
            "composition or map table: no line of it holds \">\" and its first is no CSV header "
            "with the columns A to Y");
  }
  try {
    read(fasta, InputFormat::Table);
    ADD_FAILURE() << "read FASTA as a table";
  } catch (const proteome::InputError& error) {
    EXPECT_EQ(std::string(error.what()), fasta + ":1: the header has no column \"A\"");
  }
}

TEST(EntryStream, RefusesATableRowOutOfRange) {
  const test_support::ScratchFolder folder;
  const std::string header = "id,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y\n";
  const std::string zeros = ",0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n";
  const struct {
    std::string row;
    std::string message;
  } cases[] = {
      {"a,3,1.5" + zeros, "t.csv:2: the fraction 1.5 of A is not within 0 and 1"},
      {"a,3,x" + zeros, "t.csv:2: \"x\" in the column \"A\" is not a finite number"},
      {"a,-1,1" + zeros, "t.csv:2: \"-1\" in the column of the length is not a count"},
      {"a,2.5,1" + zeros, "t.csv:2: \"2.5\" in the column of the length is not a count"},
      {"a,3,1\n", "t.csv:2: 3 fields where the header has 22"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const std::string path = folder.Write("t.csv", header + c.row);
    proteome::EntryStream entries(path);
    proteome::ProteinRow row;
    try {
      entries.Next(row);
      ADD_FAILURE() << "took the row";
    } catch (const proteome::InputError& error) {
      EXPECT_EQ(std::string(error.what()), path.substr(0, path.size() - 5) + c.message);
    }
  }
}

}  // namespace
