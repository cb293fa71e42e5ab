#include <iostream>
#include <string>
#include <vector>

#include "helix/batch/coilview_batch.h"
#include "script/standard_output.h"

int main(int argc, char** argv) {
  script::StandardOutput out;
  return helix::batch::RunCoilviewBatch(std::vector<std::string>(argv + 1, argv + argc),
                                        out.stream(), std::cerr);
}
