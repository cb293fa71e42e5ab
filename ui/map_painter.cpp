#include "ui/map_painter.h"

#include "core/number_format.h"
#include "resources/aminomap_resources.h"

namespace ui {

void PaintMap(Session& session, platform::Canvas&) {
  session.shell.SetChildText(resources::kIterationBoxId,
                             core::FormatInt(session.state.mapping.iterationCount, 0));
}

}  // namespace ui
