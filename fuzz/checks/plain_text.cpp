#include "checks/plain_text.h"

#include "core/numeric.h"

namespace fuzz {

std::vector<std::string> PlainLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') {
      line += bytes[i];
      continue;
    }
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

LetterCounts CountLetters(std::string_view text) {
  LetterCounts counts;
  for (const char c : text) {
    const std::size_t k = std::string_view("ACDEFGHIKLMNPQRSTVWY").find(c);
    if (k == std::string_view::npos) continue;
    ++counts.letters[k];
    ++counts.residues;
  }
  return counts;
}

bool HasComposition(const core::ProteinEntry& slot, const LetterCounts& counts) {
  if (slot.composition[core::kResidueCountIndex].value() != counts.residues) return false;
  for (int k = 0; k < 20; ++k) {
    const core::Real6 expected =
        counts.residues == 0
            ? core::Real6()
            : core::Real6(static_cast<core::Extended>(counts.letters[k]) / counts.residues);
    if (!(slot.composition[k] == expected)) return false;
  }
  return true;
}

std::string_view WithoutLeadingMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

}  // namespace fuzz
