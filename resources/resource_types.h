#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace resources {

// Menus, accelerators, dialogs and icons are data: both the real window layer
// and the headless one build from the same records.

struct MenuItem {
  int id = 0;  // 0 marks a separator
  std::string_view text;
};

// An entry of the menu bar: a popup of items, or, without items, a command
// of its own that the bar sends when the entry is chosen.
struct MenuPopup {
  std::string_view text;
  std::vector<MenuItem> items;
  int id = 0;
};

struct Menu {
  int id = 0;
  std::vector<MenuPopup> popups;
};

enum class Key { Delete, Insert, Backspace };
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

struct Accelerator {
  Key key;
  unsigned modifiers;
  int command;
};

struct AcceleratorTable {
  int id = 0;
  std::vector<Accelerator> entries;
};

enum class ControlKind {
  Text,         // static text, left aligned
  CentredText,  // static text, centred
  Edit,
  PushButton,
  DefaultButton,
  CheckBox,
  RadioButton,  // automatic; a run of them forms one group
  GroupBox,
  ListBox,
  ShadedFrame,
  Icon,  // text names the icon resource
};

// How a range-checked edit reads its text.
enum class IntegerText {
  // While typing only "+" and digits go in; on OK the text must be an
  // optional "+" and digits.
  PlusAndDigits,
  // Anything may be typed; on OK the text is read as a 32-bit integer (spaces,
  // a sign, decimal digits or "$" and hexadecimal digits) whose low 16 bits,
  // signed, are the value; a text that is no such number reads as 0.
  Low16Bits,
};

// An edit's integer check: on OK the value its text reads as must lie from
// min to max. A range without max takes it from the transfer record each time
// the dialog opens (a count of that moment, say).
struct RangeCheck {
  long min = 0;
  std::optional<long> max;
  IntegerText reading = IntegerText::PlusAndDigits;
};

// Position and size in dialog units.
struct ControlTemplate {
  ControlKind kind;
  int id = -1;
  std::string_view text;
  int x = 0, y = 0, width = 0, height = 0;
  int textLimit = 0;  // edits: most characters accepted, 0 for no limit
  std::optional<RangeCheck> rangeCheck = {};
};

struct DialogTemplate {
  std::string_view name;
  std::string_view caption;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string_view font;                    // empty: the system font
  int pointSize = 0;
  std::vector<ControlTemplate> controls;
};

// How a dialog's transfer record meets its controls. Each record names its
// fields by control identifier in one Exchange(DataExchange&); the window
// layer runs it once to fill the controls before the dialog opens and once
// after OK to read them back. Cancel runs nothing.
class DataExchange {
 public:
  virtual void Text(int id, std::string& text) = 0;  // an edit's text
  // The integer the range check of edit id read on OK; untouched before.
  virtual void Integer(int id, long& value) = 0;
  // The top of edit id's range when its template leaves it open.
  virtual void RangeMax(int id, long max) = 0;
  virtual void Check(int id, bool& on) = 0;  // a check box or radio button
  // The dialog's list box: its lines, and the selected line's index.
  virtual void List(const std::vector<std::string>& lines, int& selection) = 0;

 protected:
  ~DataExchange() = default;
};

// A small picture as rows of palette letters ('.' is transparent).
struct IconImage {
  std::string_view name;
  int width = 0, height = 0;
  std::vector<std::string_view> rows;
};

}  // namespace resources
