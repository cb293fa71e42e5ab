#pragma once

#include "ui/chosen_file.h"
#include "ui/session.h"

namespace ui {

// Sequence files are read by their names; one read in the own format whose
// entries never end as that format ends them (core::MissesOwnFormatEnds) is
// most likely FASTA under another name, so a warning says so. The file is
// still read as its name calls for.
void WarnOfMissingEntryEnds(Session& session, const ChosenFile& file);

}  // namespace ui
