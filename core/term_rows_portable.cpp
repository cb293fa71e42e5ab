#include "core/lane_kernels.h"
#include "core/portable_lanes.h"
#include "core/term_rows.h"

namespace core {

AMINOMAP_ROW_KERNELS(Portable, PortableLanes)

}  // namespace core
