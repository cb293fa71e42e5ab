#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_driver.h"

int main(int argc, char** argv) {
  return batch::RunBatch(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
