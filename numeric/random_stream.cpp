#include "numeric/random_stream.h"

namespace numeric {

Extended RandomStream::Next() {
  seed_ = seed_ * 134775813u + 1u;
  // The seed read as signed, shifted into [0, 2^32): its top bit inverted.
  return static_cast<Extended>(seed_ ^ 0x80000000u) / 4294967296.0L;
}

}  // namespace numeric
