#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <system_error>
#include <thread>

#include "core/mapping_engine.h"
#include "reference/random_data_set.h"
#include "reference/reference_mapping.h"

namespace {

class SilentObserver : public core::RunObserver {
 public:
  void OnIteration(std::int16_t) override {}
};

constexpr int kStored = 0;
constexpr int kDiffers = 1;
constexpr int kThreadsLeft = 2;  // the limit did not take: nothing shown
constexpr int kNoUser = 3;
constexpr int kThrew = 4;  // the run let the failure out: the program would end

bool SameBits(core::Real6 a, core::Real6 b) {
  return std::bit_cast<std::uint64_t>(a.value()) == std::bit_cast<std::uint64_t>(b.value());
}

// In a child limited to the processes it has, so that no thread can start:
// the run, large enough to want a thread of its own, must go on one thread
// and store what the reference stores.
int RunWithoutThreads(const core::DataSet& start, const core::MappingState& startState,
                      const core::DataSet& expected, const core::ErrorHistory& expectedHistory,
                      core::Real6 expectedError) {
  if (::geteuid() == 0) {  // the super-user passes the limit: drop to a user it binds
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
      return kNoUser;
  }
  const struct rlimit one = {1, 1};
  if (::setrlimit(RLIMIT_NPROC, &one) != 0) return kThreadsLeft;
  try {
    std::thread([] {}).join();
    return kThreadsLeft;
  } catch (const std::system_error&) {
  }
  core::DataSet data = start;
  core::MappingState state = startState;
  core::PositionGenerator generator;
  SilentObserver observer;
  const core::ErrorHistory history =
      core::RunMapping(data, core::MappingSettings{}, state, generator,
                       core::RunSlots::WholeSet(start.count), observer);
  if (history.size() != expectedHistory.size() || !SameBits(state.error, expectedError))
    return kDiffers;
  for (std::size_t it = 0; it < history.size(); ++it)
    if (!SameBits(history[it], expectedHistory[it])) return kDiffers;
  for (int slot = 0; slot < start.count; ++slot)
    if (!SameBits(data.slots[slot].x, expected.slots[slot].x) ||
        !SameBits(data.slots[slot].y, expected.slots[slot].y))
      return kDiffers;
  return kStored;
}

TEST(ThreadShortageTest, ARunThatGetsNoThreadGoesOnOneAndStoresTheSameBits) {
  constexpr int kCount = 64;
  const core::DataSet start = testdata::RandomDataSet(kCount, 31);
  const core::MappingState startState;
  core::DataSet expected = start;
  core::MappingState expectedState = startState;
  core::PositionGenerator generator;
  const core::ErrorHistory expectedHistory =
      reference::RunMapping(expected, core::MappingSettings{}, expectedState, generator,
                            core::RunSlots::WholeSet(kCount));

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = kThrew;
    try {
      code = RunWithoutThreads(start, startState, expected, expectedHistory, expectedState.error);
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kNoUser || WEXITSTATUS(status) == kThreadsLeft)
    GTEST_SKIP() << "no way here to keep a thread from starting";
  EXPECT_EQ(WEXITSTATUS(status), kStored);
}

}  // namespace
