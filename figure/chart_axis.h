#pragma once

#include <string>
#include <vector>

namespace figure {

// A value axis of a chart: its ends, the ticks between them with their
// labels, and the axis title, which names what the labels leave out (an
// offset, a power of ten, a log scale).
struct ChartAxis {
  double lo = 0, hi = 1;  // lo < hi; the outermost ticks
  bool logarithmic = false;
  std::vector<double> ticks;
  std::vector<std::string> labels;  // one per tick
  std::string title;

  // Where a value lies along the axis: 0 at lo, 1 at hi; positive values
  // only on a log axis.
  double Fraction(double value) const;
};

// Round ticks from lo to hi, about `count` steps of 1, 2 or 5 times a power
// of ten (at least 1 for whole numbers), each labelled with the digits the
// step needs. Where those would be more than six, the labels are the ticks
// less a round offset, in units of the step's power of ten, and the title
// says so: "(mapping error − 0.0677643) × 10⁸". Far from 1 a common power
// of ten goes to the title instead: "mapping error × 10⁻³⁵". Equal ends are
// widened first.
ChartAxis LinearAxis(double lo, double hi, int count, const std::string& quantity,
                     bool wholeNumbers = false);

// Ticks at 1, 2 and 5 times the powers of ten from the last below lo to the
// first above hi, 0 < lo < hi; over more than two decades at powers of ten
// only, fewer of them as the decades grow. The title adds "(log scale)".
ChartAxis LogAxis(double lo, double hi, const std::string& quantity);

// The axis for values drawn as they are: LogAxis when every value is positive
// and the largest is more than ten times the smallest, else LinearAxis.
ChartAxis ValueAxis(const std::vector<double>& values, int count, const std::string& quantity);

// The largest of 1, 2 and 5 times a power of ten that is not above a
// positive value: a length a scale bar can carry as a round number.
struct RoundNumber {
  int mantissa = 1;
  int exponent = 0;
  double Value() const;
  std::string Text() const;  // ExactText
};
RoundNumber RoundNumberBelow(double value);

}  // namespace figure
