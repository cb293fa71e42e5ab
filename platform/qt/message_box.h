#pragma once

#include <QWidget>
#include <string_view>

#include "platform/shell.h"

namespace platform::qt {

// A modal message box; the first button is the default one.
Answer ShowMessageBox(QWidget* parent, std::string_view text, std::string_view caption,
                      MessageButtons buttons, MessageIcon icon);

}  // namespace platform::qt
