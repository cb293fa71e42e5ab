#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "proteome/csv_reader.h"
#include "proteome/protein_row.h"
#include "scale/compositions.h"

namespace proteome {

// The columns of the twenty fractions A to Y in a table's header; a header
// without one of them is refused.
using FractionColumns = std::array<std::size_t, scale::kFractions>;
FractionColumns FindFractionColumns(const CsvReader& csv);

// A row's fractions, each a number within 0 and 1.
scale::Composition FractionsOf(const CsvReader& csv, const std::vector<std::string>& fields,
                               const FractionColumns& columns);

// The entries of a table of compositions: a table that compose or map wrote,
// an aminomap-batch export or any CSV with the columns A to Y. Each row's
// fractions are its composition; its id (or name), description and length
// (or an export's residues) are the table's where it has those columns,
// otherwise empty and 0.
class TableEntryReader {
 public:
  explicit TableEntryReader(LineStream lines);

  bool Next(ProteinRow& row);
  const files::LineStream& lines() const { return csv_.lines().lines(); }

 private:
  CsvReader csv_;
  FractionColumns fractions_;
  std::optional<std::size_t> id_, description_, length_;
  std::vector<std::string> fields_;
};

}  // namespace proteome
