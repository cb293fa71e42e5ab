#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "core/data_set.h"
#include "core/error_history.h"
#include "core/mapping_state.h"
#include "core/position_generator.h"
#include "ui/cluster_state.h"
#include "ui/placed_on_screen.h"
#include "ui/protein_groups.h"
#include "ui/view_state.h"

namespace ui {

// Everything the program keeps for the life of its window.
struct AppState {
  core::DataSet data;
  core::MappingSettings settings;
  core::MappingState mapping;
  core::PositionGenerator generator;
  ViewState view;
  ClusterSelection cluster;
  ClusterDialogState clusterDialog;
  std::int16_t lastCentred = 0;
  std::set<std::string> lineList;  // ascending byte order, no duplicates
  int namesSelection = 0;
  ProteinGroups proteinGroups;       // figures only; nothing the window shows
  core::ErrorHistory lastRunErrors;  // of the run that ended last, for figures
  PlacedOnScreen placedOnScreen;     // kept by painting for the placing progress
  // Where error.txt and results files go (output_files.h); empty: as the
  // window writes them.
  std::string outputFolder;
};

}  // namespace ui
