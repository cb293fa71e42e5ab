#include "batch/aminomap/groups_file.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "figure/group_palette.h"
#include "files/text_lines.h"
#include "text/csv_line.h"
#include "text/shown_text.h"

namespace batch::aminomap {

namespace {

std::optional<std::vector<std::string>> Fields(std::string_view line) {
  return text::SplitCsvLine(line, text::BareQuotes::Kept);
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

std::string Quoted(std::string_view text) { return "\"" + text::ShownName(text) + "\""; }

// The loaded proteins by the names a groups file may give them: the name's
// bytes, and the name as export-csv and names show it (control bytes escaped,
// other bytes as text). The bytes come first, so a name shown like another
// one's bytes still finds its own protein.
class LoadedNames {
 public:
  explicit LoadedNames(const core::DataSet& data) {
    for (int slot = 0; slot < data.count; ++slot) {
      const std::string& name = data.slots[static_cast<std::size_t>(slot)].name;
      raw_.insert(name);
      shown_.emplace(text::ShownName(name), name);
    }
  }

  // The name as the data set holds it, or nothing when no protein has it.
  std::optional<std::string> Find(const std::string& written) const {
    if (raw_.contains(written)) return written;
    if (const auto found = shown_.find(written); found != shown_.end()) return found->second;
    return std::nullopt;
  }

 private:
  std::set<std::string> raw_;
  std::map<std::string, std::string> shown_;  // the first protein of each shown form
};

}  // namespace

std::variant<ui::ProteinGroups, std::string> ReadGroupsFile(std::string_view bytes,
                                                            const core::DataSet& data) {
  const LoadedNames loaded(data);

  files::LineReader lines(files::WithoutByteOrderMark(bytes));
  const std::optional<std::vector<std::string>> header = Fields(lines.ReadLine());
  if (!header || header->size() != 2 || Lower(text::Trimmed((*header)[0])) != "name" ||
      Lower(text::Trimmed((*header)[1])) != "group")
    return std::string("line 1: the header must be name,group");

  ui::ProteinGroups groups;
  std::map<std::string, int> lineOf;
  for (int number = 2; !lines.AtEnd(); ++number) {
    const std::string line = lines.ReadLine();
    if (text::Trimmed(line).empty()) continue;
    const std::string at = "line " + std::to_string(number) + ": ";
    const std::optional<std::vector<std::string>> fields = Fields(line);
    if (!fields || fields->size() != 2) return at + "expected name,group";
    const std::string& written = (*fields)[0];
    const std::string group(text::Trimmed((*fields)[1]));
    if (group.empty()) return at + "no group for " + Quoted(written);
    const std::optional<std::string> found = loaded.Find(written);
    if (!found) return at + "no loaded protein is named " + Quoted(written);
    const std::string& name = *found;
    if (const auto earlier = lineOf.find(name); earlier != lineOf.end())
      return at + Quoted(name) + " has a group already, on line " + std::to_string(earlier->second);
    auto known = std::find(groups.names.begin(), groups.names.end(), group);
    if (known == groups.names.end()) {
      if (groups.names.size() == figure::kGroupColours)
        return at + "a group more than the " + std::to_string(figure::kGroupColours) +
               " a figure can tell apart: " + Quoted(group);
      groups.names.push_back(group);
      known = groups.names.end() - 1;
    }
    groups.groupOf[name] = static_cast<int>(known - groups.names.begin());
    lineOf[name] = number;
  }
  return groups;
}

}  // namespace batch::aminomap
