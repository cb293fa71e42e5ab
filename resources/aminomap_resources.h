#pragma once

#include "resources/resource_types.h"

namespace resources {

inline constexpr int kIterationBoxId = 120;

// "Dialog_4": the check box and the four class buttons, 412 to 415 in class order.
inline constexpr int kPaintClusterCheckId = 410;
inline constexpr int kFirstClassButtonId = 412;

const Menu& AminomapMenu();                  // menu 102
const AcceleratorTable& EditAccelerators();  // accelerator table 100
const IconImage& ProgramIcon();              // "Icon_1"
const DialogTemplate& AboutBox();            // "AboutBox"
const DialogTemplate& ClusterDialog();       // "Dialog_4"

}  // namespace resources
