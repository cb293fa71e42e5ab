#include "batch/aminomap/aminomap_commands.h"
#include "core/numeric.h"
#include "headers/header_fields.h"
#include "numeric/number_format.h"
#include "resources/aminomap/aminomap_resources.h"
#include "text/shown_text.h"

namespace batch::aminomap {

namespace {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// A text column: empty, or the text as shown in double quotes.
std::string TextField(std::string_view text) {
  return text.empty() ? std::string() : Quoted(text::ShownName(text));
}

// What a UniProt header tells, then the full identifier, each a column after
// the description.
std::string HeaderColumns(const core::ProteinEntry& entry) {
  const headers::HeaderFields fields = headers::ParseHeader(entry.description);
  std::string columns;
  for (const std::string* field : {&fields.accession, &fields.entryName, &fields.organism,
                                   &fields.taxon, &fields.gene, &entry.identifier})
    (columns += ',') += TextField(*field);
  return columns;
}

std::string CsvTable(const core::DataSet& data) {
  std::string csv = "number,name,residues";
  for (const char letter : core::AminoAlphabet) (csv += ',') += letter;
  csv += ",x,y,description,accession,entry_name,organism,taxon,gene,id\n";
  for (int slot = 0; slot < data.count; ++slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    csv += std::to_string(slot + 1) + ',' + Quoted(text::ShownName(entry.name)) + ',' +
           numeric::ShortestText(entry.composition[core::kResidueCountIndex].value());
    for (int k = 0; k < core::kResidueCountIndex; ++k)
      csv += ',' + numeric::ShortestText(entry.composition[k].value());
    csv += ',' + numeric::ShortestText(entry.x.value()) + ',' +
           numeric::ShortestText(entry.y.value()) + ',' + TextField(entry.description) +
           HeaderColumns(entry) + '\n';
  }
  return csv;
}

ui::Outcome ExportCsv(BatchContext& context, const Arguments& arguments) {
  return batch::WriteExport(context.shell, context.out, arguments[0],
                            CsvTable(context.window.state().data));
}

ui::Outcome Status(BatchContext& context, const Arguments&) {
  const ui::AppState& state = context.window.state();
  context.out << "count: " << state.data.count << '\n'
              << "shown: " << state.data.shownCount << '\n'
              << "iterations: " << state.mapping.iterationCount << '\n'
              << "previous-error: " << core::FormatSci(state.mapping.previousError, 23) << '\n'
              << "error: " << core::FormatSci(state.mapping.error, 23) << '\n';
  if (state.cluster.shown)
    context.out << "cluster-median: " << core::FormatSci(state.cluster.median, 23) << '\n';
  if (state.data.showProjected) context.out << "projected: " << state.data.projectedCount << '\n';
  return ui::Outcome::Done;
}

}  // namespace

void AddDataSetCommands(BatchCommandTable& table) {
  table.push_back(MenuCommand("new", resources::aminomap::kNew));
  table.push_back(Reading(FileCommand("open-seq", resources::aminomap::kOpenSequences)));
  table.push_back(Reading(FileCommand("append-seq", resources::aminomap::kAppendSequences)));
  table.push_back(Reading(FileCommand("open-seqinfo", resources::aminomap::kOpenSeqInfo)));
  table.push_back(FileCommand("save-map", resources::aminomap::kSaveContourMap));
  table.push_back(Reading(FileCommand("open-map", resources::aminomap::kOpenContourMap)));
  table.push_back({"export-csv", "FILE", 1, ExportCsv, {}, {}, batch::FileUse::Writes});
  table.push_back({"status", "", 0, Status});
}

}  // namespace batch::aminomap
