#pragma once

#include <optional>
#include <string_view>

namespace render {

enum class PictureFormat { Png, Svg };

// By the file name's extension, ".png" or ".svg" in any letter case (a file
// named ".png" is one); nothing for any other name.
std::optional<PictureFormat> PictureFormatOf(std::string_view path);

}  // namespace render
