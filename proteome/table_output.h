#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/file_bytes.h"

namespace proteome {

// Where a table goes: a file replaced only when the whole table is written
// (files::FileReplacement), or standard output for "-". Rows are gathered
// and written in pieces. Failures throw InputError naming the output.
class TableOutput {
 public:
  explicit TableOutput(const std::string& path);

  void Add(std::string_view bytes);
  // Writes what is left and puts the file in place.
  void Finish();

 private:
  void Flush();

  std::string path_;
  std::optional<files::FileReplacement> file_;
  std::string pending_;
};

}  // namespace proteome
