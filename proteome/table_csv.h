#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "proteome/entry_stream.h"

namespace proteome {

// The header of every table aminomap-cli writes.
std::string TableHeader();

// One row of it: accession, entry name, organism, taxon and gene as the
// description's header tells them (headers::ParseHeader; empty where it does
// not); x and y are left empty when there is no position.
std::string TableRow(const ProteinRow& row, std::optional<double> x, std::optional<double> y);

}  // namespace proteome
