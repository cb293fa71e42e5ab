#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <variant>

#include "cli/commands.h"
#include "figure/group_palette.h"
#include "figure/map_figure.h"
#include "figure/number_text.h"
#include "figure/sequential_palette.h"
#include "files/file_bytes.h"
#include "headers/database_id.h"
#include "headers/header_fields.h"
#include "interactive/map_page.h"
#include "metadata/metadata_colouring.h"
#include "proteome/input_error.h"
#include "proteome/map_table.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"
#include "text/bidi_isolation.h"
#include "text/shown_text.h"

namespace cli {

namespace {

constexpr const char* kProgram = "aminomap-cli";

// A label as short as it can be told: the entry name of a database id, else
// the id.
std::string LabelOf(const std::string& id) {
  const std::string name = headers::DatabaseIdOf(id).entryName;
  return text::ShownName(name.empty() ? id : name);
}

metadata::Colouring ReadColouring(const Options& options, const proteome::MapTable& table) {
  auto bytes = files::ReadFileBytes(options.metadata, files::kMaxTextFileBytes);
  if (const auto* error = std::get_if<files::FileError>(&bytes))
    throw proteome::InputError::Unreadable(options.metadata, 0, error->reason);
  auto read = metadata::ReadMetadataTable(std::get<std::string>(bytes));
  if (const auto* fault = std::get_if<metadata::MetadataFault>(&read))
    throw proteome::InputError(options.metadata, fault->line, fault->reason);
  std::vector<std::vector<std::string>> keys;
  keys.reserve(table.ids.size());
  for (const std::string& id : table.ids) keys.push_back({id, headers::DatabaseIdOf(id).accession});
  auto coloured = metadata::ColourByColumn(std::get<metadata::MetadataTable>(read), options.colorBy,
                                           options.key, keys, {"id", "accession"});
  if (const auto* fault = std::get_if<metadata::MetadataFault>(&coloured))
    throw proteome::InputError(options.metadata, fault->line, fault->reason);
  return std::get<metadata::Colouring>(std::move(coloured));
}

std::string TitleOf(const Options& options, std::size_t proteins) {
  const std::string file = std::filesystem::path(options.inputs.front()).filename().string();
  std::string title = text::BidiIsolated(text::ShownName(file)) + ": " + std::to_string(proteins) +
                      (proteins == 1 ? " protein" : " proteins");
  if (!options.colorBy.empty())
    title += ", coloured by " + text::BidiIsolated(text::ShownName(options.colorBy));
  return title;
}

// The page's legend for a numeric column: its range in kValueBins equal
// parts, each a category in the colour of its middle, so that a reader can
// hide a part of the range; proteins without a value are the last category.
constexpr int kValueBins = 8;

std::vector<interactive::PageCategory> ValueBins(const figure::ColourBar& bar) {
  std::vector<interactive::PageCategory> bins;
  // Each end divided first where the range is beyond the doubles.
  const double span = bar.high - bar.low;
  const double width =
      std::isfinite(span) ? span / kValueBins : bar.high / kValueBins - bar.low / kValueBins;
  for (int b = 0; b < kValueBins; ++b) {
    const double from = bar.low + b * width;
    const double to = b + 1 == kValueBins ? bar.high : from + width;
    bins.push_back({figure::ValueText(from) + " to " + figure::ValueText(to),
                    figure::SequentialColour((b + 0.5) / kValueBins)});
  }
  return bins;
}

int BinOf(double shade) {
  return std::min(kValueBins - 1, std::max(0, static_cast<int>(shade * kValueBins)));
}

// The map as the interactive page shows it: each point with its id, header
// line, the organism of a UniProt-style header and its metadata value.
interactive::PageMap PageOf(const Options& options, const proteome::MapTable& table,
                            const figure::MapFigureInput& input,
                            const metadata::Colouring* colouring) {
  interactive::PageMap page;
  page.title = input.title;
  page.distanceUnit = input.distanceUnit;
  if (colouring) page.fieldNames = {options.colorBy};
  const bool binned = colouring && colouring->colourBar;
  if (binned) page.categories = ValueBins(*colouring->colourBar);
  const int firstGroup = static_cast<int>(page.categories.size());
  for (const figure::MapGroup& group : input.groups)
    if (!binned || &group == &input.groups[static_cast<std::size_t>(colouring->noValueGroup)])
      page.categories.push_back({group.name, group.colour});
  const std::size_t n = table.ids.size();
  page.points.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    interactive::PagePoint point;
    point.id = table.ids[k];
    point.description = table.descriptions[k];
    point.organism = headers::ParseHeader(table.descriptions[k]).organism;
    if (colouring) point.fields = {colouring->valueOf[k]};
    point.x = table.layout.x[k];
    point.y = table.layout.y[k];
    if (!colouring)
      point.category = 0;
    else if (binned)
      point.category = colouring->shadeOf[k] ? BinOf(*colouring->shadeOf[k]) : firstGroup;
    else
      point.category = colouring->groupOf[k];
    page.points.push_back(std::move(point));
  }
  return page;
}

}  // namespace

void Plot(const Options& options) {
  const proteome::MapTable table = proteome::ReadMapTable(options.inputs.front());
  const std::size_t n = table.ids.size();
  figure::MapFigureInput input;
  input.title = TitleOf(options, n);
  input.distanceUnit = "composition distance";
  input.heightFromLayout = true;
  input.namedPointsLimit = kNamedPointsLimit;

  std::optional<metadata::Colouring> colouring;
  std::vector<std::size_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = k;
  if (options.metadata.empty()) {
    input.groups.push_back({"proteins", figure::GroupColour(10)});
  } else {
    colouring = ReadColouring(options, table);
    if (const std::string message = metadata::MatchMessage(*colouring); !message.empty())
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, text::ShownName(options.metadata).c_str(),
                   message.c_str());
    input.groups = colouring->groups;
    input.colourBar = colouring->colourBar;
    order = colouring->drawOrder;
  }
  input.points.reserve(n);
  for (const std::size_t k : order)
    input.points.push_back(
        {table.layout.x[k], table.layout.y[k], LabelOf(table.ids[k]),
         colouring ? colouring->groupOf[k] : 0,
         colouring && !colouring->colourOf.empty() ? colouring->colourOf[k] : std::nullopt});

  if (interactive::IsMapPageName(options.output)) {
    const interactive::PageMap page =
        PageOf(options, table, input, colouring ? &*colouring : nullptr);
    if (const auto error = interactive::WriteMapPage(page, options.output))
      throw proteome::InputError::Unwritable(options.output, error->reason);
    return;
  }
  render::EnsureGuiApplication(kProgram);
  const figure::Figure figure = figure::LayOutMap(input, render::MeasureFigureText);
  if (const auto error = render::SaveFigurePicture(
          kProgram, options.output, *render::PictureFormatOf(options.output), figure))
    throw proteome::InputError::Unwritable(options.output, error->reason);
}

}  // namespace cli
