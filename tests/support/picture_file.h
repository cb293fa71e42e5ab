#pragma once

#include <string>
#include <vector>

#include "platform/palette.h"

namespace test_support {

// The pixels of a picture file, read without showing Qt to the tests.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<platform::Rgb> pixels;  // row by row

  platform::Rgb At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  bool Dark(int x, int y) const {
    const platform::Rgb p = At(x, y);
    return p.red + p.green + p.blue < 3 * 128;
  }
};

// An empty picture when the file cannot be read as an image.
Picture LoadPicture(const std::string& path);

}  // namespace test_support
