#include "batch/aminomap/metadata_groups.h"

#include "headers/database_id.h"
#include "metadata/metadata_colouring.h"
#include "text/shown_text.h"

namespace batch::aminomap {

std::variant<MetadataGroups, metadata::MetadataFault> ReadMetadataGroups(
    std::string_view bytes, const std::string& column, const core::DataSet& data) {
  auto read = metadata::ReadMetadataTable(bytes);
  if (auto* fault = std::get_if<metadata::MetadataFault>(&read)) return std::move(*fault);
  std::vector<std::vector<std::string>> keys;
  for (int slot = 0; slot < data.count; ++slot) {
    const core::ProteinEntry& entry = data.slots[static_cast<std::size_t>(slot)];
    const std::string word = entry.description.substr(0, entry.description.find(' '));
    keys.push_back(
        {entry.name, text::ShownName(entry.name), word, headers::DatabaseIdOf(word).accession});
  }
  auto coloured =
      metadata::ColourByColumn(std::get<metadata::MetadataTable>(read), column, std::nullopt, keys,
                               {"name", "name", "full identifier", "accession"});
  if (auto* fault = std::get_if<metadata::MetadataFault>(&coloured)) return std::move(*fault);
  const metadata::Colouring& colouring = std::get<metadata::Colouring>(coloured);

  MetadataGroups result;
  result.matchMessage = metadata::MatchMessage(colouring);
  ui::ProteinGroups& groups = result.groups;
  groups.noneName = "no value";
  if (colouring.colourBar) {
    groups.scale =
        ui::ProteinGroups::Scale{column, colouring.colourBar->low, colouring.colourBar->high, {}};
    for (std::size_t k = 0; k < keys.size(); ++k)
      if (colouring.shadeOf[k]) groups.scale->shadeOf.emplace(keys[k][0], *colouring.shadeOf[k]);
    return result;
  }
  for (int g = 0; g < colouring.noValueGroup; ++g)
    groups.names.push_back(colouring.groups[static_cast<std::size_t>(g)].name);
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (colouring.groupOf[k] != colouring.noValueGroup)
      groups.groupOf.emplace(keys[k][0], colouring.groupOf[k]);
  return result;
}

}  // namespace batch::aminomap
