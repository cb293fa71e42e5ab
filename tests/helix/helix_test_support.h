#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "helix/helix_geometry.h"
#include "helix/helix_mapping.h"

namespace helixtest {

using helix::Extended;

// A model as the window's construction leaves it.
inline helix::HelixModel StartedModel() {
  helix::HelixModel model;
  helix::InitialiseModel(model);
  return model;
}

// The Start command's two halves.
inline void Start(helix::HelixModel& model, const helix::MappingSettings& settings) {
  helix::PrepareStart(model, settings);
  helix::RunHelixMapping(model, settings);
}

// The error formula written out plainly, over slots 0..last.
inline Extended PlainError(const helix::HelixModel& model, int last) {
  Extended sum = 0;
  for (int i = 0; i <= last; ++i) {
    for (int j = 0; j < i; ++j) {
      const Extended D = model.distance[i][j];
      const Extended mismatch = D - helix::PlaneDistance(model, i, j);
      sum += (mismatch * mismatch) / D;
    }
  }
  return sum / model.distanceSum;
}

inline void ExpectAllFinite(const helix::HelixModel& model) {
  for (const auto& point : model.position) {
    EXPECT_TRUE(std::isfinite(point.x));
    EXPECT_TRUE(std::isfinite(point.y));
  }
  EXPECT_TRUE(std::isfinite(model.error));
}

// Slots first..last of two layouts, bit for bit.
inline void ExpectSamePositions(const helix::HelixModel& a, const helix::HelixModel& b, int first,
                                int last) {
  for (int i = first; i <= last; ++i) {
    EXPECT_EQ(a.position[i].x, b.position[i].x) << "slot " << i;
    EXPECT_EQ(a.position[i].y, b.position[i].y) << "slot " << i;
  }
}

}  // namespace helixtest
