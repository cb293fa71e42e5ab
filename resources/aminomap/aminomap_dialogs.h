#pragma once

#include <array>
#include <string>
#include <vector>

#include "resources/resource_types.h"

namespace resources::aminomap {

// aminomap's dialogs: each transfer record with its template and the
// identifiers of the controls it exchanges. Commands fill a record, show it,
// and read it after OK.

// "AboutBox": nothing to exchange.
struct AboutTransfer {
  static const DialogTemplate& Template();
  void Exchange(DataExchange&) {}
};

inline constexpr int kNamesListId = 202;

// "Dialog_1", Protein Names: the lines of list box 202 and the selected one.
struct NamesTransfer {
  std::vector<std::string> lines;
  int selection = 0;

  static const DialogTemplate& Template();
  void Exchange(DataExchange& exchange) { exchange.List(lines, selection); }
};

inline constexpr int kIterationsEditId = 304;
inline constexpr int kLearningFactorEditId = 305;
inline constexpr long kMaxIterations = 999;

// "Dialog_2", Settings: both edits as text; after OK also the iterations as
// edit 304's range check read them.
struct SettingsTransfer {
  std::string iterations;
  std::string learningFactor;
  long iterationsRead = 0;

  static const DialogTemplate& Template();
  void Exchange(DataExchange& exchange) {
    exchange.Text(kIterationsEditId, iterations);
    exchange.Integer(kIterationsEditId, iterationsRead);
    exchange.Text(kLearningFactorEditId, learningFactor);
  }
};

inline constexpr int kCentreEditId = 321;

// "Dialog_3", Center Projection: edit 321's text and the top of its range
// (the proteins held); after OK the number its range check read.
struct CentreTransfer {
  std::string protein;
  long count = 0;
  long proteinRead = 0;

  static const DialogTemplate& Template();
  void Exchange(DataExchange& exchange) {
    exchange.Text(kCentreEditId, protein);
    exchange.RangeMax(kCentreEditId, count);
    exchange.Integer(kCentreEditId, proteinRead);
  }
};

// "Dialog_4": the check box and the four class buttons, 412 to 415 in class order.
inline constexpr int kPaintClusterCheckId = 410;
inline constexpr int kFirstClassButtonId = 412;

// "Dialog_4", Paint Cluster: the check box and the class buttons.
struct ClusterTransfer {
  bool paintCluster = false;
  std::array<bool, 4> classButtons{true, false, false, false};

  static const DialogTemplate& Template();
  void Exchange(DataExchange& exchange) {
    exchange.Check(kPaintClusterCheckId, paintCluster);
    for (std::size_t k = 0; k < classButtons.size(); ++k)
      exchange.Check(kFirstClassButtonId + static_cast<int>(k), classButtons[k]);
  }
};

}  // namespace resources::aminomap
