#pragma once

#include <string>
#include <vector>

#include "classical_sammon.h"

// R's MASS::sammon as a peer in mapping_bench, run by Rscript on the same
// composition distances and start layout as the other mappings.
namespace rpeer {

// Whether Rscript runs here and has MASS.
bool Available();

// The seconds of each of `repetitions` runs of `iterations` iterations with
// step size `magic` from start; empty, with why in failure, where R failed.
std::vector<double> TimeSammon(const std::vector<double>& dStar, const classical::Layout& start,
                               int iterations, double magic, int repetitions, std::string& failure);

}  // namespace rpeer
