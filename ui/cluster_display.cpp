#include "ui/cluster_display.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/distances.h"
#include "core/numeric.h"

namespace ui {

namespace {

void AddPairTexts(const core::DataSet& data, const SlotRange& range,
                  std::vector<std::string>& texts) {
  for (int i = range.from; i <= range.to; ++i)
    for (int j = range.from; j < i; ++j)
      texts.push_back(core::FormatFixed(core::MapDistance(data, j, i), 2, 9));
}

template <typename Draw>
void ForEachMember(const ClusterSelection& cluster, Draw draw) {
  for (int slot = cluster.range1.from; slot <= cluster.range1.to; ++slot) draw(slot);
  if (cluster.range2)
    for (int slot = cluster.range2->from; slot <= cluster.range2->to; ++slot) draw(slot);
}

}  // namespace

void ComputeClusterMedian(const core::DataSet& data, ClusterSelection& cluster) {
  std::vector<std::string> texts;
  AddPairTexts(data, cluster.range1, texts);
  if (cluster.range2) AddPairTexts(data, *cluster.range2, texts);
  // Every class has at least nine members; only a selection that was never
  // confirmed has no pair, and then the median stays as it was.
  if (!texts.empty()) {
    const auto middle = texts.begin() + static_cast<long>(texts.size() / 2);
    std::nth_element(texts.begin(), middle, texts.end());
    // The text is one FormatFixed wrote, so it always reads back.
    cluster.median = core::ParseDecimal(*middle).value_or(0.0L);
  }
  cluster.shown = true;
}

void PaintClusterDiscs(const core::DataSet& data, const ClusterSelection& cluster,
                       const ViewState& view, platform::Canvas& canvas) {
  const core::Extended half = static_cast<core::Extended>(cluster.median) / 2;
  canvas.SelectBrush(platform::BrushSpec::LightGrey);
  canvas.SelectPen(platform::PenSpec::Null());
  ForEachMember(cluster, [&](int slot) {
    const core::ProteinEntry& entry = data.slots[slot];
    const int left = CanvasX(view, entry.x - half);
    const int top = CanvasY(view, entry.y - half);
    const int right = CanvasX(view, entry.x + half);
    const int bottom = CanvasY(view, entry.y + half);
    if (FitsDrawingRange(left, top, right, bottom)) canvas.Ellipse(left, top, right, bottom);
  });
  canvas.SelectPen(platform::PenSpec::Default());
  canvas.SelectBrush(platform::BrushSpec::White);
}

}  // namespace ui
