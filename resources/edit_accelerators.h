#pragma once

#include "resources/resource_types.h"

namespace resources {

// Accelerator table 100, which both programs load: the clipboard keys of the
// edit controls, bound to 24320..24325. Neither window handles these
// identifiers, so the keys do nothing.
inline const AcceleratorTable& EditAccelerators() {
  static const AcceleratorTable table{100,
                                      {{Key::Delete, kShift, 24320},
                                       {Key::Insert, kCtrl, 24321},
                                       {Key::Insert, kShift, 24322},
                                       {Key::Delete, kNoModifier, 24323},
                                       {Key::Delete, kCtrl, 24324},
                                       {Key::Backspace, kAlt, 24325}}};
  return table;
}

}  // namespace resources
