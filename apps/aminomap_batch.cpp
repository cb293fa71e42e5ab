#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "batch/aminomap/aminomap_batch.h"
#include "batch/standard_output.h"
#include "files/write_signals.h"

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  batch::StandardOutput out;
  return batch::aminomap::RunBatch(std::vector<std::string>(argv + 1, argv + argc), out.stream(),
                                   std::cerr, isatty(STDERR_FILENO) == 1);
}
