#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A golden folder is one batch session kept as data:
//   commands     the batch program's words, separated by blanks or line ends
//   program      the batch program's name (aminomap-batch when there is none)
//   expected/    stdout, stderr and exit (the exit status and a line end), and
//                every file the session leaves beside its inputs, byte for byte
//   anything else: the session's input files, copied beside it before it runs
namespace golden {

// Compares every file of expected with the file of the same name in actual,
// byte for byte, and reports the files of actual that expected lacks. One
// line per difference; none when the folders hold the same bytes.
std::vector<std::string> CompareFolders(const std::filesystem::path& expected,
                                        const std::filesystem::path& actual);

// The name of the batch program that runs caseFolder's session.
std::string ProgramName(const std::filesystem::path& caseFolder);

// Runs the session of caseFolder with the batch program at program, in a
// folder of its own below work, and gathers what it gave in work/result:
// stdout, stderr, exit and the files it wrote. Returns work/result.
std::filesystem::path RunCase(const std::filesystem::path& program,
                              const std::filesystem::path& caseFolder,
                              const std::filesystem::path& work);

}  // namespace golden
