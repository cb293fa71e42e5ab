#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/data_set.h"
#include "core/mapping_state.h"

namespace core {

// Header (count, error, iteration count) and 240 entries of 151 bytes.
inline constexpr std::size_t kContourMapBytes = 2 + 6 + 2 + 240 * 151;

// The map file of the set: all 240 entries whatever count is, each with x, y,
// the 21 composition values, composition[0] of the next slot (slot 239 takes
// slot 240's) and the name in a 7-byte field, zero-terminated and zero-filled.
// Little-endian on every host.
std::string EncodeContourMap(const DataSet& data, const MappingState& mapping);

// The listing beside a map: two CR LF lines per protein, its number, name and
// cut coordinate texts, then its residue count and percentages. Empty for an
// empty set.
std::string EncodeMapListing(const DataSet& data);

// Loads a map's bytes into the set: count, error, iteration count and slots 0
// to count - 1 (a name holding "emp" becomes " #" and the 1-based number);
// placingMode off. Anything that is not a whole map with a count of 0 to 240
// is refused with the reason, and nothing is changed.
std::optional<std::string> ReadContourMap(std::string_view bytes, DataSet& data,
                                          MappingState& mapping);

}  // namespace core
