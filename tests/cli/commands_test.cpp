/*
 * Runs the real aminomap-cli as a child process and checks what a user would see: exit status,
 * both output streams and the files written. Each test makes a scratch folder first, and relative
 * names such as m.csv land there, where folder.Read finds them. Exact texts pin messages and
 * tables, while Rows turns a written table back into numbers for the tests that check geometry.
 * Several tests feed one command's output to the next, as map to place, so they check that the
 * tables can be read back as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli_run.h"
#include "support/samples.h"
#include "support/scratch_folder.h"
#include "text/csv_line.h"

namespace {

using cli_tests::CliRun;
using cli_tests::RunCli;

// Thirty columns: eight that describe the entry, twenty residue fractions, then x and y. The
// refusal of a short row below counts on that 30.
const std::string kHeader =
    "id,description,accession,entry_name,organism,taxon,gene,length,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,"
    "S,T,V,W,Y,x,y\n";

// One table row as numbers. fractions holds the twenty residue columns in table order; x and y are
// NaN when the table leaves them empty, as compose does.
struct MapRow {
  std::string id;
  std::vector<double> fractions;
  double x, y;
};

// The rows of a table the tool wrote, its columns found by their names.
std::vector<MapRow> Rows(const std::string& csv) {
  std::vector<MapRow> rows;
  const auto header = text::SplitCsvLine(csv.substr(0, csv.find('\n')));
  if (!header) return rows;
  // A name that is not found gives header->size(), which is no valid index, so the table must have
  // the columns id, A, x and y.
  const auto column = [&header](const std::string& name) {
    return static_cast<std::size_t>(std::find(header->begin(), header->end(), name) -
                                    header->begin());
  };
  const std::size_t id = column("id"), a = column("A"), x = column("x"), y = column("y");
  std::size_t at = csv.find('\n') + 1;
  // Cuts at every line end, quoted or not, so this suits tables whose fields hold no line breaks.
  // The last line must end in one too, since stepping past it is how the loop finishes.
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    const auto fields = text::SplitCsvLine(csv.substr(at, end - at));
    at = end + 1;
    // A line that does not split into the header's number of fields is dropped without a word,
    // which is why the tests check the number of rows before they use them.
    if (!fields || fields->size() != header->size()) continue;
    MapRow row{(*fields)[id], {}, 0, 0};
    // Only A is looked up by name; the other nineteen residues are taken to follow it directly.
    for (std::size_t k = a; k < a + 20; ++k) row.fractions.push_back(std::stod((*fields)[k]));
    row.x = (*fields)[x].empty() ? NAN : std::stod((*fields)[x]);
    row.y = (*fields)[y].empty() ? NAN : std::stod((*fields)[y]);
    rows.push_back(row);
  }
  return rows;
}

std::string Sample(const std::string& name) { return test_support::SamplePath(name); }

// The words of a command with more after them.
std::vector<std::string> With(std::vector<std::string> words,
                              std::initializer_list<std::string> more) {
  // words is a copy, so a caller can extend the same base command several times.
  words.insert(words.end(), more);
  return words;
}

TEST(CliCommandsTest, HelpAndVersionGoToStandardOutput) {
  test_support::ScratchFolder folder;
  // Only the beginning of each help text is pinned, so options can be added without a change here.
  // The last case names an x.csv that does not exist and gives no output: --help has to win over
  // both.
  const struct {
    std::vector<std::string> arguments;
    const char* begins;
  } cases[] = {
      {{"--help"}, "Usage: aminomap-cli COMMAND"},
      {{"compose", "--help"}, "Usage: aminomap-cli compose IN... -o OUT.csv\n"},
      {{"map", "-h"}, "Usage: aminomap-cli map IN... -o OUT.csv [OPTION...]\n"},
      {{"place", "x.csv", "--help"}, "Usage: aminomap-cli place MAP.csv IN... -o OUT.csv"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 0) << testing::PrintToString(c.arguments)[0];
    EXPECT_EQ(run.out.rfind(c.begins, 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
  const CliRun version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("aminomap-cli ") + AMINOMAP_VERSION + "\n");
}

TEST(CliCommandsTest, UsageErrorsExitTwoAndWriteNothing) {
  test_support::ScratchFolder folder;
  const struct {
    std::vector<std::string> arguments;
    std::string reason;
  } cases[] = {
      {{}, "aminomap-cli: no command\n"},
      {{"draw", "x"}, "aminomap-cli: unknown command \"draw\"\n"},
      {{"compose", Sample("proteins64.fasta")}, "aminomap-cli: no output: give -o OUT.csv\n"},
      {{"compose", "-o", "out.csv"}, "aminomap-cli: no input: give at least one IN\n"},
      {{"compose", "in.fa", "-o", "out.csv", "--threads", "2"},
       "aminomap-cli: unknown option \"--threads\"\n"},
      {{"map", "in.fa", "-o", "out.csv", "--iterations", "-3"},
       "aminomap-cli: --iterations takes a whole number of at least 0, not \"-3\"\n"},
      {{"map", "in.fa", "-o", "out.csv", "--tolerance=x"},
       "aminomap-cli: --tolerance takes a number of at least 0, not \"x\"\n"},
      {{"map", "in.fa", "-o", "out.csv", "--landmarks", "1"},
       "aminomap-cli: --landmarks takes a whole number of at least 2, not \"1\"\n"},
      {{"map", "in.fa", "-o", "out.csv", "--seed"}, "aminomap-cli: --seed needs a value\n"},
      {{"place", "map.csv", "-o", "out.csv"},
       "aminomap-cli: place needs MAP.csv and at least one IN\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 2) << testing::PrintToString(c.arguments);
    // The closing hint names the command when there is a known one: compose gives "Try
    // 'aminomap-cli compose --help'.", while no command at all and the unknown draw give the
    // general "Try 'aminomap-cli --help'.".
    const bool command = !c.arguments.empty() && c.arguments.front() != "draw";
    EXPECT_EQ(run.err, c.reason + "Try 'aminomap-cli " +
                           (command ? c.arguments.front() + " " : std::string()) + "--help'.\n")
        << testing::PrintToString(c.arguments);
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists("out.csv"));
  }
}

TEST(CliCommandsTest, ComposeWritesTheExactTableFromEveryKindOfInput) {
  test_support::ScratchFolder folder;
  // p1 needs its description quoted, with the inner quotes doubled. p2 has small letters and a
  // closing star: acgt* counts as four residues, so A, C, G and T get 0.25 each. The two sp|
  // headers fill the columns from accession to gene, which stay empty for the others.
  folder.Write(
      "two.fasta",
      ">p1 first, \"quoted\"\nACCA\n>p2\nacgt*\n"
      ">sp|P14618|KPYM_HUMAN Pyruvate kinase PKM OS=Homo sapiens OX=9606 GN=PKM PE=1 SV=4\n"
      "AC\n>sp|P11979|KPYM_FELCA Pyruvate kinase PKM OS=Felis catus OX=9685 GN=PKM\nAC\n");
  // In the program's own format the line after the header names the entry, so the id is OWN1 and
  // HEADER becomes the description.
  folder.Write("one.seq", ">HEADER\nOWN1\nWWYY*\n");
  folder.Write("stdin.txt", ">s\nMM\n");
  // "-" among the inputs stands for standard input. The rows must follow the order of the inputs
  // on the command line, and of the entries within each.
  const CliRun run =
      RunCli({"compose", "two.fasta", "one.seq", "-", "-o", "table.csv"}, "stdin.txt");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      folder.Read("table.csv"),
      kHeader +
          "p1,\"p1 first, \"\"quoted\"\"\",,,,,,4,0.5,0.5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,,\n"
          "p2,p2,,,,,,4,0.25,0.25,0,0,0,0.25,0,0,0,0,0,0,0,0,0,0,0.25,0,0,0,,\n"
          // Entry names that the data set's six characters would make
          // one stay apart, with what their UniProt headers tell.
          "sp|P14618|KPYM_HUMAN,sp|P14618|KPYM_HUMAN Pyruvate kinase PKM OS=Homo sapiens "
          "OX=9606 GN=PKM PE=1 SV=4,P14618,KPYM_HUMAN,Homo sapiens,9606,PKM,2,0.5,0.5,0,0,0,0,0,"
          "0,0,0,0,0,0,0,0,0,0,0,0,0,,\n"
          "sp|P11979|KPYM_FELCA,sp|P11979|KPYM_FELCA Pyruvate kinase PKM OS=Felis catus "
          "OX=9685 GN=PKM,P11979,KPYM_FELCA,Felis catus,9685,PKM,2,0.5,0.5,0,0,0,0,0,0,0,0,0,0,"
          "0,0,0,0,0,0,0,0,,\n"
          "OWN1,HEADER,,,,,,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.5,0.5,,\n"
          "s,s,,,,,,2,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,,\n");
  // "-" after -o sends the table to standard output, with the same bytes a file would get.
  const CliRun toOutput = RunCli({"compose", "-", "-o", "-"}, "stdin.txt");
  EXPECT_EQ(toOutput.status, 0);
  EXPECT_EQ(toOutput.out, kHeader + "s,s,,,,,,2,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,,\n");
}

TEST(CliCommandsTest, BadInputsNameFileAndLineExitOneAndWriteNothing) {
  test_support::ScratchFolder folder;
  // A true map, whose first row is the base for the damaged tables below; each of them has one
  // thing wrong, so the message can only be about that.
  ASSERT_EQ(
      RunCli({"map", Sample("proteins64.fasta"), "-o", "good.csv", "--iterations", "5"}).status, 0);
  const std::string good = folder.Read("good.csv");
  // Takes the first data row with its line end: it starts right after the header, at
  // kHeader.size(), and the + 1 includes the '\n' that was found.
  const std::string firstRow =
      good.substr(kHeader.size(), good.find('\n', kHeader.size()) + 1 - kHeader.size());
  folder.Write("shortrow.csv", kHeader + firstRow + "a,b,3,0.5\n");
  folder.Write("nocolumn.csv", "id,description,length,A,C,x,y\np,p,1,1,0,0,0\n");
  std::string word = firstRow;
  // Replaces everything from the last comma on, which is the value of y and the line end.
  word.replace(word.rfind(','), std::string::npos, ",far\n");
  folder.Write("word.csv", kHeader + firstRow + word);
  std::string empty = firstRow;
  // Cuts at the last comma but one, the one before x; the ",," added below then makes x and y
  // present but empty, where the cut alone would make the row too short.
  empty.resize(empty.rfind(',', empty.rfind(',') - 1));  // without x and y
  folder.Write("nopos.csv", kHeader + empty + ",,\n");
  folder.Write("noentry.fasta", "no header here\njust text\n");
  folder.Write("badquote.csv", kHeader + "\"open,x\n");
  folder.Write("wrongid.csv", "id,x,y\nMYGHOR,0,0\nNOTTHIS,1,1\n");
  folder.Write("runon.csv", kHeader + "p,\"two\nlines\"x,\n");
  // Leaves out the header's line end to add a second x to the same line.
  folder.Write("twice.csv", kHeader.substr(0, kHeader.size() - 1) + ",x\n" + firstRow);
  folder.Write("twicestart.csv", "id,x,y,id\nMYGHOR,0,0,MYGHOR\n");
  // Stands where every case wants to write. A run that opened its output before it had checked its
  // input would lose these bytes.
  folder.Write("out.csv", "kept\n");
  const std::string fasta = Sample("proteins64.fasta");
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"place", "shortrow.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: shortrow.csv:3: 4 fields where the header has 30\n"},
      {{"place", "nocolumn.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: nocolumn.csv:1: the header has no column \"D\"\n"},
      {{"place", "word.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: word.csv:3: \"far\" in the column \"y\" is not a finite number\n"},
      {{"place", "nopos.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: nopos.csv:2: the column \"x\" is empty\n"},
      {{"place", "badquote.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: badquote.csv:2: a quoted field is not closed before the end of the file\n"},
      {{"place", "runon.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: runon.csv:3: a quoted field is not closed as CSV closes it\n"},
      {{"place", "twice.csv", fasta, "-o", "out.csv"},
       "aminomap-cli: twice.csv:1: the header names the column \"x\" twice\n"},
      {{"map", fasta, "-o", "out.csv", "--start", "twicestart.csv"},
       "aminomap-cli: twicestart.csv:1: the header names the column \"id\" twice\n"},
      {{"place", "good.csv", "noentry.fasta", "-o", "out.csv"},
       "aminomap-cli: noentry.fasta: the file is neither FASTA, the program's own sequence "
       "format nor a composition or map table: no line of it holds \">\" and its first is no "
       "CSV header with the columns A to Y\n"},
      {{"map", fasta, "noentry.fasta", "-o", "out.csv"},
       "aminomap-cli: noentry.fasta: the file is neither FASTA, the program's own sequence "
       "format nor a composition or map table: no line of it holds \">\" and its first is no "
       "CSV header with the columns A to Y\n"},
      {{"compose", "missing.fasta", "-o", "out.csv"},
       "aminomap-cli: missing.fasta: cannot read: No such file or directory\n"},
      {{"map", fasta, "-o", "out.csv", "--start", "wrongid.csv"},
       "aminomap-cli: wrongid.csv:3: the id \"NOTTHIS\" where entry 2 is \"MYGMOU\"\n"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(c.arguments);
    EXPECT_EQ(run.status, 1) << testing::PrintToString(c.arguments);
    EXPECT_EQ(run.err, c.message) << testing::PrintToString(c.arguments);
    EXPECT_EQ(folder.Read("out.csv"), "kept\n") << testing::PrintToString(c.arguments);
    // The twelve files are good.csv, the ten bad inputs and out.csv; a file added above the loop
    // changes the count. same.fasta is written only after the loop for that reason.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              12)
        << "a temporary was left behind";
  }
  // Two entries with their residues in another order: both are 0.25 each of A, C, D and E, so
  // their distance is 0 and no map can be made.
  folder.Write("same.fasta", ">a\nACDE\n>b\nEDCA\n");
  const CliRun same = RunCli({"map", "same.fasta", "-o", "out.csv"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(same.err,
            "aminomap-cli: same.fasta: fewer than two distinct compositions in the inputs: there "
            "is nothing to map\n");
  EXPECT_EQ(folder.Read("out.csv"), "kept\n");
}

TEST(CliCommandsTest, MapBytesDependOnInputsAndSeedAloneNotOnThreads) {
  test_support::ScratchFolder folder;
  const std::string fasta = Sample("proteins64.fasta");
  std::vector<std::string> maps;
  // The texts are compared, not the numbers, so a difference in the last digit of one coordinate
  // is enough to fail.
  for (const char* threads : {"1", "2", "15"}) {
    const CliRun run = RunCli({"map", fasta, "-o", "m.csv", "--iterations", "30", "--tolerance",
                               "0", "--threads", threads});
    ASSERT_EQ(run.status, 0) << run.err;
    maps.push_back(folder.Read("m.csv"));
  }
  EXPECT_EQ(maps[0], maps[1]);
  EXPECT_EQ(maps[0], maps[2]);
  EXPECT_EQ(Rows(maps[0]).size(), 64u);

  // Each call overwrites r.csv and returns what it held, so two calls with equal arguments are two
  // separate runs.
  auto random = [&](const char* seed, const char* iterations) {
    EXPECT_EQ(RunCli({"map", fasta, "-o", "r.csv", "--start", "random", "--seed", seed,
                      "--iterations", iterations})
                  .status,
              0);
    return folder.Read("r.csv");
  };
  EXPECT_EQ(random("5", "10"), random("5", "10"));
  // With no iterations the table holds the random start itself, so the seeds are compared before
  // any step could bring the two maps together.
  const std::vector<MapRow> five = Rows(random("5", "0"));
  const std::vector<MapRow> six = Rows(random("6", "0"));
  ASSERT_EQ(five.size(), six.size());
  int moved = 0;
  // Counts the entries whose x differs, each comparison adding 0 or 1; all 64 have to differ, not
  // just some.
  for (std::size_t k = 0; k < five.size(); ++k) moved += five[k].x != six[k].x;
  EXPECT_EQ(moved, 64);

  // A map as the start of another, with no step: its positions come back.
  ASSERT_EQ(
      RunCli({"map", fasta, "-o", "again.csv", "--start", "m.csv", "--iterations", "0"}).status, 0);
  // Equal bytes mean that the positions went through the text and back unchanged: the digits
  // written are enough to restore each double.
  EXPECT_EQ(folder.Read("again.csv"), maps[0]);
}

TEST(CliCommandsTest, TheFourFamiliesOfTheSampleSeparate) {
  test_support::ScratchFolder folder;
  ASSERT_EQ(RunCli({"map", Sample("proteins64.fasta"), "-o", "m.csv"}).status, 0);
  const std::vector<MapRow> rows = Rows(folder.Read("m.csv"));
  ASSERT_EQ(rows.size(), 64u);
  // The sample is sorted by family, in runs of 19, 15, 14 and 16 proteins. A change to the
  // sample's order or size needs new bounds here.
  auto family = [](std::size_t k) { return k < 19 ? 0 : k < 34 ? 1 : k < 48 ? 2 : 3; };
  auto distance = [&](std::size_t a, std::size_t b) {
    return std::hypot(rows[a].x - rows[b].x, rows[a].y - rows[b].y);
  };
  // Each family lies closer together than to any other family, on average.
  double mean[4][4] = {};
  // Counts ordered pairs, so each pair enters twice, which leaves the means as they are: family 0
  // has 19 * 18 = 342 pairs within itself and 19 * 15 = 285 with family 1. A protein is not paired
  // with itself, as that zero would make its own family look closer.
  int pairs[4][4] = {};
  for (std::size_t a = 0; a < 64; ++a)
    for (std::size_t b = 0; b < 64; ++b)
      if (a != b) {
        mean[family(a)][family(b)] += distance(a, b);
        ++pairs[family(a)][family(b)];
      }
  for (int f = 0; f < 4; ++f)
    for (int g = 0; g < 4; ++g)
      if (f != g) {
        EXPECT_LT(mean[f][f] / pairs[f][f], mean[f][g] / pairs[f][g]) << f << " " << g;
      }
  // And almost every protein's nearest neighbour on the map is of its family.
  int agree = 0;
  for (std::size_t a = 0; a < 64; ++a) {
    // Starts from any protein but a itself, whose distance of 0 would beat all the others.
    std::size_t nearest = a == 0 ? 1 : 0;
    for (std::size_t b = 0; b < 64; ++b)
      if (b != a && distance(a, b) < distance(a, nearest)) nearest = b;
    agree += family(a) == family(nearest);
  }
  // Leaves room for six of the 64 proteins at the edge of another family.
  EXPECT_GE(agree, 58);
}

TEST(CliCommandsTest, PlacedEntriesOfTheMapLandNextToThemselves) {
  test_support::ScratchFolder folder;
  ASSERT_EQ(
      RunCli({"map", Sample("proteins64.fasta"), "-o", "m.csv", "--iterations", "300"}).status, 0);
  // The .seq sample holds the same proteins in the same order as the .fasta one; the equal
  // fractions checked below confirm it row by row.
  ASSERT_EQ(RunCli({"place", "m.csv", Sample("proteins64.seq"), "-o", "p.csv"}).status, 0);
  const std::vector<MapRow> map = Rows(folder.Read("m.csv"));
  const std::vector<MapRow> placed = Rows(folder.Read("p.csv"));
  ASSERT_EQ(placed.size(), map.size());
  // The largest distance between two entries of the map. The limit of one hundredth of it makes
  // the check independent of the map's scale.
  double extent = 0;
  for (const MapRow& a : map)
    for (const MapRow& b : map) extent = std::max(extent, std::hypot(a.x - b.x, a.y - b.y));
  for (std::size_t k = 0; k < map.size(); ++k) {
    EXPECT_EQ(placed[k].fractions, map[k].fractions);
    EXPECT_LT(std::hypot(placed[k].x - map[k].x, placed[k].y - map[k].y), 0.01 * extent) << k;
  }
  // From the default number of threads; the run with one thread must give the same bytes.
  const std::string first = folder.Read("p.csv");
  ASSERT_EQ(
      RunCli({"place", "m.csv", Sample("proteins64.seq"), "-o", "p.csv", "--threads", "1"}).status,
      0);
  EXPECT_EQ(folder.Read("p.csv"), first);

  // An export of the window program's batch driver is a map too.
  folder.Write("export.csv",
               "number,name,residues,A,C,D,E,F,G,H,I,K,L,M,N,P,Q,R,S,T,V,W,Y,x,y,description\n"
               "1,\"AAA\",2,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.25,0.5,\n"
               "2,\"CCC\",2,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0.75,0.5,\n");
  folder.Write("a.fasta", ">a\nAAAA\n");
  ASSERT_EQ(RunCli({"place", "export.csv", "a.fasta", "-o", "q.csv"}).status, 0);
  // It starts at its twin AAA, which leaves the sums as an identical
  // composition; CCC alone then puts it its composition distance away.
  const std::vector<MapRow> q = Rows(folder.Read("q.csv"));
  ASSERT_EQ(q.size(), 1u);
  // AAA and CCC differ by 1 in both A and C, so their distance is the root of 2. Measured from CCC
  // at 0.75 towards the start at 0.25, x becomes 0.75 - 1.41421 = -0.66421. Both twins have y =
  // 0.5, so nothing moves the entry up or down.
  EXPECT_NEAR(q[0].x, 0.75 - std::sqrt(2.0), 1e-9);
  EXPECT_EQ(q[0].y, 0.5);
}

TEST(CliCommandsTest, PlacingManyBatchesKeepsTheOrderAndARefusedEntryWritesNothing) {
  // Entries are placed a batch at a time while the next batch is read: enough
  // of them here for three batches.
  test_support::ScratchFolder folder;
  ASSERT_EQ(RunCli({"map", Sample("proteins64.fasta"), "-o", "m.csv", "--iterations", "5"}).status,
            0);
  const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
  std::string many;
  for (int k = 0; k < 20000; ++k) {
    many += ">e" + std::to_string(k) + "\n";
    // Varies the sequences without a random source. For k = 0 the indices r * r % 20 run 0, 1, 4,
    // 9, 16, 5 and on, which gives ACFLTGTLFCAC; each further k shifts them by 7, so the pattern
    // repeats after 20 entries.
    for (int r = 0; r < 12; ++r) many += residues[(k * 7 + r * r) % 20];
    many += "\n";
  }
  folder.Write("many.fasta", many);
  ASSERT_EQ(RunCli({"place", "m.csv", "many.fasta", "-o", "one.csv", "--threads", "1"}).status, 0);
  ASSERT_EQ(RunCli({"place", "m.csv", "many.fasta", "-o", "three.csv", "--threads", "3"}).status,
            0);
  const std::string placed = folder.Read("three.csv");
  EXPECT_EQ(placed, folder.Read("one.csv"));
  const std::vector<MapRow> rows = Rows(placed);
  ASSERT_EQ(rows.size(), 20000u);
  // Checks the order on a sample of rows, since both tables could be equal and still be shuffled
  // in the same way. A step of 997 reaches from e0 to e19940.
  for (std::size_t k = 0; k < rows.size(); k += 997) EXPECT_EQ(rows[k].id, "e" + std::to_string(k));
  // Each entry is placed alone: the last ones, placed in a run of their own,
  // land where the long run put them.
  folder.Write("last.fasta", many.substr(many.find(">e19990\n")));
  ASSERT_EQ(RunCli({"place", "m.csv", "last.fasta", "-o", "last.csv"}).status, 0);
  const std::vector<MapRow> last = Rows(folder.Read("last.csv"));
  ASSERT_EQ(last.size(), 10u);
  for (std::size_t k = 0; k < last.size(); ++k) {
    // Exact equality of doubles is meant: the entries placed before it must not change an entry's
    // position even by rounding.
    EXPECT_EQ(last[k].x, rows[19990 + k].x) << k;
    EXPECT_EQ(last[k].y, rows[19990 + k].y) << k;
  }

  folder.Write("late.fasta", many + ">broken\n\n");
  folder.Write("out.csv", "kept\n");
  const CliRun late = RunCli({"place", "m.csv", "late.fasta", "-o", "out.csv"});
  EXPECT_EQ(late.status, 1);
  EXPECT_EQ(late.err,
            "aminomap-cli: late.fasta:40001: the entry \"broken\" holds none of the "
            "residues ACDEFGHIKLMNPQRSTVWY\n");
  EXPECT_EQ(folder.Read("out.csv"), "kept\n");
}

// Splits without keeping the line ends; an empty text gives no lines, and a last line without a
// line end still counts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(CliCommandsTest, ProgressGoesToStandardErrorOnlyWhenAskedOrATerminal) {
  test_support::ScratchFolder folder;
  const std::vector<std::string> map = {
      "map", Sample("proteins64.fasta"), "-o", "m.csv", "--iterations", "3"};
  const std::vector<std::string> lines =
      Lines(RunCli(With(map, {"--tolerance", "0", "--progress"})).err);
  // One line for each of the three iterations and a closing summary.
  ASSERT_EQ(lines.size(), 4u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k].rfind("iteration " + std::to_string(k + 1) + " of 3, error 0.", 0), 0u)
        << lines[k];
    EXPECT_NE(lines[k].find(" s left"), std::string::npos) << lines[k];
  }
  EXPECT_EQ(lines[3].rfind("error 0.", 0), 0u) << lines[3];
  EXPECT_NE(lines[3].find(" after 3 iterations, from 0."), std::string::npos) << lines[3];
  EXPECT_EQ(RunCli(map).err, "");  // standard error is a file here, not a terminal
  // When both are given, --quiet wins.
  EXPECT_EQ(RunCli(With(map, {"--progress", "--quiet"})).err, "");
}

TEST(CliCommandsTest, TheReportedErrorIsThePlainFormula) {
  test_support::ScratchFolder folder;
  // A start of our own, with two proteins at one place.
  std::string start = "x,y\n";
  // x takes 8 values and y only 5, so 64 proteins share 40 places: k = 40 has k / 8 % 5 = 0 and
  // falls on k = 0. The table has no id column, so its rows are matched to the entries by order
  // alone.
  for (int k = 0; k < 64; ++k)
    start += std::to_string(0.01 * (k % 8)) + "," + std::to_string(0.013 * (k / 8 % 5)) + "\n";
  folder.Write("start.csv", start);
  // No iterations, so the written positions are the start and the reported error must be the one
  // for exactly those positions.
  const CliRun run = RunCli({"map", Sample("proteins64.fasta"), "-o", "m.csv", "--start",
                             "start.csv", "--iterations", "0", "--progress"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.err);
  ASSERT_EQ(lines.size(), 1u);
  double reported = 0, from = 0;
  int iterations = -1;
  ASSERT_EQ(std::sscanf(lines[0].c_str(), "error %lf after %d iterations, from %lf", &reported,
                        &iterations, &from),
            3)
      << lines[0];
  EXPECT_EQ(iterations, 0);
  // Without a step the error at the end is the error at the start, to the last bit.
  EXPECT_EQ(reported, from);
  // The error from the written table alone, pair by pair, in double.
  const std::vector<MapRow> rows = Rows(folder.Read("m.csv"));
  ASSERT_EQ(rows.size(), 64u);
  // The error is the sum over all pairs of (target - d)^2 / target, divided by the sum of the
  // targets. target is the distance between two compositions, d the distance between their points
  // on the map.
  double stress = 0, sum = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < i; ++j) {
      double squared = 0;
      // Takes the first nineteen fractions, A to W; the twentieth, Y, has no part in the distance.
      for (int m = 0; m < 19; ++m)
        squared += (rows[i].fractions[m] - rows[j].fractions[m]) *
                   (rows[i].fractions[m] - rows[j].fractions[m]);
      // Two equal compositions have a target of 0, by which the next lines would divide, so the
      // pair stays out of both sums.
      if (squared == 0) continue;
      const double target = std::sqrt(squared);
      const double d = std::hypot(rows[i].x - rows[j].x, rows[i].y - rows[j].y);
      stress += (target - d) * (target - d) / target;
      sum += target;
    }
  // The limit is relative to the error itself: it leaves room for sums added up in another order,
  // but not for one done in single precision.
  EXPECT_NEAR(reported, stress / sum, 1e-12 * reported);
}

TEST(CliCommandsTest, AContourMapIsTheMapItsExportIs) {
  test_support::ScratchFolder folder;
  // Looks for aminomap-batch beside the command line tool, so both programs have to be built into
  // the same folder.
  const std::string batch =
      (std::filesystem::path(AMINOMAP_CLI_PROGRAM).parent_path() / "aminomap-batch").string();
  // One session saves the same map in both forms, so any difference below comes from how place
  // reads them.
  ASSERT_EQ(test_support::RunChild(
                batch, {"open-seq", Sample("proteins64.seq"), "settings", "30", "0.3", "continue",
                        "save-map", "saved.map", "export-csv", "saved.csv"})
                .status,
            0);
  ASSERT_EQ(
      RunCli({"place", "saved.map", Sample("new_sequences.seq"), "-o", "from_map.csv"}).status, 0);
  ASSERT_EQ(
      RunCli({"place", "saved.csv", Sample("new_sequences.seq"), "-o", "from_csv.csv"}).status, 0);
  // Equal bytes need the export to keep every digit of the compositions and positions that place
  // works from.
  EXPECT_EQ(folder.Read("from_map.csv"), folder.Read("from_csv.csv"));
  EXPECT_EQ(Rows(folder.Read("from_map.csv")).size(), 3u);

  // Nine bytes under a name ending in capital .MAP. Only the start of the message is pinned, which
  // must name the file.
  folder.Write("short.MAP", "not a map");
  const CliRun refused =
      RunCli({"place", "short.MAP", Sample("new_sequences.seq"), "-o", "out.csv"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err.rfind("aminomap-cli: short.MAP: ", 0), 0u) << refused.err;
  EXPECT_FALSE(std::filesystem::exists("out.csv"));
}

TEST(CliCommandsTest, LandmarkMapsArePlacedAndStillThreadFree) {
  test_support::ScratchFolder folder;
  // 24 landmarks for 64 proteins, so the other 40 have to get their positions in another way.
  const std::vector<std::string> arguments = {
      "map", Sample("proteins64.fasta"), "-o", "l.csv", "--landmarks", "24"};
  ASSERT_EQ(RunCli(With(arguments, {"--threads", "1"})).status, 0);
  const std::string one = folder.Read("l.csv");
  ASSERT_EQ(RunCli(With(arguments, {"--threads", "7"})).status, 0);
  EXPECT_EQ(folder.Read("l.csv"), one);
  const std::vector<MapRow> rows = Rows(one);
  ASSERT_EQ(rows.size(), 64u);
  // Rows reads an empty x or y as NaN, so this also fails for an entry that was left without a
  // position.
  for (const MapRow& row : rows) EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y));
}

}  // namespace
