#include <filesystem>
#include <string>
#include <system_error>

#include "batch/script_driver.h"
#include "files/byte_source.h"
#include "files/file_names.h"
#include "text/shown_text.h"

namespace batch {

namespace {

// Only a regular file that is there can be eaten: "-" is standard output, and
// a device or a FIFO is written in place.
bool CanBeEaten(const std::string& path) {
  std::error_code error;
  return path != "-" && std::filesystem::is_regular_file(path, error);
}

}  // namespace

bool RefusesOutputOverInput(std::span<const CommandGrammar> grammar, const Script& script,
                            std::ostream& err) {
  // A command before the writer may read the file as well as one after it:
  // either way the session would end without the input it was given.
  for (const Step& writer : script.steps) {
    if (grammar[writer.command].fileUse != FileUse::Writes) continue;
    const std::string& output = writer.arguments.front();
    if (!CanBeEaten(output)) continue;
    for (const Step& reader : script.steps) {
      if (grammar[reader.command].fileUse != FileUse::Reads) continue;
      const std::string& input = reader.arguments.front();
      if (input == files::kStandardInputName || !files::IsSameFile(output, input)) continue;
      err << "File Error: \"" << text::ShownName(output) << "\" is the input \""
          << text::ShownName(input) << "\" of this session: nothing was run.\n";
      return true;
    }
  }
  return false;
}

}  // namespace batch
