#pragma once

#include "cli/options.h"

namespace cli {

// The commands. Each reads its inputs as streams and writes its table
// only when all went well; failures throw InputError, and nothing is written.
void Compose(const Options& options);
void Map(const Options& options);
void Place(const Options& options);
void Plot(const Options& options);

// Maps of more proteins than this are drawn without names.
inline constexpr std::size_t kNamedPointsLimit = 100;

}  // namespace cli
