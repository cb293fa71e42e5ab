#include <cctype>
#include <cstdio>
#include <filesystem>
#include <variant>

#include "cli/commands.h"
#include "cli/html_map.h"
#include "cli/input_error.h"
#include "cli/map_table.h"
#include "figure/group_palette.h"
#include "figure/map_figure.h"
#include "files/file_bytes.h"
#include "metadata/metadata_colouring.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"
#include "text/shown_text.h"

namespace cli {

namespace {

constexpr const char* kProgram = "aminomap-cli";

// A label as short as it can be told: the entry name of a "db|ACCESSION|NAME"
// id, else the id.
std::string LabelOf(const std::string& id) {
  const std::size_t last = id.rfind('|');
  const bool uniprot = !metadata::AccessionOf(id).empty() && last + 1 < id.size();
  return text::ShownName(uniprot ? id.substr(last + 1) : id);
}

metadata::Colouring ReadColouring(const Options& options, const MapTable& table) {
  auto bytes = files::ReadFileBytes(options.metadata, files::kMaxTextFileBytes);
  if (const auto* error = std::get_if<files::FileError>(&bytes))
    throw InputError(options.metadata, 0, "cannot read: " + error->reason);
  auto read = metadata::ReadMetadataTable(std::get<std::string>(bytes));
  if (const auto* fault = std::get_if<metadata::MetadataFault>(&read))
    throw InputError(options.metadata, fault->line, fault->reason);
  std::vector<std::vector<std::string>> keys;
  keys.reserve(table.ids.size());
  for (const std::string& id : table.ids)
    keys.push_back({id, std::string(metadata::AccessionOf(id))});
  auto coloured = metadata::ColourByColumn(std::get<metadata::MetadataTable>(read), options.colorBy,
                                           options.key, keys);
  if (const auto* fault = std::get_if<metadata::MetadataFault>(&coloured))
    throw InputError(options.metadata, fault->line, fault->reason);
  return std::get<metadata::Colouring>(std::move(coloured));
}

std::string TitleOf(const Options& options, std::size_t proteins) {
  std::string title =
      text::ShownName(std::filesystem::path(options.inputs.front()).filename().string()) + ": " +
      std::to_string(proteins) + (proteins == 1 ? " protein" : " proteins");
  if (!options.colorBy.empty()) title += ", coloured by " + text::ShownName(options.colorBy);
  return title;
}

}  // namespace

bool IsHtmlName(const std::string& path) {
  std::string end =
      path.substr(path.rfind('.') == std::string::npos ? path.size() : path.rfind('.'));
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return end == ".html" || end == ".htm";
}

void Plot(const Options& options) {
  const MapTable table = ReadMapTable(options.inputs.front());
  const std::size_t n = table.ids.size();
  figure::MapFigureInput input;
  input.title = TitleOf(options, n);
  input.distanceUnit = "composition distance";
  input.heightFromLayout = true;
  input.namedPointsLimit = kNamedPointsLimit;

  std::vector<int> groupOf(n, 0);
  std::vector<std::optional<figure::Rgb>> colourOf(n);
  std::vector<std::size_t> order(n);
  for (std::size_t k = 0; k < n; ++k) order[k] = k;
  std::vector<std::string> values;
  if (options.metadata.empty()) {
    input.groups.push_back({"proteins", figure::GroupColour(10)});
  } else {
    metadata::Colouring colouring = ReadColouring(options, table);
    if (const std::string message = metadata::MatchMessage(colouring); !message.empty())
      std::fprintf(stderr, "%s: %s: %s\n", kProgram, text::ShownName(options.metadata).c_str(),
                   message.c_str());
    input.groups = std::move(colouring.groups);
    input.colourBar = colouring.colourBar;
    groupOf = std::move(colouring.groupOf);
    if (!colouring.colourOf.empty()) colourOf = std::move(colouring.colourOf);
    order = std::move(colouring.drawOrder);
    values = std::move(colouring.valueOf);
  }
  input.points.reserve(n);
  for (const std::size_t k : order)
    input.points.push_back(
        {table.layout.x[k], table.layout.y[k], LabelOf(table.ids[k]), groupOf[k], colourOf[k]});

  if (IsHtmlName(options.output)) {
    HtmlMapInput html{input.title, options.colorBy, input.groups, {}, input.colourBar};
    html.points.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t k = order[i];
      const figure::MapPoint& p = input.points[i];
      html.points.push_back(
          {p.x, p.y, table.ids[k], table.descriptions[k],
           values.empty() ? std::string() : values[k], p.group,
           p.colour ? *p.colour : input.groups[static_cast<std::size_t>(p.group)].colour});
    }
    if (const auto error = files::ReplaceFile(options.output, HtmlMap(html)))
      throw InputError(options.output, 0, "cannot write: " + error->reason);
    return;
  }
  render::EnsureGuiApplication(kProgram);
  const figure::Figure figure = figure::LayOutMap(input, render::MeasureFigureText);
  if (const auto error = render::SaveFigurePicture(
          kProgram, options.output, *render::PictureFormatOf(options.output), figure))
    throw InputError(options.output, 0, "cannot write: " + error->reason);
}

}  // namespace cli
