#include "core/error_worker.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/mapping_probes.h"
#include "core/mapping_state.h"
#include "core/mapping_sums.h"
#include "reference/random_data_set.h"

namespace {

void BusyWait(std::chrono::microseconds span) {
  const auto until = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < until) {
  }
}

// Each answer is the error of the plane it was started on, whoever takes the
// request up: the caller when it asks at once, the worker when the caller
// waits long enough, and either in between. Each round asks at once first and
// then after a delay that sweeps across the worker's computation.
TEST(ErrorWorkerTest, EveryResultIsTheErrorOfThePlaneItStartedOn) {
  constexpr int kCount = 48;
  core::DataSet data = testdata::RandomDataSet(kCount, 777);
  core::MappingState state;
  core::ComputeNormalisingSum(data, state, kCount);
  const core::CompositionTable table(data, kCount);
  core::PlanePositions plane(data, kCount);
  core::ErrorWorker worker(table, plane, kCount - 1, state.normalisingSum);
  for (int round = 0; round < 3000; ++round)
    for (const auto delay : {std::chrono::microseconds(0), std::chrono::microseconds(round % 20)}) {
      double& moved = plane.x[round % kCount];
      moved = core::Real6(moved + 0.125).value();
      const core::Real6 expected =
          core::MappingError(plane, table, kCount - 1, state.normalisingSum);
      worker.Start(plane);
      moved += 1.0;  // the worker holds its own copy
      BusyWait(delay);
      EXPECT_EQ(worker.Result().value(), expected.value()) << "round " << round;
      moved -= 1.0;
    }
}

// Requests far apart, so that the worker sleeps at once between them: each
// answer is still the error of its own plane, taken up by whoever comes first.
TEST(ErrorWorkerTest, RequestsFarApartAreAnsweredFromTheirOwnPlanes) {
  constexpr int kCount = 48;
  core::DataSet data = testdata::RandomDataSet(kCount, 778);
  core::MappingState state;
  core::ComputeNormalisingSum(data, state, kCount);
  const core::CompositionTable table(data, kCount);
  core::PlanePositions plane(data, kCount);
  core::ErrorWorker worker(table, plane, kCount - 1, state.normalisingSum);
  for (int round = 0; round < 60; ++round) {
    double& moved = plane.y[round % kCount];
    moved = core::Real6(moved - 0.25).value();
    const core::Real6 expected = core::MappingError(plane, table, kCount - 1, state.normalisingSum);
    BusyWait(std::chrono::microseconds(600));
    worker.Start(plane);
    moved += 1.0;
    BusyWait(std::chrono::microseconds(round % 3 * 100));
    EXPECT_EQ(worker.Result().value(), expected.value()) << "round " << round;
    moved -= 1.0;
  }
}

}  // namespace
