#include "render/saved_picture.h"

#include <QBuffer>
#include <QImage>
#include <QSvgGenerator>

#include "files/file_bytes.h"
#include "render/gui_session.h"

namespace render {

namespace {

QByteArray PngBytes(QSize size, const std::function<void(QPainter&)>& paint) {
  QImage image(size, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    paint(painter);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgBytes(QSize size, const std::function<void(QPainter&)>& paint) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(size);
  generator.setViewBox(QRect(QPoint(0, 0), size));
  {
    QPainter painter(&generator);
    paint(painter);
  }
  return bytes;
}

}  // namespace

std::optional<files::FileError> SavePicture(std::string_view program, const std::string& path,
                                            PictureFormat format, QSize size,
                                            const std::function<void(QPainter&)>& paint) {
  EnsureGuiApplication(program);
  const QByteArray bytes =
      format == PictureFormat::Png ? PngBytes(size, paint) : SvgBytes(size, paint);
  return files::ReplaceFile(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace render
