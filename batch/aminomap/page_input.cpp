#include "batch/aminomap/page_input.h"

#include "batch/aminomap/figure_input.h"
#include "headers/header_fields.h"
#include "text/shown_text.h"

namespace batch::aminomap {

interactive::PageMap MapPageOf(const ui::AppState& state) {
  const figure::MapFigureInput figure = MapFigureOf(state);
  interactive::PageMap page;
  page.title = figure.title;
  page.distanceUnit = figure.distanceUnit;
  page.fieldNames = {"accession", "entry_name", "taxon", "gene"};
  for (const figure::MapGroup& group : figure.groups)
    page.categories.push_back({group.name, group.colour});
  const int proteins = state.data.shownCount;
  for (std::size_t i = 0; i < figure.points.size(); ++i) {
    const figure::MapPoint& point = figure.points[i];
    interactive::PagePoint& shown = page.points.emplace_back();
    shown.x = point.x;
    shown.y = point.y;
    shown.category = point.group;
    shown.id = point.label;
    if (i >= static_cast<std::size_t>(proteins)) {
      shown.description = figure.groups[static_cast<std::size_t>(point.group)].name;
      continue;
    }
    const core::ProteinEntry& entry = state.data.slots[i];
    if (!entry.identifier.empty()) shown.id = text::ShownName(entry.identifier);
    shown.description = text::ShownName(entry.description);
    const headers::HeaderFields fields = headers::ParseHeader(entry.description);
    shown.organism = text::ShownName(fields.organism);
    for (const std::string* field :
         {&fields.accession, &fields.entryName, &fields.taxon, &fields.gene})
      shown.fields.push_back(text::ShownName(*field));
  }
  return page;
}

}  // namespace batch::aminomap
