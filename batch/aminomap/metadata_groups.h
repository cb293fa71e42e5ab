#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/data_set.h"
#include "metadata/metadata_table.h"
#include "ui/protein_groups.h"

namespace batch::aminomap {

struct MetadataGroups {
  ui::ProteinGroups groups;
  std::string matchMessage;  // metadata::MatchMessage's line; empty when all met
};

// The groups, or the numeric scale, of one column of a metadata table
// (metadata::ColourByColumn), keyed by its first column; a row reaches a
// loaded protein by its name (as the data set holds it or as export-csv
// shows it), by the first word of its FASTA header, or by the accession in
// that word. Proteins without a value are "no value".
std::variant<MetadataGroups, metadata::MetadataFault> ReadMetadataGroups(std::string_view bytes,
                                                                         const std::string& column,
                                                                         const core::DataSet& data);

}  // namespace batch::aminomap
