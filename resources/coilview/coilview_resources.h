#pragma once

#include <string>

#include "resources/edit_accelerators.h"
#include "resources/resource_types.h"

namespace resources::coilview {

// The commands of coilview's menu 102.
enum Command : int {
  kStartProjection = 399,
  kProjectMissingPoint = 400,
  kSettings = 402,
};

const Menu& HelixMenu();  // menu 102

inline constexpr int kIterationsEditId = 304;
inline constexpr int kLearningFactorEditId = 305;
inline constexpr int kMissingPointEditId = 306;
inline constexpr int kCreateMissingPointCheckId = 307;
inline constexpr long kLastHelixPoint = 50;   // points are numbered 0..50
inline constexpr int kSettingsTextLimit = 5;  // characters each edit of Settings holds

// "Dialog_2", Settings: the three edits as text and the check box; edit 306
// only passes OK with a point from 0 to 50, whose value comes back read.
struct SettingsTransfer {
  std::string iterations;
  std::string learningFactor;
  bool createMissingPoint = false;
  std::string missingPoint;
  long missingPointRead = 0;

  static const DialogTemplate& Template();
  void Exchange(DataExchange& exchange) {
    exchange.Text(kIterationsEditId, iterations);
    exchange.Text(kLearningFactorEditId, learningFactor);
    exchange.Check(kCreateMissingPointCheckId, createMissingPoint);
    exchange.Text(kMissingPointEditId, missingPoint);
    exchange.Integer(kMissingPointEditId, missingPointRead);
  }
};

}  // namespace resources::coilview
