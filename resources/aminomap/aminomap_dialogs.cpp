#include "resources/aminomap/aminomap_dialogs.h"

namespace resources::aminomap {

const DialogTemplate& AboutTransfer::Template() {
  static const DialogTemplate box{"AboutBox",
                                  "About Lumaplot",
                                  10,
                                  38,
                                  199,
                                  102,
                                  "Helv",
                                  8,
                                  {{ControlKind::ShadedFrame, -1, {}, 14, 13, 170, 54},
                                   {ControlKind::Icon, -1, "Icon_1", 25, 17, 0, 0},
                                   {ControlKind::CentredText, -1, "Lumaplot", 41, 21, 108, 8},
                                   {ControlKind::CentredText, -1, "Ver. 1.10", 58, 30, 73, 8},
                                   {ControlKind::DefaultButton, 1, "&Ok", 78, 76, 36, 18}}};
  return box;
}

const DialogTemplate& NamesTransfer::Template() {
  static const DialogTemplate dialog{
      "Dialog_1",
      "Projected Protein Names...",
      11,
      13,
      149,
      219,
      {},
      0,
      {{ControlKind::Text, 201, " # - [#AA], [Name],  X, Y coordinates", 3, 5, 142, 8},
       {ControlKind::ListBox, kNamesListId, {}, 4, 13, 142, 184},
       {ControlKind::DefaultButton, 1, "&OK", 58, 201, 30, 14}}};
  return dialog;
}

const DialogTemplate& SettingsTransfer::Template() {
  static const DialogTemplate dialog{
      "Dialog_2",
      "Settings",
      16,
      17,
      113,
      106,
      {},
      0,
      {{ControlKind::Edit, kIterationsEditId, {}, 7, 2, 16, 12, 5, RangeCheck{0, kMaxIterations}},
       {ControlKind::Edit, kLearningFactorEditId, {}, 7, 21, 16, 12, 5},
       {ControlKind::Text, -1, "# of iterations", 35, 5, 48, 8},
       {ControlKind::Text, -1, "Learnig Factor", 35, 24, 47, 8},
       {ControlKind::DefaultButton, 1, "&OK", 7, 85, 35, 14},
       {ControlKind::PushButton, 2, "&Cancel", 71, 85, 31, 14}}};
  return dialog;
}

const DialogTemplate& CentreTransfer::Template() {
  static const DialogTemplate dialog{
      "Dialog_3",
      "Center Projection ...",
      18,
      18,
      142,
      80,
      {},
      0,
      {{ControlKind::Edit, kCentreEditId, {}, 51, 10, 16, 12, 3, RangeCheck{0, {}}},
       {ControlKind::PushButton, 1, "&OK", 19, 54, 30, 14},
       {ControlKind::DefaultButton, 2, "&Cancel", 85, 54, 30, 14},
       {ControlKind::Text, -1, "Put point #", 12, 12, 36, 8},
       {ControlKind::Text, -1, "into the center of the graph", 12, 29, 104, 8}}};
  return dialog;
}

const DialogTemplate& ClusterTransfer::Template() {
  static const DialogTemplate dialog{
      "Dialog_4",
      "Paint Proteins Cluster",
      18,
      18,
      142,
      91,
      {},
      0,
      {{ControlKind::CheckBox, kPaintClusterCheckId, "Paint proteins cluster", 18, 7, 102, 10},
       {ControlKind::GroupBox, 108, {}, 20, 19, 60, 68},
       {ControlKind::RadioButton, kFirstClassButtonId, "19 alpha ", 22, 26, 55, 10},
       {ControlKind::RadioButton, kFirstClassButtonId + 1, "15 beta ", 22, 42, 55, 10},
       {ControlKind::RadioButton, kFirstClassButtonId + 2, "14 alpha+beta", 22, 58, 55, 10},
       {ControlKind::RadioButton, kFirstClassButtonId + 3, "16 alpha/beta", 22, 74, 55, 10},
       {ControlKind::PushButton, 1, "OK", 100, 30, 30, 14},
       {ControlKind::DefaultButton, 2, "Cancel", 100, 73, 30, 14}}};
  return dialog;
}

}  // namespace resources::aminomap
