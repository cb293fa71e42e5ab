#pragma once

#include "ui/session.h"

namespace ui {

// New: the data set and the mapping state back to their start-up condition;
// the user's settings, view, names and title stay.
void ClearDataSet(Session& session);

}  // namespace ui
