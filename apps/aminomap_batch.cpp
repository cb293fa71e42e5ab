#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_driver.h"
#include "script/standard_output.h"

int main(int argc, char** argv) {
  script::StandardOutput out;
  return batch::RunBatch(std::vector<std::string>(argv + 1, argv + argc), out.stream(), std::cerr);
}
