#pragma once

#include <QKeySequence>
#include <QWidget>
#include <functional>

#include "resources/resource_types.h"

namespace platform::qt {

QKeySequence KeySequenceOf(const resources::Accelerator& accelerator);

// Each key of the table, pressed anywhere in the window, sends its identifier.
void AddAccelerators(QWidget& window, const resources::AcceleratorTable& table,
                     const std::function<void(int)>& send);

}  // namespace platform::qt
