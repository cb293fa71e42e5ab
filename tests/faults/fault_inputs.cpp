/*
 * Builds file contents in memory as strings, and writes nothing to disk. The contour map is laid
 * out byte by byte from the offsets below, and the map with another count is that same map with
 * its first two bytes changed. The text files come from counted loops or from one repeated
 * sequence line, so a given argument gives the same bytes each time and expected messages can
 * quote names and counts.
 */
#include "fault_inputs.h"

#include <array>

namespace fault_test {

namespace {

constexpr std::size_t kMapBytes = 36250;
constexpr std::size_t kEntryBytes = 151;
// The sizes fit together: 10 + 240 * 151 = 36250, so a map has room for 240 slots whatever its
// count says.
constexpr std::size_t kFirstEntry = 10;

// A six-byte real written by hand: byte 0 the biased exponent, byte 5 the top
// mantissa bits with the sign in bit 7; values here need no lower bits.
void PutReal(std::string& map, std::size_t offset, unsigned char exponent, unsigned char top) {
  // The value is (1 + top / 128) * 2^(exponent - 129) for top below 0x80: 132 and 0x20 give 1.25 *
  // 8 = 10.
  map[offset] = static_cast<char>(exponent);
  map[offset + 5] = static_cast<char>(top);
}

constexpr const char* kSequenceLine =
    "ACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWYACDEFGHIKLMNPQRSTVWY\n";

std::string EntryNumber(int k) {
  std::string number = std::to_string(k);
  // Pads to five digits, 42 to "00042"; k must not have more than five, or the pad length wraps
  // around.
  return number.insert(0, 5 - number.size(), '0');
}

std::string Lines(std::string head, std::size_t bytes, const std::string& end) {
  const std::string line = kSequenceLine;
  head.reserve(bytes + line.size() + end.size());
  while (head.size() < bytes) head += line;
  return head + end;
}

}  // namespace

std::string ValidContourMap() {
  std::string map(kMapBytes, '\0');
  map[0] = 3;
  PutReal(map, 2, 127, 0);  // error 0.25
  map[8] = 7;
  const std::array<const char*, 3> names = {"ALPHA1", "BETA_2", "GAMMA3"};
  for (std::size_t slot = 0; slot < names.size(); ++slot) {
    const std::size_t entry = kFirstEntry + slot * kEntryBytes;
    PutReal(map, entry, 128, static_cast<unsigned char>(0x20 * slot));  // x 0.5, 0.625, 0.75
    PutReal(map, entry + 6, 127, 0);                                    // y 0.25
    PutReal(map, entry + 12 + 6 * slot, 129, 0);  // one amino acid of fraction 1
    PutReal(map, entry + 132, 132, 0x20);         // 10 residues
    for (std::size_t k = 0; names[slot][k] != '\0'; ++k) map[entry + 144 + k] = names[slot][k];
  }
  return map;
}

std::string MapWithCount(std::int16_t count) {
  std::string map = ValidContourMap();
  // Low byte first: 241 gives 0xf1, 0x00, and -1 gives 0xff twice.
  const auto bits = static_cast<std::uint16_t>(count);
  map[0] = static_cast<char>(bits & 0xff);
  map[1] = static_cast<char>(bits >> 8);
  return map;
}

std::string ManyEntries(int entries) {
  std::string file;
  for (int k = 0; k < entries; ++k)
    file += ">entry " + EntryNumber(k) + "\nN" + EntryNumber(k) + "\nACDEFGHIKLMNPQRSTVWY*\n";
  return file;
}

std::string ManyFastaEntries(int entries) {
  std::string file;
  for (int k = 0; k < entries; ++k)
    file += ">N" + EntryNumber(k) + " entry\nACDEFGHIKLMNPQRSTVWY\n";
  return file;
}

std::string HugeEntry(std::size_t bytes) { return Lines(">huge\nHUGE01\n", bytes, "*\n"); }

std::string HugeFastaEntry(std::size_t bytes) { return Lines(">HUGE01 huge\n", bytes, ""); }

std::string ResultsLines(int lines) {
  std::string file;
  for (int k = 1; k <= lines; ++k)
    file +=
        std::to_string(k) + "\t>entry\tNEW001\t\t0.5000\t;0." + std::to_string(1000 + k) + "\r\n";
  return file;
}

}  // namespace fault_test
