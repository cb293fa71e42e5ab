#pragma once

#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace batch_test {

using test_support::ScratchFolder;

struct BatchRun {
  int status = 0;
  std::string out;
  std::string err;
};

BatchRun RunWords(const std::vector<std::string>& words);

}  // namespace batch_test
