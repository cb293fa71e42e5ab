/*
 * Decides what a dialog's edits accept, from the template's range checks and the values at hand.
 * CheckDialog asks RangeOf for the bounds of each checked edit, reads the text against them and
 * stores the integers after the whole pass. TypeIntoEdit works earlier, key by key, on what the
 * text may hold at all.
 */
#include "platform/dialog_checks.h"

#include <map>

#include "platform/range_check.h"

namespace platform {

// The edit must carry a range check: it is dereferenced here without a test.
IntRange RangeOf(const resources::ControlTemplate& edit, const DialogValues& values) {
  const resources::RangeCheck& check = *edit.rangeCheck;
  if (check.max) return {check.min, *check.max};
  const auto given = values.rangeMaxima.find(edit.id);
  // A top never given leaves only the bottom.
  return {check.min, given != values.rangeMaxima.end() ? given->second : check.min};
}

std::optional<DialogRefusal> CheckDialog(const resources::DialogTemplate& dialog,
                                         DialogValues& values) {
  // Held back until the loop ends, so a refusal at the third edit leaves no integers from the
  // first two.
  std::map<int, long> read;
  for (const resources::ControlTemplate& control : dialog.controls) {
    if (control.kind != resources::ControlKind::Edit || !control.rangeCheck) continue;
    const IntRange range = RangeOf(control, values);
    const auto text = values.texts.find(control.id);
    const std::optional<long> value =
        ReadIntegerInRange(text != values.texts.end() ? text->second : std::string(), range,
                           control.rangeCheck->reading);
    if (!value) return DialogRefusal{control.id, RangeRefusal(range)};
    read[control.id] = *value;
  }
  for (const auto& [id, value] : read) values.integers[id] = value;
  return std::nullopt;
}

std::string TypeIntoEdit(const resources::ControlTemplate& edit, std::string_view keys) {
  std::string text;
  for (const char key : keys) {
    // The limit counts kept characters, and 0 means none. With a limit of 2 and a filter that
    // drops x, "1x23" gives "12".
    if (edit.textLimit > 0 && static_cast<int>(text.size()) >= edit.textLimit) break;
    if (edit.rangeCheck && FiltersTyping(*edit.rangeCheck) && !IsRangeCheckCharacter(key)) continue;
    text += key;
  }
  return text;
}

const resources::ControlTemplate* FindControl(const resources::DialogTemplate& dialog, int id) {
  for (const resources::ControlTemplate& control : dialog.controls)
    if (control.id == id) return &control;
  return nullptr;
}

}  // namespace platform
