#pragma once

#include <string>
#include <vector>

#include "batch/aminomap/aminomap_batch.h"
#include "support/program_run.h"
#include "support/scratch_folder.h"

namespace batch_test {

using test_support::ScratchFolder;
using BatchRun = test_support::ProgramRun;

// One aminomap-batch session run in this process, with what it wrote.
inline BatchRun RunWords(const std::vector<std::string>& words) {
  return test_support::RunInProcess([&](std::ostream& out, std::ostream& err) {
    return batch::aminomap::RunBatch(words, out, err);
  });
}

}  // namespace batch_test
