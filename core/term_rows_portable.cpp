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

int RunDerivativeSumsPortable(const DerivativeRow& row, int begin, int end, double* sums) {
  return LaneKernels<PortableLanes>::RunSums<2>(row.terms, row.bounds, begin, end, sums);
}

int RunErrorSumPortable(const ErrorRow& row, int begin, int end, double* sum) {
  return LaneKernels<PortableLanes>::RunSums<1>(row.terms, row.bounds, begin, end, sum);
}

}  // namespace core
