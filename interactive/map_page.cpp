#include "interactive/map_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "files/file_bytes.h"
#include "interactive/json_text.h"
#include "interactive/page_parts.h"

namespace interactive {

namespace {

std::string HexColour(figure::Rgb rgb) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (const unsigned v : {rgb.red, rgb.green, rgb.blue}) {
    text += kDigits[v >> 4];
    text += kDigits[v & 0xF];
  }
  return text;
}

bool Drawable(const PagePoint& point, const PageMap& map) {
  return std::isfinite(point.x) && std::isfinite(point.y) && point.category >= 0 &&
         static_cast<std::size_t>(point.category) < map.categories.size();
}

// A JSON array of one value per drawable point.
template <typename Append>
void AppendColumn(std::string& out, const char* key, const PageMap& map, Append append) {
  out += ",\"";
  out += key;
  out += "\":[";
  bool first = true;
  for (const PagePoint& point : map.points) {
    if (!Drawable(point, map)) continue;
    if (!first) out += ',';
    first = false;
    append(point);
  }
  out += ']';
}

// Column by column, so that each key is written once, not once per point.
std::string MapJson(const PageMap& map) {
  std::string out = "{\"title\":";
  AppendJsonString(out, map.title);
  out += ",\"unit\":";
  AppendJsonString(out, map.distanceUnit);
  out += ",\"fields\":[";
  for (std::size_t f = 0; f < map.fieldNames.size(); ++f) {
    if (f > 0) out += ',';
    AppendJsonString(out, map.fieldNames[f]);
  }
  out += "],\"categories\":[";
  for (std::size_t k = 0; k < map.categories.size(); ++k) {
    if (k > 0) out += ',';
    out += "{\"name\":";
    AppendJsonString(out, map.categories[k].name);
    out += ",\"colour\":\"" + HexColour(map.categories[k].colour) + "\"}";
  }
  out += ']';
  std::size_t leftOut = 0;
  for (const PagePoint& point : map.points)
    if (!Drawable(point, map)) ++leftOut;
  out += ",\"leftOut\":" + std::to_string(leftOut);
  AppendColumn(out, "x", map, [&out](const PagePoint& p) { AppendJsonNumber(out, p.x); });
  AppendColumn(out, "y", map, [&out](const PagePoint& p) { AppendJsonNumber(out, p.y); });
  AppendColumn(out, "c", map, [&out](const PagePoint& p) { out += std::to_string(p.category); });
  AppendColumn(out, "id", map, [&out](const PagePoint& p) { AppendJsonString(out, p.id); });
  AppendColumn(out, "d", map, [&out](const PagePoint& p) { AppendJsonString(out, p.description); });
  AppendColumn(out, "o", map, [&out](const PagePoint& p) { AppendJsonString(out, p.organism); });
  AppendColumn(out, "m", map, [&out, &map](const PagePoint& p) {
    out += '[';
    for (std::size_t f = 0; f < map.fieldNames.size(); ++f) {
      if (f > 0) out += ',';
      AppendJsonString(out, f < p.fields.size() ? p.fields[f] : std::string());
    }
    out += ']';
  });
  out += '}';
  return out;
}

}  // namespace

std::string MapPage(const PageMap& map) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>map</title>\n<style>\n";
  page += kPageStyle;
  page +=
      "</style>\n</head>\n<body>\n<header>\n<h1 id=\"title\"></h1>\n<div id=\"note\">This map "
      "needs JavaScript.</div>\n<ul id=\"legend\"></ul>\n</header>\n<div id=\"plot\"><canvas "
      "id=\"map\"></canvas></div>\n<div id=\"tooltip\" role=\"tooltip\"></div>\n<pre "
      "id=\"selftest-result\"></pre>\n<script type=\"application/json\" id=\"map-data\">";
  page += MapJson(map);
  page += "</script>\n<script>\n";
  page += kPageScript;
  page += "</script>\n</body>\n</html>\n";
  return page;
}

bool IsMapPageName(std::string_view path) {
  constexpr std::string_view kExtension = ".html";
  return path.size() >= kExtension.size() &&
         std::equal(
             kExtension.begin(), kExtension.end(), path.end() - kExtension.size(),
             [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::optional<files::FileError> WriteMapPage(const PageMap& map, const std::string& path) {
  return files::ReplaceFile(path, MapPage(map));
}

}  // namespace interactive
