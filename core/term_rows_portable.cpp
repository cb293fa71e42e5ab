#include "core/lane_kernels.h"
#include "core/portable_lanes.h"
#include "core/term_rows.h"

namespace core {

void FillDerivativeRowPortable(const RowInputs& in, DerivativeRow& row) {
  LaneKernels<PortableLanes>::FillDerivativeRow(in, row);
}

void FillErrorRowPortable(const RowInputs& in, ErrorRow& row) {
  LaneKernels<PortableLanes>::FillErrorRow(in, row);
}

}  // namespace core
