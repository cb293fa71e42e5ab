// The final error against R's Sammon mapping (MASS::sammon) on 2,000
// proteins from the same start with the same number of iterations, where R
// with MASS is installed.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "scale/sammon_run.h"
#include "scale/starts.h"
#include "scale/worker_pool.h"
#include "scale_fixtures.h"
#include "support/child_run.h"
#include "support/scratch_folder.h"

namespace {

bool PeerInstalled() {
  return test_support::RunChild("Rscript", {"-e", "suppressMessages(library(MASS))"}).status == 0;
}

TEST(PeerTest, TheFinalErrorIsNoWorseThanMassSammonsFromTheSameStart) {
  if (!PeerInstalled()) GTEST_SKIP() << "R with MASS is not installed: the comparison is skipped";
  test_support::ScratchFolder folder;
  const std::vector<scale::Composition> c = scale_tests::Compositions(2000, 12, 17);
  const scale::Layout start = scale::PrincipalComponentStart(c);
  {
    std::ofstream table(folder.path() / "set.csv");
    char buffer[64];
    for (std::size_t p = 0; p < c.size(); ++p) {
      for (int m = 0; m < 19; ++m) {
        std::snprintf(buffer, sizeof buffer, "%.17g,", c[p][m]);
        table << buffer;
      }
      std::snprintf(buffer, sizeof buffer, "%.17g,%.17g\n", start.x[p], start.y[p]);
      table << buffer;
    }
  }
  constexpr int kIterations = 40;
  const std::string script =
      "suppressMessages(library(MASS)); t <- as.matrix(read.csv('set.csv', header = FALSE)); "
      "r <- sammon(dist(t[, 1:19]), y = t[, 20:21], niter = " +
      std::to_string(kIterations) +
      ", tol = 0, trace = FALSE); cat(sprintf('%.17g', r[['stress']]), file = 'peer.txt')";
  const test_support::ProgramRun peerRun = test_support::RunChild("Rscript", {"-e", script});
  ASSERT_EQ(peerRun.status, 0) << peerRun.err;
  const double peer = std::stod(folder.Read("peer.txt"));

  scale::MapSettings settings;
  settings.iterations = kIterations;
  settings.tolerance = 0;
  settings.threads = scale::AllThreads();
  const scale::MapResult ours = scale::MapCompositions(c, start, settings);
  EXPECT_LE(ours.stress, peer) << "start " << ours.startStress;
  std::printf("final error from the same start after %d iterations: %.9g here, %.9g by MASS\n",
              kIterations, ours.stress, peer);
}

}  // namespace
