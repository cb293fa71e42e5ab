#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>

namespace platform::qt {

// The file dialogs of the file commands, on a pattern such as "*.seq",
// starting in the current directory. Both give the chosen file's absolute
// path in the file system's encoding, or nothing on Cancel. Both offer the
// pattern and then all files, and add the pattern's extension to a name
// typed without one; saving replaces an existing file without asking.
std::optional<std::string> AskFileToOpen(QWidget* parent, std::string_view pattern);
std::optional<std::string> AskFileToSave(QWidget* parent, std::string_view pattern);

}  // namespace platform::qt
