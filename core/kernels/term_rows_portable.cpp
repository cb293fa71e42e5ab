/*
 * Defines the Portable entry points by instantiating the shared lane kernels at two lanes.
 */
#include "core/kernels/lane_kernels.h"
#include "core/kernels/sse2_lanes.h"
#include "core/kernels/term_rows.h"

namespace core {

AMINOMAP_ROW_KERNELS(Portable, Sse2Lanes)

}  // namespace core
