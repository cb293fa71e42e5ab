#pragma once

#include <string_view>
#include <vector>

namespace resources {

// Menus, accelerators, dialogs and icons are data: both the real window layer
// and the headless one build from the same records.

struct MenuItem {
  int id = 0;  // 0 marks a separator
  std::string_view text;
};

struct MenuPopup {
  std::string_view text;
  std::vector<MenuItem> items;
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

// Position and size in dialog units.
struct ControlTemplate {
  ControlKind kind;
  int id = -1;
  std::string_view text;
  int x = 0, y = 0, width = 0, height = 0;
  int textLimit = 0;  // edits: most characters accepted, 0 for no limit
};

struct DialogTemplate {
  std::string_view name;
  std::string_view caption;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::string_view font;                    // empty: the system font
  int pointSize = 0;
  std::vector<ControlTemplate> controls;
};

// A small picture as rows of palette letters ('.' is transparent).
struct IconImage {
  std::string_view name;
  int width = 0, height = 0;
  std::vector<std::string_view> rows;
};

}  // namespace resources
