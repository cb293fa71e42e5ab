#pragma once

#include <string>

#include "core/data_set.h"

namespace ui {

// Protein i's line in the Protein Names list, for example
// "  1 - 123AA, ABCDE,    0.412,  0.530": the name is cut so that the line up
// to it holds at most 18 characters.
std::string NameLine(const core::DataSet& data, int i);

}  // namespace ui
