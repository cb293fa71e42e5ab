#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/numeric.h"

namespace core {

// The twenty one-letter codes in composition order.
inline constexpr std::string_view AminoAlphabet = "ACDEFGHIKLMNPQRSTVWY";

inline constexpr int kMaxProteins = 240;
inline constexpr int kSlotCount = kMaxProteins + 1;  // slot `count` holds a sequence being placed
inline constexpr int kCompositionSize = 21;          // twenty fractions, then the residue count
inline constexpr int kResidueCountIndex = 20;
inline constexpr std::size_t kNameLength = 6;
inline constexpr int kProjectedCapacity = 501;

struct ProteinEntry {
  std::string name;  // at most kNameLength characters
  std::array<Real6, kCompositionSize> composition{};
  Real6 x;
  Real6 y;  // grows upwards
  // The FASTA header line the entry was read from, without its ">"; empty for
  // entries of any other file. Kept beside the data, in no file of the map.
  std::string description{};
  // The entry's full identifier, which its name may cut: the first word of
  // its header line after the ">", in either sequence format; empty for
  // entries of composition files and maps.
  std::string identifier{};
};

struct PlanePoint {
  Real6 x;
  Real6 y;
};

// The one set of proteins the program works on. Slots beyond `count` keep what
// they last held.
struct DataSet {
  std::int16_t count = 0;
  std::int16_t shownCount = 0;
  std::array<ProteinEntry, kSlotCount> slots{};
  std::string fileName;
  bool placingMode = false;
  std::int16_t placedNumber = 0;
  std::string placedHeader;
  std::array<PlanePoint, kProjectedCapacity> projectedPoints{};
  std::int16_t projectedCount = 0;
  bool showProjected = false;
};

// A name as the 6-character field holds it.
std::string NameField(std::string_view line);

// Whether a name read from a file marks its protein as anonymous: it holds
// "emp" in lower case anywhere.
bool IsAnonymousName(std::string_view name);

// shownCount := count, never more than kMaxProteins.
void SetShownCount(DataSet& data);

}  // namespace core
