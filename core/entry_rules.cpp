#include "core/entry_rules.h"

#include "core/fasta_file.h"
#include "files/byte_source.h"

namespace core {

std::string_view FirstWord(std::string_view text) {
  std::size_t from = 0;
  while (from < text.size() && IsBlank(text[from])) ++from;
  std::size_t to = from;
  while (to < text.size() && !IsBlank(text[to])) ++to;
  return text.substr(from, to - from);
}

void AppendUpperCase(std::string& text, std::string_view line) {
  const std::size_t at = text.size();
  text.append(line);
  for (std::size_t k = at; k < text.size(); ++k)
    if (text[k] >= 'a' && text[k] <= 'z') text[k] = static_cast<char>(text[k] - 'a' + 'A');
}

SequenceGrammar GrammarOf(std::string_view path) {
  return path == files::kStandardInputName || IsFastaFileName(path) ? SequenceGrammar::Fasta
                                                                    : SequenceGrammar::Own;
}

}  // namespace core
