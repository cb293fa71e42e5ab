/*
 * Pins two rules about file names. DerivedTextName cuts by count and not at a dot, while
 * IsSameFile lets the disk decide where both files exist and compares the names where one or both
 * are missing.
 */
#include "files/file_names.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(DerivedTextNameTest, TheLastThreeCharactersBecomeTxt) {
  // "set.long" loses "ong" and becomes "set.l" plus "txt"; a path shorter than three characters is
  // replaced whole.
  const struct {
    const char* path;
    const char* derived;
  } cases[] = {
      {"/data/set.map", "/data/set.txt"},
      {"set.seq", "set.txt"},
      {"set.SEQ", "set.txt"},
      {"set.mp", "settxt"},
      {"set.long", "set.ltxt"},
      {"set", "txt"},
      {"x.txt", "x.txt"},
      {"ab", "txt"},
      {"", "txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(files::DerivedTextName(c.path), c.derived) << c.path;
}

TEST(IsSameFileTest, TheFileItselfWhereBothExistTheNamesOtherwise) {
  test_support::ScratchFolder folder;
  const std::string file = folder.Write("a.txt", "x");
  // Both files hold the same byte, so telling them apart cannot rest on their content.
  const std::string other = folder.Write("b.txt", "x");
  std::filesystem::create_symlink(file, folder.path() / "link.txt");
  EXPECT_TRUE(files::IsSameFile(file, file));
  EXPECT_TRUE(files::IsSameFile(file, "a.txt"));  // the folder is the current directory
  EXPECT_TRUE(files::IsSameFile(file, (folder.path() / "." / "a.txt").string()));
  EXPECT_TRUE(files::IsSameFile(file, (folder.path() / "link.txt").string()));
  EXPECT_FALSE(files::IsSameFile(file, other));
  EXPECT_TRUE(files::IsSameFile("missing.txt", "missing.txt"));
  EXPECT_FALSE(files::IsSameFile("missing.txt", "other.txt"));
  EXPECT_FALSE(files::IsSameFile(file, "missing.txt"));
}

}  // namespace
