#include <iostream>
#include <string>
#include <vector>

#include "helix/batch/coilview_batch.h"

int main(int argc, char** argv) {
  return helix::batch::RunCoilviewBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                        std::cerr);
}
