#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "resources/resource_types.h"

namespace platform {

struct ChildText {
  int id = 0;
  std::string_view text;
  int x = 0, y = 0, width = 0, height = 0;  // client pixels
};

// How the main window looks when it is created.
struct WindowSpec {
  std::string_view applicationName;
  std::string_view title;
  int x = 0, y = 0, width = 0, height = 0;  // screen pixels
  const resources::Menu* menu = nullptr;
  const resources::AcceleratorTable* accelerators = nullptr;
  const resources::IconImage* icon = nullptr;
  std::vector<const resources::IconImage*> dialogIcons;  // what dialogs show, by name
  int scrollUnit = 10;
  int scrollRangeH = 100;
  int scrollRangeV = 100;
  std::optional<ChildText> child;  // bordered, centred static text, if any
};

// What the platform calls back into: the program's window logic.
class WindowClient {
 public:
  virtual ~WindowClient() = default;
  virtual void Paint(Canvas& canvas) = 0;
  // A menu command; identifiers without a handler do nothing.
  virtual void Command(int id) = 0;
};

}  // namespace platform
