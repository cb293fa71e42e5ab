#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/data_set.h"
#include "ui/protein_groups.h"

namespace batch::aminomap {

// A groups file: the header line "name,group", then one "name,group" line per
// protein (CSV: a field may be in double quotes, "" inside being one quote);
// names as the data set holds them or as export-csv shows them, each once,
// among the count loaded proteins; a group is any text but empty, blanks
// around it dropped; at most figure::kGroupColours groups. Empty lines are passed over. Gives the
// groups (none after the header alone), or the first fault as "line N: ...".
std::variant<ui::ProteinGroups, std::string> ReadGroupsFile(std::string_view bytes,
                                                            const core::DataSet& data);

}  // namespace batch::aminomap
