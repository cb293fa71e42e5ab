#include "platform/qt/icon_image.h"

#include <optional>

#include "platform/palette.h"

namespace platform::qt {

namespace {

std::optional<int> PaletteIndexOf(char letter) {
  if (letter >= '0' && letter <= '9') return letter - '0';
  if (letter >= 'a' && letter <= 'j') return 10 + (letter - 'a');
  return std::nullopt;
}

}  // namespace

QImage IconToImage(const resources::IconImage& icon) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  const int rows = std::min(icon.height, static_cast<int>(icon.rows.size()));
  for (int y = 0; y < rows; ++y) {
    const std::string_view row = icon.rows[static_cast<std::size_t>(y)];
    const int columns = std::min(icon.width, static_cast<int>(row.size()));
    for (int x = 0; x < columns; ++x) {
      if (const auto index = PaletteIndexOf(row[static_cast<std::size_t>(x)])) {
        const Rgb& rgb = kSystemPalette[static_cast<std::size_t>(*index)];
        image.setPixelColor(x, y, QColor(rgb.red, rgb.green, rgb.blue));
      }
    }
  }
  return image;
}

const resources::IconImage* FindIcon(std::span<const resources::IconImage* const> icons,
                                     std::string_view name) {
  for (const resources::IconImage* icon : icons) {
    if (icon->name == name) return icon;
  }
  return nullptr;
}

}  // namespace platform::qt
