/*
 * Writes a map as one HTML page: HtmlMap turns points and groups into a JSON object, and the
 * page's script parses it and draws it on a canvas. The object holds parallel arrays, one value
 * per point at the same index, and the script knows them by the same short keys, so both sides
 * must be changed together. The script keeps data coordinates and applies one scale and two
 * offsets, which panning and zooming change, with y turned over because canvas y grows downwards.
 * Text from the input passes through JsonString or HtmlText before it enters the page.
 */
#include "cli/html_map.h"

#include <cstdio>

#include "cli/csv_text.h"
#include "figure/number_text.h"
#include "figure/sequential_palette.h"
#include "text/shown_text.h"

namespace cli {

namespace {

// A JSON string of valid UTF-8 text; "<" and ">" as escapes, so that no text
// closes the script element it stands in.
std::string JsonString(const std::string& bytes) {
  // Control characters get no escape below, so the result of ShownName must hold none for the JSON
  // to parse.
  const std::string text = text::ShownName(bytes);
  std::string json = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      // Browsers do not decode HTML entities inside a script element, so an entity would reach the
      // script as it stands; the JSON parser turns this escape back into one character.
      case '<':
        json += "\\u003c";
        break;
      case '>':
        json += "\\u003e";
        break;
      case '&':
        json += "\\u0026";
        break;
      default:
        json += c;
    }
  }
  return json + '"';
}

// Serves text between tags only: quotes are left as they are, so the result must not go into an
// attribute value.
std::string HtmlText(const std::string& text) {
  std::string html;
  for (const char c : text) {
    if (c == '<')
      html += "&lt;";
    else if (c == '>')
      html += "&gt;";
    else if (c == '&')
      html += "&amp;";
    else
      html += c;
  }
  return html;
}

// The eight bytes hold the number sign, six digits and the closing null, which needs each part to
// lie in 0 to 255: red 255, green 128, blue 0 gives #ff8000.
std::string Hex(figure::Rgb rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// The page's own script: view transform, drawing, hover (the nearest shown
// point within reach: one pass over 100,000 points is well under a frame),
// legend toggles.
constexpr const char* kScript = R"js(
const D = JSON.parse(document.getElementById('map-data').textContent);
const canvas = document.getElementById('map'), ctx = canvas.getContext('2d');
const card = document.getElementById('card'), legend = document.getElementById('legend');
const n = D.x.length, hidden = new Set();
let minX = Infinity, maxX = -Infinity, minY = Infinity, maxY = -Infinity;
for (let i = 0; i < n; ++i) {
  minX = Math.min(minX, D.x[i]); maxX = Math.max(maxX, D.x[i]);
  minY = Math.min(minY, D.y[i]); maxY = Math.max(maxY, D.y[i]);
}
const spanX = Math.max(maxX - minX, 1e-12), spanY = Math.max(maxY - minY, 1e-12);
const size = n > 20000 ? 3 : n > 2000 ? 4 : n > 100 ? 6 : 9;
const alpha = n > 20000 ? 0.3 : n > 2000 ? 0.45 : n > 100 ? 0.65 : 1;
let scale = 1, offX = 0, offY = 0, shown = -1;
function fit() {
  canvas.width = canvas.clientWidth; canvas.height = canvas.clientHeight;
  scale = 0.9 * Math.min(canvas.width / spanX, canvas.height / spanY);
  offX = canvas.width / 2 - scale * (minX + spanX / 2);
  offY = canvas.height / 2 + scale * (minY + spanY / 2);
}
const px = i => offX + scale * D.x[i], py = i => offY - scale * D.y[i];
function draw() {
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  ctx.globalAlpha = alpha;
  for (let i = 0; i < n; ++i) {
    if (hidden.has(D.g[i])) continue;
    ctx.fillStyle = D.c[i];
    ctx.fillRect(px(i) - size / 2, py(i) - size / 2, size, size);
  }
  ctx.globalAlpha = 1;
  if (shown >= 0) {
    ctx.strokeStyle = '#000'; ctx.lineWidth = 2;
    ctx.strokeRect(px(shown) - size, py(shown) - size, 2 * size, 2 * size);
  }
}
let queued = false;
function redraw() { if (!queued) { queued = true; requestAnimationFrame(() => { queued = false; draw(); }); } }
const organism = d => { const m = / OS=(.*?)(?: [A-Z]{2}=|$)/.exec(d); return m ? m[1] : ''; };
function showCard(i, at) {
  shown = i;
  if (i < 0) { card.style.display = 'none'; redraw(); return; }
  const rows = [['id', D.id[i]], ['description', D.d[i]], ['organism', organism(D.d[i])]];
  if (D.column) rows.push([D.column, D.v[i] || '(no value)']);
  card.replaceChildren(...rows.filter(r => r[1] !== '').map(([k, v]) => {
    const line = document.createElement('div');
    const name = document.createElement('b'); name.textContent = k + ': ';
    line.append(name, v); return line;
  }));
  card.style.left = (at[0] + 14) + 'px'; card.style.top = (at[1] + 14) + 'px';
  card.style.display = 'block';
  redraw();
}
function nearest(mx, my) {
  let best = -1, bestD = (size + 3) * (size + 3);
  for (let i = 0; i < n; ++i) {
    if (hidden.has(D.g[i])) continue;
    const dx = px(i) - mx, dy = py(i) - my, d = dx * dx + dy * dy;
    if (d <= bestD) { best = i; bestD = d; }
  }
  return best;
}
let drag = null;
canvas.addEventListener('mousedown', e => { drag = [e.offsetX, e.offsetY]; });
window.addEventListener('mouseup', () => { drag = null; });
canvas.addEventListener('mousemove', e => {
  if (drag) {
    offX += e.offsetX - drag[0]; offY += e.offsetY - drag[1]; drag = [e.offsetX, e.offsetY];
    redraw(); return;
  }
  const i = nearest(e.offsetX, e.offsetY);
  if (i !== shown) showCard(i, [e.offsetX, e.offsetY]);
});
function zoomAbout(f, mx, my) {
  offX = mx - f * (mx - offX); offY = my - f * (my - offY); scale *= f; redraw();
}
canvas.addEventListener('wheel', e => {
  e.preventDefault(); zoomAbout(Math.exp(-e.deltaY / 500), e.offsetX, e.offsetY);
}, {passive: false});
D.groups.forEach((g, k) => {
  if (!D.counts[k]) return;
  const entry = document.createElement('span');
  entry.className = 'entry';
  const swatch = document.createElement('i'); swatch.style.background = g.colour;
  entry.append(swatch, g.name + ' (' + D.counts[k] + ')');
  entry.addEventListener('click', () => {
    if (hidden.has(k)) hidden.delete(k); else hidden.add(k);
    entry.classList.toggle('off', hidden.has(k)); redraw();
  });
  legend.append(entry);
});
window.addEventListener('resize', () => {
  canvas.width = canvas.clientWidth; canvas.height = canvas.clientHeight; redraw();
});
fit();
const asked = new URLSearchParams(location.hash.slice(1));
const wanted = asked.has('hover') ? D.id.indexOf(asked.get('hover')) : -1;
if (wanted >= 0) {
  if (asked.has('zoom')) zoomAbout(Number(asked.get('zoom')) || 1, px(wanted), py(wanted));
  showCard(wanted, [px(wanted), py(wanted)]);
}
draw();
)js";

// The ids and class names are shared with the script and with the body HtmlMap writes. The card
// lets pointer events through, so that it does not take the mouse from the canvas beneath it.
constexpr const char* kStyle = R"css(
html, body { margin: 0; height: 100%; font: 14px sans-serif; }
body { display: flex; flex-direction: column; }
h1 { font-size: 16px; margin: 8px 12px 4px; }
#legend { margin: 0 12px 6px; }
.entry { cursor: pointer; margin-right: 14px; user-select: none; white-space: nowrap; }
.entry i { display: inline-block; width: 12px; height: 12px; margin-right: 4px; vertical-align: -1px; }
.entry.off { opacity: 0.35; }
#bar { margin: 0 12px 6px; }
#bar i { display: inline-block; width: 240px; height: 12px; margin: 0 6px; vertical-align: -1px; }
#map { flex: 1; width: 100%; min-height: 0; cursor: crosshair; }
#card { position: absolute; display: none; background: #fff; border: 1px solid #888;
        padding: 6px 8px; max-width: 420px; box-shadow: 0 2px 6px rgba(0,0,0,.25); pointer-events: none; }
)css";

}  // namespace

std::string HtmlMap(const HtmlMapInput& input) {
  std::vector<std::size_t> counts(input.groups.size(), 0);
  // The group must be an index into input.groups, as it is used without a check. A group without
  // points keeps the count 0, and the script leaves it out of the legend.
  for (const HtmlPoint& p : input.points) ++counts[static_cast<std::size_t>(p.group)];
  std::string data = "{\"column\":" + JsonString(input.column) + ",\"groups\":[";
  for (std::size_t g = 0; g < input.groups.size(); ++g)
    data += (g ? "," : "") + std::string("{\"name\":") + JsonString(input.groups[g].name) +
            ",\"colour\":\"" + Hex(input.groups[g].colour) + "\"}";
  data += "],\"counts\":[";
  for (std::size_t g = 0; g < counts.size(); ++g)
    data += (g ? "," : "") + std::to_string(counts[g]);
  // Each call closes the array before it and opens its own, so the first one closes counts, and
  // the bracket added after the last call closes the last list. Two points with x 1 and 2.5 add
  // ],"x":[1,2.5 to the data.
  auto list = [&](const char* name, auto text) {
    data += std::string("],\"") + name + "\":[";
    for (std::size_t k = 0; k < input.points.size(); ++k)
      data += (k ? "," : "") + text(input.points[k]);
  };
  // The arrays keep the order of input.points. The script draws in this order and, of two points
  // equally near the pointer, takes the later one, which lies on top.
  list("x", [](const HtmlPoint& p) { return ShortestText(p.x); });
  list("y", [](const HtmlPoint& p) { return ShortestText(p.y); });
  list("g", [](const HtmlPoint& p) { return std::to_string(p.group); });
  list("c", [](const HtmlPoint& p) { return "\"" + Hex(p.colour) + "\""; });
  // Ids may repeat: a page opened with #hover= takes the first point with that id.
  list("id", [](const HtmlPoint& p) { return JsonString(p.id); });
  list("d", [](const HtmlPoint& p) { return JsonString(p.description); });
  list("v", [](const HtmlPoint& p) { return JsonString(p.value); });
  data += "]}";

  std::string bar;
  if (input.colourBar) {
    std::string stops;
    // Ten stops run from 0 to 1 in steps of a ninth, and CSS spaces them evenly. The divisor must
    // be 9.0, since whole-number division would give 0 for k up to 8.
    for (int k = 0; k <= 9; ++k) stops += (k ? "," : "") + Hex(figure::SequentialColour(k / 9.0));
    bar = "<div id=\"bar\">" + HtmlText(figure::ValueText(input.colourBar->low)) +
          "<i style=\"background:linear-gradient(to right," + stops + ")\"></i>" +
          HtmlText(figure::ValueText(input.colourBar->high)) + "</div>\n";
  }
  // A JSON string also serves as a JavaScript string literal, so the title can stand in the script
  // as it is. JsonString applies ShownName itself, while the title element below needs its own
  // call.
  const std::string title = JsonString(input.title);
  // The order of the parts matters: the script runs as soon as the browser reaches it and looks up
  // elements by id, so the legend, canvas, card and data must stand before it.
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
         HtmlText(text::ShownName(input.title)) + "</title>\n<style>" + kStyle +
         "</style>\n</head>\n<body>\n<h1 id=\"title\"></h1>\n<div id=\"legend\"></div>\n" + bar +
         "<canvas id=\"map\"></canvas>\n<div id=\"card\"></div>\n" +
         "<script type=\"application/json\" id=\"map-data\">" + data + "</script>\n<script>" +
         "document.getElementById('title').textContent = " + title + ";\n" + kScript +
         "</script>\n</body>\n</html>\n";
}

}  // namespace cli
