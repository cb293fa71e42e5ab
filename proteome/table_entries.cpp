/*
 * Reads protein entries out of a table's rows. The columns are looked up by name once, when the
 * reader is built, and Next then picks a row's fields by those positions; the fractions must be
 * there and in range, while id, description and length may be missing.
 */
#include "proteome/table_entries.h"

#include <charconv>
#include <utility>

#include "core/data_set.h"

namespace proteome {

FractionColumns FindFractionColumns(const CsvReader& csv) {
  FractionColumns columns{};
  for (int k = 0; k < scale::kFractions; ++k)
    columns[k] = csv.Need(std::string(1, core::AminoAlphabet[k]));
  return columns;
}

scale::Composition FractionsOf(const CsvReader& csv, const std::vector<std::string>& fields,
                               const FractionColumns& columns) {
  scale::Composition composition{};
  for (int k = 0; k < scale::kFractions; ++k) {
    composition[k] = csv.Number(fields, columns[k]);
    if (composition[k] < 0 || composition[k] > 1)
      throw csv.Error(csv.line_(), "the fraction " + fields[columns[k]] + " of " +
                                       core::AminoAlphabet[k] + " is not within 0 and 1");
  }
  return composition;
}

// The lookups read csv_, which is declared first and so built before them. Where both names exist,
// id wins over name and length over residues.
TableEntryReader::TableEntryReader(LineStream lines)
    : csv_(std::move(lines)),
      fractions_(FindFractionColumns(csv_)),
      id_(csv_.Find("id") ? csv_.Find("id") : csv_.Find("name")),
      description_(csv_.Find("description")),
      length_(csv_.Find("length") ? csv_.Find("length") : csv_.Find("residues")) {}

bool TableEntryReader::Next(ProteinRow& row) {
  if (!csv_.Next(fields_)) return false;
  row.line = csv_.line_();
  row.fractions = FractionsOf(csv_, fields_, fractions_);
  row.id = id_ ? fields_[*id_] : std::string();
  row.description = description_ ? fields_[*description_] : std::string();
  row.length = 0;
  if (length_) {
    const std::string& field = fields_[*length_];
    const auto result = std::from_chars(field.data(), field.data() + field.size(), row.length);
    // from_chars stops at the first character it can't use, so the end is checked too: "12a" is
    // refused, as are an empty field and -3.
    if (result.ec != std::errc() || result.ptr != field.data() + field.size() || row.length < 0)
      throw csv_.Error(row.line, "\"" + field + "\" in the column of the length is not a count");
  }
  return true;
}

}  // namespace proteome
