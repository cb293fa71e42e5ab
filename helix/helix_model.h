#pragma once

#include <array>
#include <cstdint>

#include "numeric/extended.h"
#include "numeric/random_stream.h"
#include "numeric/real6.h"

namespace helix {

using numeric::Extended;
using numeric::Real6;

inline constexpr int kPointCount = 51;             // helix points 0..50
inline constexpr int kLastSlot = kPointCount - 1;  // the slot a left-out point goes to
inline constexpr int kSpareSlot = kPointCount;     // holds the left-out point while slots move
inline constexpr int kHelixSlots = kPointCount + 1;
inline constexpr int kCentrePoint = 25;  // point number (from 1) a finished layout is centred on

struct SpacePoint {
  Extended x = 0;
  Extended y = 0;
  Extended z = 0;
};

struct PlanePoint {
  Extended x = 0;
  Extended y = 0;
};

// What the Settings dialog edits. The window keeps `createMissingPoint` at 0
// or 1 and `missingPoint` within 0..50 (the dialog refuses other values); the
// model functions stay sound when they are not (see LeavesPointOut and
// MoveMissingPointToEnd).
struct MappingSettings {
  std::int16_t iterations = 50;  // a run makes iterations + 1 passes, none when negative
  Real6 learningFactor = 1.0L;
  std::int16_t createMissingPoint = 0;  // 1: one helix point is left out of the mapping
  std::int16_t missingPoint = 27;       // the helix point left out, counted from 0
};

// The demonstration's tables, all zero until InitialiseModel. One instance
// lives for the whole program; every operation works on it in place.
struct HelixModel {
  // Slots 0..50 in the order the mapping uses them; slot 51 is the spare.
  std::array<SpacePoint, kHelixSlots> helix{};
  // Normalised spatial distances; rows and columns beyond the last
  // computation's lastActive keep what they held.
  std::array<std::array<Extended, kPointCount>, kPointCount> distance{};
  Extended distanceSum = 0;  // the error's normalising constant
  std::array<PlanePoint, kPointCount> position{};
  std::array<PlanePoint, kPointCount> initialPosition{};  // drawn once, copied at each Start
  Extended error = 0;                                     // 0 until the first computation
  numeric::RandomStream random;  // the program's own stream, seed 0, never re-seeded
};

// Whether a point is left out: only the value 1 counts, as every use of the
// setting reads it.
inline bool LeavesPointOut(const MappingSettings& settings) {
  return settings.createMissingPoint == 1;
}

// The last slot that takes part in a computation: 49 with a point left out,
// else 50.
inline int LastActive(const MappingSettings& settings) {
  return kLastSlot - (LeavesPointOut(settings) ? 1 : 0);
}

// The next value of the model's own stream, in [0, 1).
Extended NextRandom(HelixModel& model);

// Builds the helix and draws the starting layout: x then y for slots 0..50,
// kept in initialPosition and position alike. Called once, by the window's
// construction.
void InitialiseModel(HelixModel& model);

}  // namespace helix
