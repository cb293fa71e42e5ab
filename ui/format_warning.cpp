#include "ui/format_warning.h"

#include <string>

#include "core/sequence_entries.h"
#include "text/shown_text.h"

namespace ui {

void WarnOfMissingEntryEnds(Session& session, const ChosenFile& file) {
  if (!core::MissesOwnFormatEnds(file.path, file.bytes)) return;
  session.shell.MessageBox(
      "\"" + text::ShownName(file.path) +
          "\" is read in the program's own sequence format by its name, but no line of it holds "
          "\"*\", which ends each entry there: its entries run on into one another. A FASTA file "
          "is read as FASTA by the name *.fasta, *.fa, *.faa or *.fas.",
      "File Warning", platform::MessageButtons::Ok, platform::MessageIcon::Exclamation);
}

}  // namespace ui
