#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch_run.h"

namespace {

using batch_test::RunWords;
using batch_test::ScratchFolder;

struct MessageCase {
  std::vector<std::string> words;
  int status;
  std::string err;  // its first line
};

// Control bytes of a name are escaped, so every message keeps its one line.
TEST(ShownNames, MessagesNamingAFileStayOnOneLine) {
  ScratchFolder folder;
  const std::string dir = folder.path().string() + "/";
  const std::vector<MessageCase> cases = {
      {{"open-seq", dir + "a\nb.seq"},
       1,
       "File Error: Cannot read \"" + dir + "a\\nb.seq\": No such file or directory."},
      {{"show-results", dir + "r\r\x01.txt"},
       1,
       "File Error: Cannot read \"" + dir + "r\\r\\x01.txt\": No such file or directory."},
      {{"render", dir + "none/\xe9\n.png"},
       1,
       "File Error: Cannot write \"" + dir + "none/\xc3\xa9\\n.png\": No such file or directory."},
      {{"render", "map\r\n.jpg"},
       2,
       "aminomap-batch: render needs a FILE ending in .png or .svg, not \"map\\r\\n.jpg\""},
      {{"status\n"}, 2, "aminomap-batch: unknown command \"status\\n\""},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.words[0]);
    const batch_test::BatchRun run = RunWords(c.words);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.err);
    if (c.status == 1) {
      EXPECT_EQ(run.err, c.err + "\n");
    }
  }
}

// The set and the map file keep a name's bytes; the CSV shows them as text.
TEST(ShownNames, CsvShowsNamesAsTextWhileTheMapKeepsTheBytes) {
  ScratchFolder folder;
  const std::string name = "N\x01\xe9\t\"\x80";
  folder.Write("odd.seq", ">e\r\n" + name + "XY\r\nACDW*\r\n");
  const std::string shown = "\"N\\x01\xc3\xa9\\t\"\"\xe2\x82\xac\"";
  const batch_test::BatchRun saved =
      RunWords({"open-seq", "odd.seq", "export-csv", "-", "save-map", "odd.map", "open-map",
                "odd.map", "export-csv", "-"});
  ASSERT_EQ(saved.status, 0) << saved.err;
  const std::string row = "1," + shown + ",4,";
  const std::size_t first = saved.out.find(row);
  ASSERT_NE(first, std::string::npos) << saved.out;
  EXPECT_NE(saved.out.find(row, first + 1), std::string::npos) << saved.out;  // after the map too
  EXPECT_NE(folder.Read("odd.map").find(name + '\0'), std::string::npos);
}

// A groups file names proteins as export-csv shows them: a name with control
// bytes or bytes that are not UTF-8 is found by its shown form as well as by
// its bytes, and gets its group's colour in the figure.
TEST(ShownNames, GroupsFindNamesByTheFormExportShows) {
  ScratchFolder folder;
  folder.Write("odd.seq",
               ">e\r\nN\x01\xe9\t\r\nACDW*\r\n>f\r\nPLAIN\r\nKKLW*\r\n>g\r\nB\xe9\r\nWW*\r\n");
  // The first two as export-csv writes them; the third by its bytes.
  folder.Write("shown.csv", "name,group\n\"N\\x01\xc3\xa9\\t\",odd\nPLAIN,plain\n\"B\xe9\",odd\n");
  folder.Write("twice.csv", "name,group\nB\xe9,odd\nB\xc3\xa9,odd\n");
  const batch_test::BatchRun run =
      RunWords({"--keep-going", "open-seq", "odd.seq", "groups", "shown.csv", "plot", "shown.svg",
                "groups", "twice.csv"});
  EXPECT_EQ(run.status, 1);
  // One protein named twice, by its bytes and by its shown form.
  EXPECT_EQ(run.err,
            "Groups: \"twice.csv\", line 3: \"B\xc3\xa9\" has a group already, on line 2; the "
            "groups stay as they were.\n");
  const std::string svg = folder.Read("shown.svg");
  EXPECT_NE(svg.find("odd (2)"), std::string::npos) << svg.substr(0, 2000);
  EXPECT_NE(svg.find("plain (1)"), std::string::npos);
}

}  // namespace
