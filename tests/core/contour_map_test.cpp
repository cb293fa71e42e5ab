/*
 * Checks the binary contour map and its text listing, both made from a data set and a mapping
 * state. The map has a fixed size of 36250 bytes: a 10-byte header, then 240 entries of 151 bytes,
 * whatever the count says. The listing covers only the proteins within count. Reading takes the
 * map back into a data set and either succeeds as a whole or returns a reason and changes nothing.
 */
#include "core/contour_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using core::DataSet;
using core::MappingState;

std::string Hex(std::string_view bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string text;
  for (const char c : bytes) {
    // Plain char may be signed, and a byte such as FE would then give a negative index into the
    // digits. As unsigned it splits into 15 and 14.
    const auto byte = static_cast<unsigned char>(c);
    if (!text.empty()) text += ' ';
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

// Offsets of the file's fields.
constexpr std::size_t Entry(int slot) { return 10 + 151 * static_cast<std::size_t>(slot); }
// The 12 bytes skipped are x and y, six each. The 21 values end at offset 138 of the entry, where
// six bytes repeat the next slot's composition[0]; the seven-byte name at 144 completes the 151.
constexpr std::size_t Composition(int slot, int k) { return Entry(slot) + 12 + 6 * k; }

class ContourMapTest : public ::testing::Test {
 protected:
  ContourMapTest() {
    data.count = 2;
    data.slots[0] = {"ALPHA", {}, 1.0L, -1.0L};
    data.slots[0].composition[0] = 0.125L;
    data.slots[0].composition[20] = 153.0L;
    data.slots[1] = {"BETA1x", {}, 12.5L, -1.5L};
    data.slots[1].composition[0] = 0.5L;
    data.slots[2].composition[0] = 0.25L;  // beyond count, yet in the file
    data.slots[239].composition[5] = -1.0L;
    // Slot 240 lies past the last of the 240 entries; only its composition[0] reaches the file, in
    // the tail of entry 239.
    data.slots[240].composition[0] = 1.0L;
    mapping.error = 0.125L;
    mapping.iterationCount = -2;
  }
  DataSet data;
  MappingState mapping;
};

TEST_F(ContourMapTest, FieldsLieAtTheirOffsetsLittleEndian) {
  const std::string bytes = core::EncodeContourMap(data, mapping);
  ASSERT_EQ(bytes.size(), 36250u);
  // In a six-byte number the first byte is the exponent plus 129 and the top bit of the last byte
  // is the sign. So 0.125 = 2^-3 starts with 126, hex 7E, and 153 starts with 136, hex 88; its
  // fraction 0.1953125 * 128 = 25 gives the final 19.
  const struct {
    std::size_t offset;
    std::size_t size;
    const char* hex;
  } fields[] = {
      {0, 2, "02 00"},                                // count
      {2, 6, "7E 00 00 00 00 00"},                    // error 0.125
      {8, 2, "FE FF"},                                // iteration count -2
      {Entry(0), 6, "81 00 00 00 00 00"},             // x 1.0
      {Entry(0) + 6, 6, "81 00 00 00 00 80"},         // y -1.0
      {Composition(0, 0), 6, "7E 00 00 00 00 00"},    // 0.125
      {Composition(0, 1), 6, "00 00 00 00 00 00"},    // zero
      {Composition(0, 20), 6, "88 00 00 00 00 19"},   // 153 = 1.1953125 * 2^7
      {Entry(0) + 138, 6, "80 00 00 00 00 00"},       // slot 1's composition[0], 0.5
      {Entry(0) + 144, 7, "41 4C 50 48 41 00 00"},    // "ALPHA", zero, zero
      {Entry(1) + 138, 6, "7F 00 00 00 00 00"},       // slot 2's 0.25
      {Entry(1) + 144, 7, "42 45 54 41 31 78 00"},    // six characters and the zero
      {Composition(2, 0), 6, "7F 00 00 00 00 00"},    // slots beyond count are written
      {Composition(239, 5), 6, "81 00 00 00 00 80"},  // the last entry
      {Entry(239) + 138, 6, "81 00 00 00 00 00"},     // slot 240's composition[0]
      {Entry(239) + 144, 7, "00 00 00 00 00 00 00"},  // an empty name
  };
  for (const auto& field : fields)
    EXPECT_EQ(Hex(bytes.substr(field.offset, field.size)), field.hex) << field.offset;
}

TEST_F(ContourMapTest, TheListingHasTwoLinesPerProtein) {
  data.slots[0].composition[1] = 0.104538L;
  // x and y are cut to eight characters, sign and point included, so -1 shows one decimal fewer
  // than 1. The second line starts with the residue count from composition[20], then gives the 20
  // fractions as percentages: 0.104538 becomes 10.45.
  EXPECT_EQ(core::EncodeMapListing(data),
            "1\tALPHA\t1.000000\t-1.00000\r\n"
            "153 12.50 10.45  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00"
            "  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00;\r\n"
            "2\tBETA1x\t12.50000\t-1.50000\r\n"
            "  0 50.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00"
            "  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00  0.00;\r\n");
}

TEST_F(ContourMapTest, TheListingFormatsTheExtendedProduct) {
  // 0.00135 as stored lies just above the decimal, so 100 times it gives
  // 0.14; the product rounded to six bytes first would fall below and give
  // 0.13. 0.00005 as stored lies just below: 0.00, where rounding first gives
  // 0.01.
  data.count = 1;
  data.slots[0].composition = {};
  data.slots[0].composition[0] = 0.00135L;
  data.slots[0].composition[1] = 0.00005L;
  const std::string listing = core::EncodeMapListing(data);
  const std::string second = listing.substr(listing.find("\r\n") + 2);
  // Three characters of residue count and two columns of six make 15.
  EXPECT_EQ(second.substr(0, 15), "  0  0.14  0.00");
}

TEST_F(ContourMapTest, AnEmptySetGivesAFullMapAndAnEmptyListing) {
  data.count = 0;
  EXPECT_EQ(core::EncodeContourMap(data, mapping).size(), 36250u);
  EXPECT_EQ(core::EncodeMapListing(data), "");
}

TEST_F(ContourMapTest, ReadingBackRestoresEveryFieldBitForBit) {
  // Any name containing "emp" is read back as anonymous, even though the file stores it as it
  // stands.
  data.slots[1].name = "x emp";
  data.slots[0].x = 0.1234567890123L;
  data.slots[1].composition[7] = 1e-30L;
  data.slots[1].composition[8] = -3e37L;
  const std::string bytes = core::EncodeContourMap(data, mapping);
  DataSet read;
  // Set beforehand to show that a successful read clears the mode.
  read.placingMode = true;
  read.slots[2].name = "KEPT";
  MappingState readState;
  readState.previousError = 0.75L;
  ASSERT_FALSE(core::ReadContourMap(bytes, read, readState).has_value());
  EXPECT_EQ(read.count, 2);
  EXPECT_EQ(readState.error, mapping.error);
  EXPECT_EQ(readState.iterationCount, -2);
  EXPECT_EQ(readState.previousError.value(), 0.75);  // not in the file
  EXPECT_FALSE(read.placingMode);
  for (int slot = 0; slot < 2; ++slot) {
    EXPECT_EQ(read.slots[slot].x, data.slots[slot].x);
    EXPECT_EQ(read.slots[slot].y, data.slots[slot].y);
    for (int k = 0; k < core::kCompositionSize; ++k)
      EXPECT_EQ(read.slots[slot].composition[k], data.slots[slot].composition[k]) << k;
  }
  EXPECT_EQ(read.slots[0].name, "ALPHA");
  EXPECT_EQ(read.slots[1].name, " #2");   // anonymous: the 1-based number
  EXPECT_EQ(read.slots[2].name, "KEPT");  // beyond count: untouched
  // The file does hold 0.25 for slot 2, in its own entry and in the tail of entry 1, but reading
  // stops at count and takes neither.
  EXPECT_EQ(read.slots[2].composition[0].value(), 0.0);
}

TEST_F(ContourMapTest, NamesAsTheFieldHoldsThem) {
  std::string bytes = core::EncodeContourMap(data, mapping);
  bytes.replace(Entry(0) + 144, 7, "ABCDEFG");  // no zero byte: the first six
  // The length 7 is needed: without it the string would end at the zero byte, and a shorter
  // replacement would shift all the bytes behind it.
  bytes.replace(Entry(1) + 144, 7, std::string("AB\0CDEF", 7));
  DataSet read;
  MappingState readState;
  ASSERT_FALSE(core::ReadContourMap(bytes, read, readState).has_value());
  EXPECT_EQ(read.slots[0].name, "ABCDEF");
  EXPECT_EQ(read.slots[1].name, "AB");
}

TEST_F(ContourMapTest, WhatIsNotAWholeMapIsRefusedAndChangesNothing) {
  const std::string bytes = core::EncodeContourMap(data, mapping);
  // Writes the count low byte first. The reader takes it as a signed 16-bit number, so 0xffff is
  // refused as -1 and 0x8000 as -32768.
  auto withCount = [&bytes](std::uint16_t count) {
    std::string changed = bytes;
    changed[0] = static_cast<char>(count & 0xff);
    changed[1] = static_cast<char>(count >> 8);
    return changed;
  };
  const struct {
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"", "the map ends after 0 of its 36250 bytes"},
      {bytes.substr(0, 1), "the map ends after 1 of its 36250 bytes"},
      {bytes.substr(0, 10), "the map ends after 10 of its 36250 bytes"},
      {bytes.substr(0, 1000), "the map ends after 1000 of its 36250 bytes"},
      {bytes.substr(0, 36249), "the map ends after 36249 of its 36250 bytes"},
      {bytes + '\0', "the file is longer than a map of 36250 bytes"},
      {withCount(0xffff), "the map holds -1 proteins, not 0 to 240"},
      {withCount(241), "the map holds 241 proteins, not 0 to 240"},
      {withCount(0x8000), "the map holds -32768 proteins, not 0 to 240"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    DataSet read = data;
    read.placingMode = true;
    MappingState readState;
    readState.iterationCount = 7;
    const auto refusal = core::ReadContourMap(c.bytes, read, readState);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, c.reason);
    EXPECT_EQ(read.count, data.count);
    EXPECT_EQ(read.slots[0].name, data.slots[0].name);
    EXPECT_EQ(read.slots[0].x, data.slots[0].x);
    // Only a successful read clears placingMode. The error below likewise stays at its initial 0
    // and does not take the 0.125 in the bytes.
    EXPECT_TRUE(read.placingMode);
    EXPECT_EQ(readState.iterationCount, 7);
    EXPECT_EQ(readState.error.value(), 0.0);
  }
}

TEST_F(ContourMapTest, TheLargestCountFillsEverySlot) {
  // 240 is the upper limit of the accepted range, one below the refused 241, and makes slot 239
  // the last one read.
  data.count = 240;
  data.slots[239].name = "LAST";
  DataSet read;
  MappingState readState;
  ASSERT_FALSE(
      core::ReadContourMap(core::EncodeContourMap(data, mapping), read, readState).has_value());
  EXPECT_EQ(read.count, 240);
  EXPECT_EQ(read.slots[239].name, "LAST");
  EXPECT_EQ(read.slots[239].composition[5].value(), -1.0);
}

}  // namespace
