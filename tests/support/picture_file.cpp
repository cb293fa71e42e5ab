#include "support/picture_file.h"

#include <QImage>

namespace test_support {

Picture LoadPicture(const std::string& path) {
  const QImage image(QString::fromStdString(path));
  Picture picture;
  if (image.isNull()) return picture;
  picture.width = image.width();
  picture.height = image.height();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb rgb = image.pixel(x, y);
      picture.pixels.push_back({static_cast<std::uint8_t>(qRed(rgb)),
                                static_cast<std::uint8_t>(qGreen(rgb)),
                                static_cast<std::uint8_t>(qBlue(rgb))});
    }
  }
  return picture;
}

}  // namespace test_support
