#pragma once

#include <cstddef>

#include "figure/figure.h"

namespace figure {

inline constexpr std::size_t kGroupColours = 12;

// Colour g (0..11) of the groups of a figure: a qualitative palette safe for
// colour-blind readers, Paul Tol's "muted" scheme (its nine colours) followed
// by three of the Okabe-Ito colours (orange, blue, vermillion) that it lacks.
Rgb GroupColour(std::size_t g);

// Proteins in no group.
inline constexpr Rgb kNoGroupColour{187, 187, 187};

}  // namespace figure
