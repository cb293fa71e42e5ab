#include "ui/protein_classes.h"

#include <array>

#include "platform/palette.h"

namespace ui {

namespace {

using Layout = std::array<ClassRanges, kClassCount>;

constexpr Layout kLayout64{{
    {{0, 18}, std::nullopt},
    {{19, 33}, std::nullopt},
    {{34, 47}, std::nullopt},
    {{48, 63}, std::nullopt},
}};

constexpr Layout kLayout202{{
    {{0, 18}, SlotRange{64, 95}},
    {{19, 33}, SlotRange{96, 127}},
    {{34, 47}, SlotRange{128, 159}},
    {{48, 63}, SlotRange{160, 201}},
}};

constexpr Layout kDefaultLayout{{
    {{0, 29}, SlotRange{129, 137}},
    {{30, 59}, SlotRange{138, 159}},
    {{60, 89}, SlotRange{160, 183}},
    {{90, 119}, SlotRange{184, 192}},
}};

constexpr std::array<int, kClassCount> kClassColours{platform::kRed, platform::kMagenta,
                                                     platform::kBlue, platform::kGreen};

constexpr SlotRange kDarkYellowSlots{120, 128};

const Layout& LayoutFor(int n) {
  if (n == 64) return kLayout64;
  if (n == 202) return kLayout202;
  return kDefaultLayout;
}

bool Holds(const SlotRange& range, int slot) { return range.from <= slot && slot <= range.to; }

}  // namespace

ClassRanges ClassMembers(int choice, int n) { return LayoutFor(n)[choice - 1]; }

int MarkerColour(int slot, int n) {
  const Layout& layout = LayoutFor(n);
  for (int c = 0; c < kClassCount; ++c) {
    const ClassRanges& members = layout[c];
    if (Holds(members.range1, slot) || (members.range2 && Holds(*members.range2, slot)))
      return kClassColours[c];
  }
  // Only the default layout leaves slots below n out of every class.
  return Holds(kDarkYellowSlots, slot) ? platform::kDarkYellow : platform::kDarkCyan;
}

}  // namespace ui
