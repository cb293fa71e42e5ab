/*
 * Cuts the shell block that follows a marker comment out of the README, runs it with sh in a
 * scratch folder and checks its output and files. Links in that folder lead to the built programs
 * and the samples, so relative paths in the block resolve.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The README's aminomap-cli examples, run as written from a folder that
// looks like the project folder after a build.
TEST(ReadmeExamplesTest, TheExamplesRunAsWritten) {
  const std::string readme = cli_tests::FileText(std::string(PROJECT_FOLDER) + "/README.md");
  const std::size_t marker = readme.find("<!-- cli examples -->\n```sh\n");
  ASSERT_NE(marker, std::string::npos);
  // The script starts on the line after the opening fence and ends before the next one.
  const std::size_t begin = readme.find('\n', readme.find("```sh", marker)) + 1;
  const std::size_t end = readme.find("```", begin);
  const std::string script = readme.substr(begin, end - begin);
  ASSERT_NE(script.find("aminomap-cli map"), std::string::npos);

  test_support::ScratchFolder folder;
  fs::create_directories(folder.path() / "build");
  fs::create_directory_symlink(fs::path(AMINOMAP_CLI_PROGRAM).parent_path(),
                               folder.path() / "build" / "apps");
  fs::create_directory_symlink(fs::path(PROJECT_FOLDER) / "samples", folder.path() / "samples");
  folder.Write("examples.sh", script);
  // With -e the shell stops at the first failing command, so a zero status vouches for more than
  // the last one.
  const int status = std::system("sh -e examples.sh >examples.out 2>examples.err");
  EXPECT_EQ(status, 0) << folder.Read("examples.err");
  // The 25 characters are exactly the length of this start of a CSV header.
  EXPECT_EQ(folder.Read("examples.out").substr(0, 25), "id,description,accession,");
  for (const char* written : {"compositions.csv", "map.csv", "placed.csv", "again.csv",
                              "export.csv", "placed-export.csv"})
    EXPECT_TRUE(fs::exists(folder.path() / written)) << written;
}

}  // namespace
