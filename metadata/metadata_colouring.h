#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "figure/map_figure.h"
#include "metadata/metadata_table.h"

namespace metadata {

// Categories beyond this many fold: the largest one fewer keep their own
// colours, the rest share "other".
inline constexpr std::size_t kMostCategories = 12;

// The proteins of a map coloured by one column of a table.
struct Colouring {
  std::vector<figure::MapGroup> groups;              // in legend order; "no value" last
  std::vector<int> groupOf;                          // per protein
  std::vector<std::string> valueOf;                  // per protein: its value, empty for none
  std::vector<std::optional<figure::Rgb>> colourOf;  // per protein, for a numeric column
  std::vector<std::optional<double>> shadeOf;        // the same as places from 0 to 1
  std::optional<figure::ColourBar> colourBar;        // for a numeric column
  std::size_t unmatchedRows = 0;                     // rows whose key no protein answers to
  std::size_t proteinsWithoutRow = 0;                // proteins no row's key reaches
  int noValueGroup = 0;                              // the grey group: no row, or an empty value
  // The proteins in the order to draw them: those without a value first,
  // then "other", then the categories from the largest to the smallest, or
  // the values from low to high; so that the few stay in sight on top of the
  // many, and so that markers of one colour follow each other.
  std::vector<std::size_t> drawOrder;
};

// Each protein answers to the texts of its keys (proteinKeys[k]); a row
// reaches every protein that answers to its key column (the first column, or
// the one named key), and a protein takes the first row that reaches it.
// Blanks around keys and values are dropped. A column whose values, where not
// empty, are all finite numbers is numeric: SequentialColour over its range
// among the proteins, with a colour bar; any other is categories: the
// groups' colour-blind-safe colours, the largest category first (ties in the
// order they first appear); beyond kMostCategories, the largest eleven and
// "other" (the twelfth colour). Proteins without a value are grey ("no
// value"). A column the header lacks, a key on two rows, or keyed rows of
// which none reaches a protein, is a fault; the last tells a key of each
// side, the first protein's with keys by keyKinds (what each of its keys
// is, such as "id" and "accession"), e.g. `no row matches a protein: keys
// look like "GO:0001" (line 2), proteins like "sp|P69905|HBA_HUMAN" (id) or
// "P69905" (accession)`.
std::variant<Colouring, MetadataFault> ColourByColumn(
    const MetadataTable& table, const std::string& column, const std::optional<std::string>& key,
    const std::vector<std::vector<std::string>>& proteinKeys,
    const std::vector<std::string>& keyKinds);

// The one line that tells how far rows and proteins met, e.g. "3 rows match
// no protein, 1 protein has no row"; empty when every row and protein met.
std::string MatchMessage(const Colouring& colouring);

}  // namespace metadata
