#include "ui/status_lines.h"

#include "core/numeric.h"

namespace ui {

std::array<StatusLine, 4> StatusLines(const AppState& state) {
  return {{
      {450, 0, core::FormatInt(state.mapping.iterationCount, 0) + " - # of Iterations"},
      {450, 20, core::FormatInt(state.data.shownCount, 0) + " - # of seqs."},
      {70, 0, core::FormatSci(state.mapping.previousError, 23) + " - Previous Error"},
      {70, 20, core::FormatSci(state.mapping.error, 23) + " - Error"},
  }};
}

}  // namespace ui
