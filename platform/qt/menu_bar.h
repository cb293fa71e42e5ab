#pragma once

#include <QMenuBar>
#include <functional>

#include "resources/resource_types.h"

namespace platform::qt {

// Adds the menu's popups and items to the bar in their order, texts with their
// mnemonics as they stand; choosing an item, or an entry of the bar without
// items, sends its identifier.
void FillMenuBar(QMenuBar& bar, const resources::Menu& menu, const std::function<void(int)>& send);

}  // namespace platform::qt
