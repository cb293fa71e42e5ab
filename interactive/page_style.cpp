#include "interactive/page_parts.h"

namespace interactive {

const char* const kPageStyle = R"css(
html, body { margin: 0; height: 100%; }
body { display: flex; flex-direction: column; font: 14px/1.35 "DejaVu Sans", sans-serif;
       color: #222; background: #fff; }
header { padding: 8px 12px 4px; border-bottom: 1px solid #ddd; }
h1 { font-size: 17px; margin: 0 0 2px; }
#note { color: #555; font-size: 12px; }
#legend { display: flex; flex-wrap: wrap; gap: 4px 14px; margin: 6px 0 2px; padding: 0;
          list-style: none; }
#legend button { font: inherit; background: none; border: 0; padding: 1px 2px; cursor: pointer;
                 display: flex; align-items: center; gap: 6px; color: inherit; }
#legend button.off { color: #aaa; text-decoration: line-through; }
#legend button.off .swatch { opacity: 0.25; }
.swatch { width: 12px; height: 12px; border-radius: 50%; display: inline-block; }
#plot { flex: 1; position: relative; min-height: 200px; overflow: hidden; }
#map { position: absolute; inset: 0; width: 100%; height: 100%; cursor: grab; }
#map.dragging { cursor: grabbing; }
#tooltip { position: fixed; display: none; max-width: 420px; padding: 6px 8px;
           background: rgba(255, 255, 255, 0.96); border: 1px solid #888; border-radius: 4px;
           box-shadow: 0 2px 6px rgba(0, 0, 0, 0.2); pointer-events: none; font-size: 13px;
           overflow-wrap: anywhere; }
#tooltip .id { font-weight: bold; }
#tooltip .field { color: #444; }
#selftest-result { display: none; }
)css";

}  // namespace interactive
