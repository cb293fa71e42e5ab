#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/shell.h"
#include "resources/resource_types.h"

namespace platform {

// What pressing OK in a dialog checks, and what typing into an edit keeps,
// the same for the window and for scripts.

// The range of a range-checked edit: the template's, its open top from the
// values.
IntRange RangeOf(const resources::ControlTemplate& edit, const DialogValues& values);

struct DialogRefusal {
  int id = 0;  // the edit the focus goes back to
  std::string message;
};

// Runs the range checks of the dialog's edits in template order on their
// texts. The first that fails is the answer, and nothing is stored; when all
// pass, the value each one read is stored in values.integers.
std::optional<DialogRefusal> CheckDialog(const resources::DialogTemplate& dialog,
                                         DialogValues& values);

// What an edit holds after it was cleared and these keys typed: keys its
// range check keeps out are lost, and so is everything past its limit.
std::string TypeIntoEdit(const resources::ControlTemplate& edit, std::string_view keys);

// The control with that identifier, or nullptr.
const resources::ControlTemplate* FindControl(const resources::DialogTemplate& dialog, int id);

}  // namespace platform
