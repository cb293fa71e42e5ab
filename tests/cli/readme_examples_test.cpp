/*
 * Cuts the shell block behind a marker comment out of the README, saves it as a script in a
 * scratch folder that links to the built programs and the samples, and runs it with sh, so the
 * printed commands themselves are what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/child_run.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The README's aminomap-cli examples, run as written from a folder that
// looks like the project folder after a build.
TEST(ReadmeExamplesTest, TheExamplesRunAsWritten) {
  const std::string readme = test_support::FileBytes(std::string(PROJECT_FOLDER) + "/README.md");
  const std::size_t marker = readme.find("<!-- cli examples -->\n```sh\n");
  ASSERT_NE(marker, std::string::npos);
  // Starts past the line break after the opening fence, which keeps the language word sh out of
  // the script.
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
  // The examples are a shell script: sh runs them on purpose.
  const test_support::ProgramRun run = test_support::RunChild("sh", {"-e", "examples.sh"});
  // Because of -e a plain command that fails ends the script, so a later success cannot hide it.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, 25), "id,description,accession,");
  for (const char* written : {"compositions.csv", "map.csv", "placed.csv", "again.csv",
                              "export.csv", "placed-export.csv"})
    EXPECT_TRUE(fs::exists(folder.path() / written)) << written;
}

}  // namespace
