#include "core/entry_rules.h"

#include "core/fasta_file.h"
#include "files/byte_source.h"

namespace core {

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
