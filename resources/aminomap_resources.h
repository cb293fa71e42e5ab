#pragma once

#include "resources/resource_types.h"

namespace resources {

inline constexpr int kIterationBoxId = 120;

const Menu& AminomapMenu();                  // menu 102
const AcceleratorTable& EditAccelerators();  // accelerator table 100
const IconImage& ProgramIcon();              // "Icon_1"

}  // namespace resources
