/*
 * Builds the output table's header and rows as text; the two spell out the same columns in the
 * same order, so a column added to one must be added to the other.
 */
#include "proteome/table_csv.h"

#include "core/data_set.h"
#include "headers/header_fields.h"
#include "numeric/number_format.h"
#include "text/csv_line.h"

namespace proteome {

std::string TableHeader() {
  std::string header = "id,description,accession,entry_name,organism,taxon,gene,length";
  for (const char letter : core::AminoAlphabet) (header += ',') += letter;
  return header + ",x,y\n";
}

std::string TableRow(const ProteinRow& row, std::optional<double> x, std::optional<double> y) {
  const headers::HeaderFields fields = headers::ParseHeader(row.description);
  std::string line = text::CsvField(row.id) + ',' + text::CsvField(row.description);
  for (const std::string* field :
       {&fields.accession, &fields.entryName, &fields.organism, &fields.taxon, &fields.gene})
    (line += ',') += text::CsvField(*field);
  (line += ',') += std::to_string(row.length);
  for (const double fraction : row.fractions) (line += ',') += numeric::ShortestText(fraction);
  // Both commas are written whether or not there is a position, so a row without one ends in ",,"
  // and keeps its number of columns.
  line += ',';
  if (x) line += numeric::ShortestText(*x);
  line += ',';
  if (y) line += numeric::ShortestText(*y);
  return line + '\n';
}

}  // namespace proteome
