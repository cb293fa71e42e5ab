#include "core/lane_kernels.h"
#include "core/sse2_lanes.h"
#include "core/term_rows.h"

namespace core {

AMINOMAP_ROW_KERNELS(Portable, Sse2Lanes)

}  // namespace core
