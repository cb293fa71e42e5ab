#pragma once

#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/shell.h"

namespace platform::qt {

// The file dialogs of the file commands, on a pattern such as "*.seq",
// starting in the folder of the file last chosen in either of them, or in
// the current directory before that (and once that folder is gone). Both
// give the chosen file's absolute path in the file system's encoding, or
// nothing on Cancel. Both offer the pattern and then all files, and add the
// pattern's extension to a name typed without one. The save dialog does not
// ask about an existing file: the command that saves asks, naming it, before
// it writes anything. Opening offers the further filters between the pattern
// and all files.
std::optional<std::string> AskFileToOpen(QWidget* parent, std::string_view pattern,
                                         std::span<const FileFilter> more = {});
std::optional<std::string> AskFileToSave(QWidget* parent, std::string_view pattern);

}  // namespace platform::qt
