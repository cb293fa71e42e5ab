/*
 * Compares an output that already exists with each named file the command reads, and throws if
 * they are the same, so it has to run before the output is opened for writing.
 */
#include "cli/output_check.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "files/file_names.h"
#include "proteome/input_error.h"
#include "text/shown_text.h"

namespace cli {

namespace {

std::vector<std::string> FilesRead(CommandKind kind, const Options& options) {
  std::vector<std::string> read = options.inputs;
  // Any start of map other than these two words is taken as a file name.
  if (kind == CommandKind::Map && options.start != "pca" && options.start != "random")
    read.push_back(options.start);
  if (!options.metadata.empty()) read.push_back(options.metadata);
  return read;
}

}  // namespace

void RefuseOutputOverInput(CommandKind kind, const Options& options) {
  std::error_code error;
  // With an error_code, a missing or unreachable output answers false instead of throwing, so a
  // new file passes.
  if (options.output == "-" || !std::filesystem::is_regular_file(options.output, error)) return;
  for (const std::string& input : FilesRead(kind, options))
    if (input != "-" && files::IsSameFile(options.output, input))
      throw proteome::InputError(
          options.output, 0,
          "the output is the input " + text::ShownName(input) + ": nothing was written");
}

}  // namespace cli
