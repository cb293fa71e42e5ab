#include "figure/chart_axis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "figure/number_text.h"

namespace figure {

namespace {

constexpr int kMaxLabelDigits = 6;
// Labels whose leading digit stands for a power in this range are written out.
constexpr int kLowestPlainPower = -4;
constexpr int kHighestPlainPower = 5;
constexpr int kMostLogTicks = 8;
// Beyond this many decades, ticks at 1, 2 and 5 would crowd the axis.
constexpr int kMostDecadesOf125 = 2;
// A tick on an end, held a rounding off, still counts as on it.
constexpr double kSlack = 1e-9;

double ValueOf(std::int64_t units, int exponent) {
  const double u = static_cast<double>(units);
  return exponent >= 0 ? u * std::pow(10.0, exponent) : u / std::pow(10.0, -exponent);
}

// The power of ten at or below a positive value, exact where log10 rounds.
int PowerBelow(double value) {
  int power = static_cast<int>(std::floor(std::log10(value)));
  if (ValueOf(1, power) > value) --power;
  if (ValueOf(1, power + 1) <= value) ++power;
  return power;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

int DigitCount(std::int64_t units) {
  int count = 1;
  for (std::int64_t rest = units / 10; rest != 0; rest /= 10) ++count;
  return count;
}

// Ticks at k * step * 10^exponent for k from first to last.
struct Grid {
  std::int64_t first = 0, last = 0;
  int step = 1;
  int exponent = 0;
};

Grid RoundGrid(double lo, double hi, int count, bool wholeNumbers) {
  const double raw = (hi - lo) / count;
  Grid grid;
  grid.exponent = PowerBelow(raw);
  const double fraction = raw / ValueOf(1, grid.exponent);
  grid.step = fraction <= 1 ? 1 : fraction <= 2 ? 2 : fraction <= 5 ? 5 : 10;
  if (grid.step == 10) {
    grid.step = 1;
    ++grid.exponent;
  }
  if (wholeNumbers && grid.exponent < 0) {
    grid.step = 1;
    grid.exponent = 0;
  }
  const double size = ValueOf(grid.step, grid.exponent);
  grid.first = static_cast<std::int64_t>(std::floor(lo / size + kSlack));
  grid.last = static_cast<std::int64_t>(std::ceil(hi / size - kSlack));
  return grid;
}

// A range that is never empty, for one value or equal values.
void Widen(double& lo, double& hi, int count) {
  if ((hi - lo) / count >= std::numeric_limits<double>::min()) return;
  const double pad = lo == 0 ? 1 : std::abs(lo) * 0.1;
  lo -= pad;
  hi += pad;
}

std::string LogLabel(int mantissa, int power) {
  if (power >= kLowestPlainPower && power <= kHighestPlainPower)
    return DecimalText(mantissa, power, std::max(0, -power));
  return (mantissa == 1 ? "" : std::to_string(mantissa) + "×") + PowerOfTenText(power);
}

}  // namespace

double RoundNumber::Value() const { return ValueOf(mantissa, exponent); }

std::string RoundNumber::Text() const { return ExactText(mantissa, exponent); }

RoundNumber RoundNumberBelow(double value) {
  const int power = PowerBelow(value);
  const double fraction = value / ValueOf(1, power);
  return {fraction >= 5 ? 5 : fraction >= 2 ? 2 : 1, power};
}

double ChartAxis::Fraction(double value) const {
  if (logarithmic) return (std::log10(value) - std::log10(lo)) / (std::log10(hi) - std::log10(lo));
  return (value - lo) / (hi - lo);
}

ChartAxis LinearAxis(double lo, double hi, int count, const std::string& quantity,
                     bool wholeNumbers) {
  Widen(lo, hi, count);
  const Grid grid = RoundGrid(lo, hi, count, wholeNumbers);
  std::vector<std::int64_t> units;
  for (std::int64_t k = grid.first; k <= grid.last; ++k) units.push_back(k * grid.step);
  const int e = grid.exponent;

  ChartAxis axis;
  for (const std::int64_t u : units) axis.ticks.push_back(ValueOf(u, e));
  axis.lo = axis.ticks.front();
  axis.hi = axis.ticks.back();
  axis.title = quantity;
  const int digits = std::max(DigitCount(units.front()), DigitCount(units.back()));
  const int lead = digits - 1 + e;  // the power of the largest label's leading digit
  if (digits > kMaxLabelDigits) {
    const std::int64_t offset = FloorDiv(units.front(), 10) * 10;
    for (const std::int64_t u : units) axis.labels.push_back(DecimalText(u - offset, 0, 0));
    const std::string shifted =
        quantity + (offset < 0 ? " + " : " − ") + ExactText(offset < 0 ? -offset : offset, e);
    axis.title = e == 0 ? shifted : "(" + shifted + ") × " + PowerOfTenText(-e);
  } else if (lead >= kLowestPlainPower && lead <= kHighestPlainPower) {
    for (const std::int64_t u : units) axis.labels.push_back(DecimalText(u, e, std::max(0, -e)));
  } else {
    for (const std::int64_t u : units)
      axis.labels.push_back(DecimalText(u, e - lead, std::max(0, lead - e)));
    axis.title = quantity + " × " + PowerOfTenText(-lead);
  }
  return axis;
}

ChartAxis LogAxis(double lo, double hi, const std::string& quantity) {
  const int low = PowerBelow(lo);
  int high = PowerBelow(hi);
  if (ValueOf(1, high) < hi) ++high;
  ChartAxis axis;
  axis.logarithmic = true;
  axis.title = quantity + " (log scale)";
  const int decades = high - low;
  if (decades <= kMostDecadesOf125) {
    struct Tick {
      int mantissa, power;
    };
    std::vector<Tick> candidates;
    for (int p = low; p <= high; ++p)
      for (const int m : {1, 2, 5})
        if (p < high || m == 1) candidates.push_back({m, p});
    std::size_t first = 0, last = candidates.size() - 1;
    for (std::size_t i = 0; i < candidates.size(); ++i)
      if (ValueOf(candidates[i].mantissa, candidates[i].power) <= lo * (1 + kSlack)) first = i;
    for (std::size_t i = candidates.size(); i-- > 0;)
      if (ValueOf(candidates[i].mantissa, candidates[i].power) >= hi * (1 - kSlack)) last = i;
    for (std::size_t i = first; i <= last; ++i) {
      axis.ticks.push_back(ValueOf(candidates[i].mantissa, candidates[i].power));
      axis.labels.push_back(LogLabel(candidates[i].mantissa, candidates[i].power));
    }
  } else {
    const int stride = (decades + kMostLogTicks - 1) / kMostLogTicks;
    const int start = static_cast<int>(FloorDiv(low, stride) * stride);
    for (int p = start;; p += stride) {
      axis.ticks.push_back(ValueOf(1, p));
      axis.labels.push_back(LogLabel(1, p));
      if (p >= high) break;
    }
  }
  axis.lo = axis.ticks.front();
  axis.hi = axis.ticks.back();
  return axis;
}

ChartAxis ValueAxis(const std::vector<double>& values, int count, const std::string& quantity) {
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  if (*lo > 0 && *hi > 10 * *lo) return LogAxis(*lo, *hi, quantity);
  return LinearAxis(*lo, *hi, count, quantity);
}

}  // namespace figure
