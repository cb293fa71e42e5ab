/*
 * Runs a batch session on string streams and reads files back, so tests can compare plain strings.
 */
#include "coilview_run.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "batch/coilview/coilview_batch.h"

namespace coilview_test {

BatchRun RunWords(const std::vector<std::string>& words) {
  std::ostringstream out, err;
  const int status = batch::coilview::RunCoilviewBatch(words, out, err);
  return {status, out.str(), err.str()};
}

std::string ReadFile(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are, so byte comparisons hold.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace coilview_test
