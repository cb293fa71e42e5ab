// Every folder under tests/golden is one session of a real batch program,
// compared byte for byte with what the folder expects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_folder.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGolden = GOLDEN_FOLDER;
const fs::path kProgram = AMINOMAP_BATCH_PROGRAM;

// The batch programs a golden folder may name.
fs::path Program(const fs::path& folder) {
  const std::string name = golden::ProgramName(folder);
  if (name == "coilview-batch") return COILVIEW_BATCH_PROGRAM;
  if (name == "aminomap-batch") return kProgram;
  ADD_FAILURE() << "no batch program named \"" << name << "\"";
  return kProgram;
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(kGolden))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class GoldenFolderTest : public testing::TestWithParam<std::string> {};

TEST_P(GoldenFolderTest, SessionGivesTheExpectedBytes) {
  const test_support::ScratchFolder work;
  const fs::path folder = kGolden / GetParam();
  const fs::path result = golden::RunCase(Program(folder), folder, work.path());
  EXPECT_EQ(Lines(golden::CompareFolders(folder / "expected", result)), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenFolderTest, testing::ValuesIn(CaseNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST(GoldenComparisonTest, AWrongByteInAGoldenFolderFailsItsCase) {
  const test_support::ScratchFolder work;
  const fs::path folder = work.path() / "changed";
  fs::copy(kGolden / "three_proteins", folder, fs::copy_options::recursive);
  const fs::path csv = folder / "expected" / "mapped.csv";
  std::string bytes = work.Read("changed/expected/mapped.csv");
  ASSERT_GT(bytes.size(), 100u);
  bytes[100] = bytes[100] == '1' ? '2' : '1';
  work.Write("changed/expected/mapped.csv", bytes);

  const fs::path result = golden::RunCase(kProgram, folder, work.path() / "run");
  const std::vector<std::string> differences = golden::CompareFolders(folder / "expected", result);
  ASSERT_EQ(differences.size(), 1u) << Lines(differences);
  EXPECT_EQ(differences[0].rfind("mapped.csv: at offset 100 expected", 0), 0u) << differences[0];
}

}  // namespace
