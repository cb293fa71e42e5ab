#pragma once

#include "resources/edit_accelerators.h"
#include "resources/resource_types.h"

namespace resources::aminomap {

// The commands of aminomap's menu 102.
enum AminomapCommand : int {
  kNew = 344,
  kOpenContourMap = 351,
  kSaveContourMap = 352,
  kPlaceNewSequences = 355,
  kSaveNewSequenceNote = 356,
  kShowProjected = 357,
  kOpenSeqInfo = 342,
  kOpenSequences = 24330,
  kAppendSequences = 340,
  kExit = 24340,
  kCopyToClipboard = 405,
  kContinue = 399,
  kRestart = 400,
  kSettings = 402,
  kZoom = 370,
  kProteinNames = 401,
  kCentre = 403,
  kSilent = 404,
  kPaintCluster = 406,
  kAnnotation = 407,
  kAbout = 601,
};

inline constexpr int kIterationBoxId = 120;

const Menu& AminomapMenu();      // menu 102
const IconImage& ProgramIcon();  // "Icon_1"

}  // namespace resources::aminomap
