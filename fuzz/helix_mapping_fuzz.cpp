// coilview's helix mapping with settings made from arbitrary bytes, the
// window's checks left out, with traps on for invalid operations and
// divisions by zero: runs and placings in any order must keep every
// distance, position and error finite, and the learning factor a Real6.
//
// Layout: per step one byte (bit 0: place the left-out point after the run),
// two bytes of iterations (-2 to 12), six of the learning factor as a Real6,
// two each of createMissingPoint and missingPoint as 16-bit numbers.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "checks/fuzz_check.h"
#include "helix/helix_mapping.h"
#include "helix/helix_model.h"
#include "support/float_traps.h"

namespace {

using fuzz::Check;

constexpr int kStepsPerInput = 4;

class ByteStream {
 public:
  ByteStream(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return position_ >= size_; }
  std::uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  std::int16_t Int16() {
    const unsigned low = Byte();  // first: the operands of | are read in no set order
    return static_cast<std::int16_t>(low | (Byte() << 8));
  }
  helix::Real6 Real() {
    helix::Real6::Bytes bytes{};
    for (std::uint8_t& b : bytes) b = Byte();
    return helix::Real6::FromBytes(bytes);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

bool Finite(helix::Extended v) { return std::isfinite(v); }

void CheckModelSound(const helix::HelixModel& model) {
  Check(Finite(model.error) && model.error >= 0, "the error is finite and not negative");
  Check(Finite(model.distanceSum), "the normalising sum is finite");
  for (const auto& row : model.distance)
    for (const helix::Extended d : row) Check(Finite(d), "every distance is finite");
  for (const helix::PlanePoint& p : model.position)
    Check(Finite(p.x) && Finite(p.y), "every position is finite");
  for (const helix::SpacePoint& p : model.helix)
    Check(Finite(p.x) && Finite(p.y) && Finite(p.z), "every helix point is finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const test_support::FloatingPointTraps traps;
  helix::HelixModel model;
  helix::InitialiseModel(model);
  ByteStream stream(input, size);
  for (int step = 0; step < kStepsPerInput && !stream.AtEnd(); ++step) {
    const bool place = (stream.Byte() & 1) != 0;
    helix::MappingSettings settings;
    settings.iterations = static_cast<std::int16_t>(stream.Int16() % 15 - 2);
    settings.learningFactor = stream.Real();
    settings.createMissingPoint = stream.Int16();
    settings.missingPoint = stream.Int16();
    helix::PrepareStart(model, settings);
    helix::RunHelixMapping(model, settings);
    CheckModelSound(model);
    if (place) {
      helix::PlaceMissingPoint(model, settings);
      CheckModelSound(model);
    }
  }
  return 0;
}
