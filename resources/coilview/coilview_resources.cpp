#include "resources/coilview/coilview_resources.h"

namespace resources::coilview {

const Menu& HelixMenu() {
  static const Menu menu{102,
                         {
                             {"&Start Projection", {}, kStartProjection},
                             {"&Project missing Point", {}, kProjectMissingPoint},
                             {"Options", {{kSettings, "Settings..."}}},
                         }};
  return menu;
}

// The controls stand in the order Tab visits them: top to bottom.
const DialogTemplate& SettingsTransfer::Template() {
  constexpr int kLimit = kSettingsTextLimit;
  static const DialogTemplate dialog{
      "Dialog_2",
      "Settings",
      16,
      17,
      113,
      106,
      {},
      0,
      {{ControlKind::Edit, kIterationsEditId, {}, 7, 2, 16, 12, kLimit},
       {ControlKind::Edit, kLearningFactorEditId, {}, 7, 20, 16, 12, kLimit},
       {ControlKind::Text, -1, "# of iterations", 31, 6, 52, 8},
       {ControlKind::Text, -1, "Learnig Factor", 30, 24, 51, 8},
       {ControlKind::CheckBox, kCreateMissingPointCheckId, "Create Missing Point", 5, 44, 103, 10},
       {ControlKind::Edit,
        kMissingPointEditId,
        {},
        5,
        59,
        16,
        12,
        kLimit,
        RangeCheck{0, kLastHelixPoint, IntegerText::Low16Bits}},
       {ControlKind::Text, -1, "Missing Point (out of 50)", 28, 63, 81, 8},
       {ControlKind::DefaultButton, 1, "&OK", 7, 85, 35, 14},
       {ControlKind::PushButton, 2, "&Cancel", 71, 85, 31, 14},
       {ControlKind::ShadedFrame, 308, {}, 2, 37, 109, 43}}};
  return dialog;
}

}  // namespace resources::coilview
