#include <iostream>
#include <string>
#include <vector>

#include "batch/coilview/coilview_batch.h"
#include "batch/standard_output.h"
#include "files/write_signals.h"

int main(int argc, char** argv) {
  files::IgnoreWriteSignals();
  batch::StandardOutput out;
  return batch::coilview::RunCoilviewBatch(std::vector<std::string>(argv + 1, argv + argc),
                                           out.stream(), std::cerr);
}
