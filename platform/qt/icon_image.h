#pragma once

#include <QImage>
#include <span>
#include <string_view>

#include "resources/resource_types.h"

namespace platform::qt {

// The icon's palette letters as pixels; '.' and unknown letters are transparent.
QImage IconToImage(const resources::IconImage& icon);

// The icon of that name among icons, or nullptr when there is none.
const resources::IconImage* FindIcon(std::span<const resources::IconImage* const> icons,
                                     std::string_view name);

}  // namespace platform::qt
