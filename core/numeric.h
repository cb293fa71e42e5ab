#pragma once

// The numeric base under core's own names, so core code and its callers spell
// them core::Real6, core::FormatFixed and so on.
#include "numeric/extended.h"
#include "numeric/number_format.h"
#include "numeric/real6.h"

namespace core {

using numeric::Extended;
using numeric::FormatFixed;
using numeric::FormatInt;
using numeric::FormatSci;
using numeric::ParseDecimal;
using numeric::ParseReal6;
using numeric::Real6;

}  // namespace core
