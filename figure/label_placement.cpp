#include "figure/label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

namespace figure {

namespace {

constexpr int kRings = 6;
constexpr int kDirections = 16;
constexpr double kGap = 2;  // between marker and label on the nearest ring
// How much farther each further ring lies, in label heights, and at least.
constexpr double kRingStepHeights = 0.7;
constexpr double kShortestRingStep = 14;
// The overlap a farther ring must save, as a share of the label's area.
constexpr double kRingPenaltyShare = 0.06;
// Room kept free around other markers, so that a label is not read as theirs.
constexpr double kClearance = 6;
// What a square pixel costs: outside the bounds, over another label, over a
// marker's room.
constexpr double kOutsideWeight = 4;
constexpr double kLabelWeight = 3;
constexpr double kMarkerWeight = 8;
// Labels keep this much room between them.
constexpr double kLabelSpace = 6;
// A leader line through another label costs as a strip this wide over it.
constexpr double kLeaderStrip = 12;
// The search after the greedy start: moves per label, and the temperature
// from start to end as a share of the mean label's area.
constexpr int kMovesPerLabel = 5000;
constexpr int kMostMoves = 320000;  // so that a full data set still draws in seconds
constexpr double kFirstTemperature = 0.2;
constexpr double kLastTemperature = 0.002;

// A box beside the marker in a direction (degrees, anticlockwise from the
// right), at distance r from the centre: the eight main directions put an
// edge or a corner there, the ones between them slide along the sides.
Box BoxToward(const LabelRequest& label, double r, double diagonal, double degrees) {
  const double w = label.size.width;
  const double h = label.size.height;
  const double x = label.x;
  const double y = label.y;
  if (degrees == 0) return {x + r, y - h / 2, w, h};
  if (degrees == 180) return {x - r - w, y - h / 2, w, h};
  if (degrees == 45) return {x + diagonal, y - diagonal - h, w, h};
  if (degrees == 315) return {x + diagonal, y + diagonal, w, h};
  if (degrees == 135) return {x - diagonal - w, y - diagonal - h, w, h};
  if (degrees == 225) return {x - diagonal - w, y + diagonal, w, h};
  if (degrees == 90) return {x - w / 2, y - r - h, w, h};
  if (degrees == 270) return {x - w / 2, y + r, w, h};
  const double a = degrees * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  const double centreX = x + r * c + w / 2 * std::clamp(c * 1.5, -1.0, 1.0);
  const double centreY = y - r * s - h / 2 * std::clamp(s * 1.5, -1.0, 1.0);
  return {centreX - w / 2, centreY - h / 2, w, h};
}

// Beside, then the other sides and the diagonals, then the directions
// between them.
constexpr double kOrder[kDirections] = {0,    180,   45,    315,   135,  225,   90,    270,
                                        22.5, 337.5, 157.5, 202.5, 67.5, 292.5, 112.5, 247.5};

Box Inflated(const Box& box, double by) {
  return {box.left - by, box.top - by, box.width + 2 * by, box.height + 2 * by};
}

// How long the stretch of the segment inside the box is (Liang-Barsky).
double LengthInside(const Point& a, const Point& b, const Box& box) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right() - a.x, a.y - box.top, box.bottom() - a.y};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return 0;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 >= t1) return 0;
  }
  return (t1 - t0) * std::hypot(dx, dy);
}

double Cross(const Point& o, const Point& a, const Point& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether two segments cross at a point inside both; a shared end or no
// segment at all does not count.
bool Crossing(const Point& a, const Point& b, const Point& c, const Point& d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b);
  const double d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool Meet(const Box& a, const Box& b) {
  return a.left <= b.right() && b.left <= a.right() && a.top <= b.bottom() && b.top <= a.bottom();
}

double RingStep(const LabelRequest& label) {
  return std::max(kShortestRingStep, kRingStepHeights * label.size.height);
}

double OutsideArea(const Box& box, const Box& bounds) {
  return box.width * box.height - OverlapArea(box, bounds);
}

class Placer {
 public:
  Placer(const std::vector<LabelRequest>& labels, const Box& bounds) : labels_(labels) {
    std::vector<double> reach;
    for (const LabelRequest& label : labels) {
      const double r = label.markerRadius + kClearance;
      markers_.push_back({label.x - r, label.y - r, 2 * r, 2 * r});
      reach.push_back(r + kGap + (kRings - 1) * RingStep(label) +
                      std::hypot(label.size.width, label.size.height) + kLabelSpace);
    }
    // Labels that can meet: all that the costs need to look at.
    neighbours_.resize(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i)
      for (std::size_t j = 0; j < labels.size(); ++j)
        if (j != i &&
            std::hypot(labels[i].x - labels[j].x, labels[i].y - labels[j].y) <= reach[i] + reach[j])
          neighbours_[i].push_back(j);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const LabelRequest& label = labels[i];
      const double step = RingStep(label);
      const double penalty = kRingPenaltyShare * label.size.width * label.size.height;
      std::vector<Option> options;
      for (int ring = 0; ring < kRings; ++ring) {
        const double d = kGap + ring * step;
        for (const double degrees : kOrder) {
          const Box box =
              BoxToward(label, label.markerRadius + d, label.markerRadius + d * 0.7, degrees);
          const Point end =
              ring > 0 ? NearestPointOf(box, label.x, label.y) : Point{label.x, label.y};
          double own = ring * penalty + kOutsideWeight * OutsideArea(box, bounds);
          for (const std::size_t j : neighbours_[i])
            own +=
                kMarkerWeight * kLeaderStrip * LengthInside({label.x, label.y}, end, markers_[j]);
          const Box room = Inflated(box, kLabelSpace);
          const double left = std::min(room.left, label.x), top = std::min(room.top, label.y);
          const Box reach{left, top, std::max(room.right(), label.x) - left,
                          std::max(room.bottom(), label.y) - top};
          options.push_back({box, room, reach, {label.x, label.y}, end, ring, own});
        }
      }
      options_.push_back(std::move(options));
    }
    choice_.assign(labels.size(), 0);
    placed_.assign(labels.size(), false);
  }

  // Each label in turn at its best option among those placed before it.
  void Greedy() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      choice_[i] = BestOption(i);
      placed_[i] = true;
    }
  }

  // Simulated annealing from the greedy start, with a fixed seed so that a
  // figure comes out the same each time; ends in the best state it met.
  void Improve() {
    const std::size_t n = labels_.size();
    if (n < 2) return;
    double area = 0;
    for (const LabelRequest& label : labels_) area += label.size.width * label.size.height;
    area /= static_cast<double>(n);
    std::mt19937 random(12345);
    const auto Uniform = [&random] {
      return static_cast<double>(random() >> 5) / static_cast<double>(1u << 27);
    };
    std::vector<std::size_t> best = choice_;
    double total = 0, bestTotal = 0;
    for (std::size_t i = 0; i < n; ++i) total += Cost(i, choice_[i], true);
    bestTotal = total;
    const int moves = std::min(kMostMoves, kMovesPerLabel * static_cast<int>(n));
    const double cooling = std::pow(kLastTemperature / kFirstTemperature, 1.0 / moves);
    double temperature = kFirstTemperature * area;
    for (int move = 0; move < moves; ++move, temperature *= cooling) {
      const std::size_t i = random() % n;
      const std::size_t option = random() % options_[i].size();
      if (option == choice_[i]) continue;
      const double change = Cost(i, option, false) - Cost(i, choice_[i], false);
      if (change > 0 && Uniform() >= std::exp(-change / temperature)) continue;
      choice_[i] = option;
      total += change;
      if (total < bestTotal - 1e-9) {
        bestTotal = total;
        best = choice_;
      }
    }
    choice_ = best;
  }

  std::vector<PlacedLabel> Result() const {
    std::vector<PlacedLabel> result;
    for (std::size_t i = 0; i < labels_.size(); ++i) {
      const Option& option = options_[i][choice_[i]];
      result.push_back({option.box, option.ring > 0});
    }
    return result;
  }

 private:
  struct Option {
    Box box;
    Box room;                    // the box with the space kept round it
    Box reach;                   // room and leader line together
    Point leaderFrom, leaderTo;  // the same point where there is no leader
    int ring = 0;
    double ownCost = 0;  // the ring's penalty and the part outside the bounds
  };

  // What label i costs at an option against the placed labels and every
  // marker; each pair of labels counted once when summing over all.
  double Cost(std::size_t i, std::size_t option, bool earlierOnly) const {
    const Option& mine = options_[i][option];
    const Box& box = mine.box;
    double cost = mine.ownCost;
    for (const std::size_t j : neighbours_[i]) {
      cost += kMarkerWeight * OverlapArea(box, markers_[j]);
      if (!placed_[j] || (earlierOnly && j > i)) continue;
      const Option& other = options_[j][choice_[j]];
      if (!Meet(mine.reach, other.reach)) continue;
      {
        cost += kLabelWeight *
                (OverlapArea(mine.room, other.box) +
                 kLeaderStrip * (LengthInside(mine.leaderFrom, mine.leaderTo, other.box) +
                                 LengthInside(other.leaderFrom, other.leaderTo, box)));
        if (Crossing(mine.leaderFrom, mine.leaderTo, other.leaderFrom, other.leaderTo))
          cost += kLabelWeight * kLeaderStrip * kLeaderStrip;
      }
    }
    return cost;
  }

  std::size_t BestOption(std::size_t i) const {
    double best = std::numeric_limits<double>::infinity();
    std::size_t choice = 0;
    for (std::size_t option = 0; option < options_[i].size(); ++option) {
      const double cost = Cost(i, option, false);
      if (cost < best) {
        best = cost;
        choice = option;
      }
    }
    return choice;
  }

  const std::vector<LabelRequest>& labels_;
  std::vector<Box> markers_;
  std::vector<std::vector<std::size_t>> neighbours_;
  std::vector<std::vector<Option>> options_;
  std::vector<std::size_t> choice_;
  std::vector<bool> placed_;
};

}  // namespace

std::vector<PlacedLabel> PlaceLabels(const std::vector<LabelRequest>& labels, const Box& bounds) {
  Placer placer(labels, bounds);
  placer.Greedy();
  placer.Improve();
  return placer.Result();
}

Point NearestPointOf(const Box& box, double x, double y) {
  return {std::clamp(x, box.left, box.right()), std::clamp(y, box.top, box.bottom())};
}

}  // namespace figure
