#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "golden_folder.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct CompareCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> expected;  // file, bytes
  std::vector<std::pair<std::string, std::string>> actual;
  std::vector<std::string> differences;
};

void Fill(const test_support::ScratchFolder& scratch, const std::string& folder,
          const std::vector<std::pair<std::string, std::string>>& files) {
  fs::create_directories(scratch.path() / folder);
  for (const auto& [name, bytes] : files) scratch.Write(folder + "/" + name, bytes);
}

TEST(CompareFoldersTest, ReportsEveryFileThatDiffers) {
  const std::string csv = "number,name\n1,\"A\"\n";
  const CompareCase cases[] = {
      {"same bytes",
       {{"stdout", "count: 3\n"}, {"m.csv", csv}},
       {{"stdout", "count: 3\n"}, {"m.csv", csv}},
       {}},
      {"one byte changed",
       {{"m.csv", csv}},
       {{"m.csv", "number,name\n2,\"A\"\n"}},
       {"m.csv: at offset 12 expected '1', got '2'"}},
      {"line end changed",
       {{"error.txt", "  2\r\n"}},
       {{"error.txt", "  2\n\n"}},
       {"error.txt: at offset 3 expected byte 13, got byte 10"}},
      {"cut short",
       {{"stdout", "count: 3\n"}},
       {{"stdout", "count: 3"}},
       {"stdout: 9 bytes expected, 8 written"}},
      {"not written", {{"error.txt", "  0\r\n"}}, {}, {"error.txt: not written"}},
      {"written, not expected",
       {},
       {{"error.txt", "  0\r\n"}},
       {"error.txt: written, not expected"}},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(c.name);
    const test_support::ScratchFolder scratch;
    Fill(scratch, "expected", c.expected);
    Fill(scratch, "actual", c.actual);
    EXPECT_EQ(golden::CompareFolders(scratch.path() / "expected", scratch.path() / "actual"),
              c.differences);
  }
}

}  // namespace
