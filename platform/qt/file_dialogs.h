#pragma once

#include <QWidget>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/shell.h"

namespace platform::qt {

// The file dialogs of the file commands, on a pattern such as "*.seq",
// starting in the current directory. Both give the chosen file's absolute
// path in the file system's encoding, or nothing on Cancel. Saving adds the
// pattern's extension to a name typed without one and replaces an existing
// file without asking. Opening offers the further filters after the pattern.
std::optional<std::string> AskFileToOpen(QWidget* parent, std::string_view pattern,
                                         std::span<const FileFilter> more = {});
std::optional<std::string> AskFileToSave(QWidget* parent, std::string_view pattern);

}  // namespace platform::qt
