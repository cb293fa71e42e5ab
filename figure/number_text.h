#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace figure {

// units * 10^exponent written out exactly with `decimals` digits after the
// point (none when 0); decimals must be at least -exponent.
std::string DecimalText(std::int64_t units, int exponent, int decimals);

// units * 10^exponent in the shortest exact form: plain decimals while the
// leading digit's power lies within -4..5, else "1.25 × 10⁻⁹"; no trailing
// zeros after the point.
std::string ExactText(std::int64_t units, int exponent);

// "10" with the exponent in superscript digits: "10⁻⁸".
std::string PowerOfTenText(int exponent);

// A value as a title writes it: six significant digits, a power of ten as
// "× 10¹⁹" where the value is far from 1: "4.50708 × 10¹⁹".
std::string ValueText(double value);

// Two values as ValueText writes them, with as many more digits as it takes
// to tell two different values apart.
std::pair<std::string, std::string> DistinctTexts(double a, double b);

}  // namespace figure
