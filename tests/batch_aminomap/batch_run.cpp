#include "batch_run.h"

#include <sstream>

#include "batch/aminomap/aminomap_batch.h"

namespace batch_test {

BatchRun RunWords(const std::vector<std::string>& words) {
  std::ostringstream out;
  std::ostringstream err;
  BatchRun run;
  run.status = batch::aminomap::RunBatch(words, out, err);
  run.out = out.str();
  run.err = err.str();
  return run;
}

}  // namespace batch_test
