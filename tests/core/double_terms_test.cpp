// The bounds of the double-precision estimates must hold against the extended
// values, above all where the formulas cancel.

#include "core/double_terms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "core/mapping_terms.h"
#include "core/numeric.h"

namespace {

using core::Estimate;
using core::Extended;
using core::Real6;

// One pair as the sums see it: exact Real6 inputs.
struct Pair {
  double dStar;
  double d;
  double ap;
  double ak;
};

double Stored(Extended v) { return Real6(v).value(); }

class Inputs {
 public:
  explicit Inputs(unsigned seed) : random_(seed) {}

  double Unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
  double Signed() { return Unit() < 0.5 ? -1.0 : 1.0; }
  // A magnitude spread evenly over the binades from 2^low to 2^high.
  double Spread(int low, int high) {
    return std::exp2(std::uniform_real_distribution<double>(low, high)(random_));
  }

 private:
  std::mt19937_64 random_;
};

// How pairs are drawn: the usual ones and those where the formulas cancel.
struct Regime {
  const char* name;
  std::function<Pair(Inputs&)> draw;
};

const Regime kRegimes[] = {
    {"ordinary",
     [](Inputs& in) {
       return Pair{Stored(0.01 + in.Unit()), Stored(0.01 + in.Unit()), Stored(in.Unit()),
                   Stored(in.Unit())};
     }},
    {"equal compositions, far apart",  // 1 + (dStar - d) / d cancels
     [](Inputs& in) {
       return Pair{Stored(1e-15L), Stored(0.1 + in.Unit()), Stored(in.Unit()), Stored(in.Unit())};
     }},
    {"distances nearly equal",  // dStar - d cancels
     [](Inputs& in) {
       const double d = Stored(0.1 + in.Unit());
       return Pair{Stored(d * (1.0 + in.Signed() * in.Spread(-38, -10))), d, Stored(in.Unit()),
                   Stored(in.Unit())};
     }},
    {"bracket cancelling",  // dStar - d close to offset^2 dStar / d^2
     [](Inputs& in) {
       const double d = Stored(0.1 + in.Unit());
       const double offset = d * (0.05 + 0.9 * in.Unit());
       const double t = offset / d;
       const double ak = Stored(in.Unit());
       return Pair{Stored(d / (1.0 - t * t) * (1.0 + in.Signed() * in.Spread(-45, -20))), d,
                   Stored(ak + offset), ak};
     }},
    {"offsets far smaller than the distance",
     [](Inputs& in) {
       const double ak = Stored(in.Unit());
       return Pair{Stored(in.Unit()), Stored(0.5 + in.Unit()),
                   Stored(ak + in.Signed() * in.Spread(-60, -20)), ak};
     }},
    {"every scale",
     [](Inputs& in) {
       return Pair{Stored(in.Spread(-60, 60)), Stored(in.Spread(-60, 60)),
                   Stored(in.Signed() * in.Spread(-100, 100)),
                   Stored(in.Signed() * in.Spread(-100, 100))};
     }},
};

void ExpectWithin(const Estimate& estimate, Extended exact, const std::string& what) {
  ASSERT_TRUE(std::isfinite(estimate.bound)) << what;
  ASSERT_LE(std::fabs(estimate.value - exact), estimate.bound)
      << what << std::hexfloat << ": " << estimate.value << " vs " << exact;
}

TEST(DoubleTermsTest, SummandBoundsHoldInEveryRegime) {
  for (const Regime& regime : kRegimes) {
    SCOPED_TRACE(regime.name);
    Inputs in(11);
    for (int n = 0; n < 100000; ++n) {
      const Pair p = regime.draw(in);
      const Extended offset = static_cast<Extended>(p.ap) - p.ak;
      const core::PairFactors factors(p.dStar, p.d);
      ExpectWithin(core::EstimateGradientTerm(factors, p.ap, p.ak),
                   core::GradientTerm(p.dStar, p.d, offset), "gradient");
      ExpectWithin(core::EstimateCurvatureTerm(factors, p.ap, p.ak),
                   core::CurvatureTerm(p.dStar, p.d, offset), "curvature");
      ExpectWithin(core::EstimateErrorTerm(p.dStar, 1.0 / p.dStar, p.d),
                   core::ErrorTerm(p.dStar, p.d), "error");
      // And the running sums they enter, with sums that nearly cancel them.
      const Estimate term = core::EstimateGradientTerm(factors, p.ap, p.ak);
      const double sum = Stored(-term.value * (1.0 + in.Signed() * in.Spread(-30, 2)));
      ExpectWithin(core::EstimateSum(sum, term),
                   static_cast<Extended>(sum) + core::GradientTerm(p.dStar, p.d, offset), "sum");
      if (HasFatalFailure()) return;
    }
  }
}

TEST(DoubleTermsTest, MapDistanceBoundsHoldAtEveryScale) {
  Inputs in(12);
  for (int n = 0; n < 200000; ++n) {
    const bool near = n % 2 == 0;  // neighbours, or points of any magnitude
    const double xi = Stored(in.Signed() * in.Spread(-100, 100));
    const double yi = Stored(in.Signed() * in.Spread(-100, 100));
    const double xj = near ? Stored(xi * (1.0 + in.Signed() * in.Spread(-39, -1)))
                           : Stored(in.Signed() * in.Spread(-100, 100));
    const double yj = Stored(in.Signed() * in.Spread(-100, 100));
    const Extended dx = static_cast<Extended>(xi) - xj;
    const Extended dy = static_cast<Extended>(yi) - yj;
    ExpectWithin(core::EstimateSquaredDistance(xi, yi, xj, yj), dx * dx + dy * dy, "square");
    const double square = Stored(dx * dx + dy * dy);
    ExpectWithin(core::EstimateRoot(square), std::sqrt(static_cast<Extended>(square)), "root");
    if (HasFatalFailure()) return;
  }
}

TEST(DoubleTermsTest, StepBoundsHoldAtEveryScale) {
  Inputs in(13);
  for (int n = 0; n < 200000; ++n) {
    const double c = Stored(in.Spread(-60, 60));
    const double gradientSum = Stored(in.Signed() * in.Spread(-60, 60));
    const double curvatureSum = Stored(in.Signed() * in.Spread(-60, 60));
    ExpectWithin(core::EstimateScaledDerivative(gradientSum, c),
                 static_cast<Extended>(gradientSum) * -2.0L / c, "scaled");
    const double lambda = Stored(in.Spread(-10, 2));
    const double g = Stored(in.Signed() * in.Spread(-60, 60));
    const double k = Stored(in.Signed() * in.Spread(-60, 60));
    const Extended step = static_cast<Extended>(lambda) * g / std::fabs(static_cast<Extended>(k));
    // Any position, or one that the step nearly cancels.
    const double a = n % 2 == 0 ? Stored(in.Signed() * in.Spread(-60, 60))
                                : Stored(step * (1.0 + in.Signed() * in.Spread(-39, -1)));
    ExpectWithin(core::EstimateStep(a, lambda, g, k), a - step, "step");
    ExpectWithin(core::EstimateScaledDerivative(curvatureSum, c),
                 static_cast<Extended>(curvatureSum) * -2.0L / c, "scaled curvature");
    if (HasFatalFailure()) return;
  }
}

}  // namespace
