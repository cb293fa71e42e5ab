#include "render/picture_format.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace render {

std::optional<PictureFormat> PictureFormatOf(std::string_view path) {
  constexpr std::size_t kExtensionLength = 4;
  if (path.size() < kExtensionLength) return std::nullopt;
  std::string extension(path.substr(path.size() - kExtensionLength));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".png") return PictureFormat::Png;
  if (extension == ".svg") return PictureFormat::Svg;
  return std::nullopt;
}

}  // namespace render
