#include "core/contour_map.h"

#include <cstdint>

#include "core/numeric.h"

namespace core {

namespace {

constexpr int kMapEntries = 240;
constexpr std::size_t kHeaderBytes = 10;
constexpr std::size_t kEntryBytes = 151;
constexpr std::size_t kNameOffset = 144;
constexpr std::size_t kNameFieldBytes = 7;

void PutInt16(std::string& bytes, std::int16_t value) {
  const auto bits = static_cast<std::uint16_t>(value);
  bytes += static_cast<char>(bits & 0xff);
  bytes += static_cast<char>(bits >> 8);
}

void PutReal(std::string& bytes, Real6 value) {
  for (const std::uint8_t byte : value.ToBytes()) bytes += static_cast<char>(byte);
}

std::int16_t Int16At(std::string_view bytes, std::size_t offset) {
  const auto low = static_cast<std::uint8_t>(bytes[offset]);
  const auto high = static_cast<std::uint8_t>(bytes[offset + 1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

Real6 RealAt(std::string_view bytes, std::size_t offset) {
  Real6::Bytes field;
  for (std::size_t i = 0; i < field.size(); ++i)
    field[i] = static_cast<std::uint8_t>(bytes[offset + i]);
  return Real6::FromBytes(field);
}

// The characters before the zero byte; a field without one gives its first 6.
std::string NameAt(std::string_view bytes, std::size_t offset) {
  const std::string_view field = bytes.substr(offset, kNameLength);
  return std::string(field.substr(0, field.find('\0')));
}

// The x and y texts of the listing: six decimals, cut to 8 characters.
std::string Coordinate(Real6 value) { return FormatFixed(value, 2, 6).substr(0, 8); }

}  // namespace

std::string EncodeContourMap(const DataSet& data, const MappingState& mapping) {
  std::string bytes;
  bytes.reserve(kContourMapBytes);
  PutInt16(bytes, data.count);
  PutReal(bytes, mapping.error);
  PutInt16(bytes, mapping.iterationCount);
  for (int slot = 0; slot < kMapEntries; ++slot) {
    const ProteinEntry& entry = data.slots[slot];
    PutReal(bytes, entry.x);
    PutReal(bytes, entry.y);
    for (const Real6 value : entry.composition) PutReal(bytes, value);
    PutReal(bytes, data.slots[slot + 1].composition[0]);
    std::string name = NameField(entry.name);
    name.resize(kNameFieldBytes, '\0');
    bytes += name;
  }
  return bytes;
}

std::string EncodeMapListing(const DataSet& data) {
  std::string listing;
  for (int slot = 0; slot < data.count; ++slot) {
    const ProteinEntry& entry = data.slots[slot];
    listing += FormatInt(slot + 1, 0) + '\t' + entry.name + '\t' + Coordinate(entry.x) + '\t' +
               Coordinate(entry.y) + "\r\n";
    listing += FormatFixed(entry.composition[kResidueCountIndex], 3, 0);
    for (int k = 0; k < kResidueCountIndex; ++k)
      listing += FormatFixed(100.0L * Extended(entry.composition[k]), 6, 2);
    listing += ";\r\n";
  }
  return listing;
}

std::optional<std::string> ReadContourMap(std::string_view bytes, DataSet& data,
                                          MappingState& mapping) {
  const std::string size = std::to_string(kContourMapBytes);
  if (bytes.size() < kContourMapBytes)
    return "the map ends after " + std::to_string(bytes.size()) + " of its " + size + " bytes";
  if (bytes.size() > kContourMapBytes) return "the file is longer than a map of " + size + " bytes";
  const std::int16_t count = Int16At(bytes, 0);
  if (count < 0 || count > kMaxProteins)
    return "the map holds " + std::to_string(count) + " proteins, not 0 to " +
           std::to_string(kMaxProteins);
  data.count = count;
  mapping.error = RealAt(bytes, 2);
  mapping.iterationCount = Int16At(bytes, 8);
  for (int slot = 0; slot < count; ++slot) {
    const std::size_t entryOffset = kHeaderBytes + static_cast<std::size_t>(slot) * kEntryBytes;
    ProteinEntry& entry = data.slots[slot];
    entry.x = RealAt(bytes, entryOffset);
    entry.y = RealAt(bytes, entryOffset + 6);
    for (int k = 0; k < kCompositionSize; ++k)
      entry.composition[k] = RealAt(bytes, entryOffset + 12 + 6 * static_cast<std::size_t>(k));
    entry.name = NameAt(bytes, entryOffset + kNameOffset);
    if (IsAnonymousName(entry.name)) entry.name = " #" + FormatInt(slot + 1, 0);
    entry.description.clear();  // a map holds no header lines
    entry.identifier.clear();
  }
  data.placingMode = false;
  return std::nullopt;
}

}  // namespace core
