#pragma once

#include <string>
#include <vector>

#include "batch/coilview/coilview_batch.h"
#include "support/program_run.h"

namespace coilview_test {

using BatchRun = test_support::ProgramRun;

// One coilview-batch session run in this process, with what it wrote.
inline BatchRun RunWords(const std::vector<std::string>& words) {
  return test_support::RunInProcess([&](std::ostream& out, std::ostream& err) {
    return batch::coilview::RunCoilviewBatch(words, out, err);
  });
}

}  // namespace coilview_test
