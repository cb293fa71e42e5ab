#include "golden_folder.h"

#include <fstream>
#include <set>
#include <sstream>

#include "support/child_run.h"
#include "support/file_bytes.h"

namespace golden {

namespace fs = std::filesystem;

namespace {

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Names of the regular files below folder, relative to it.
std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
  return names;
}

std::string Printable(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 32 && byte < 127) return std::string("'") + c + "'";
  std::ostringstream code;
  code << "byte " << static_cast<int>(byte);
  return code.str();
}

std::string Difference(const std::string& name, const std::string& expected,
                       const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::ostringstream line;
  line << name << ": ";
  if (at < expected.size() && at < actual.size())
    line << "at offset " << at << " expected " << Printable(expected[at]) << ", got "
         << Printable(actual[at]);
  else
    line << expected.size() << " bytes expected, " << actual.size() << " written";
  return line.str();
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string ProgramName(const fs::path& caseFolder) {
  if (!fs::exists(caseFolder / "program")) return "aminomap-batch";
  const std::vector<std::string> words = Words(test_support::FileBytes(caseFolder / "program"));
  return words.empty() ? std::string() : words.front();
}

std::vector<std::string> CompareFolders(const fs::path& expected, const fs::path& actual) {
  std::vector<std::string> differences;
  const std::set<std::string> written = FileNames(actual);
  for (const std::string& name : FileNames(expected)) {
    if (written.count(name) == 0) {
      differences.push_back(name + ": not written");
      continue;
    }
    const std::string want = test_support::FileBytes(expected / name);
    const std::string got = test_support::FileBytes(actual / name);
    if (want != got) differences.push_back(Difference(name, want, got));
  }
  for (const std::string& name : written)
    if (!fs::exists(expected / name)) differences.push_back(name + ": written, not expected");
  return differences;
}

fs::path RunCase(const fs::path& program, const fs::path& caseFolder, const fs::path& work) {
  const fs::path session = work / "session";
  const fs::path result = work / "result";
  fs::create_directories(session);
  fs::create_directories(result);
  std::set<std::string> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(caseFolder)) {
    const std::string name = entry.path().filename().string();
    if (name == "commands" || name == "program" || name == "expected") continue;
    fs::copy(entry.path(), session / name, fs::copy_options::recursive);
    inputs.insert(name);
  }
  const test_support::ProgramRun run = test_support::RunChild(
      program, Words(test_support::FileBytes(caseFolder / "commands")), {.folder = session});
  WriteBytes(result / "stdout", run.out);
  WriteBytes(result / "stderr", run.err);
  // As a shell gives the status of a program a signal ended.
  const int status = run.signal != 0 ? 128 + run.signal : run.status;
  WriteBytes(result / "exit", std::to_string(status) + "\n");
  for (const fs::directory_entry& entry : fs::directory_iterator(session)) {
    const std::string name = entry.path().filename().string();
    if (inputs.count(name) == 0) fs::copy(entry.path(), result / name, fs::copy_options::recursive);
  }
  return result;
}

}  // namespace golden
