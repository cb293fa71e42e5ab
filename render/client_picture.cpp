#include "render/client_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "core/file_bytes.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/client_paint.h"
#include "render/gui_session.h"

namespace render {

namespace {

void PaintClientArea(QPainter& painter, const ClientArea& area, platform::WindowClient& client,
                     const std::function<std::string()>& childText) {
  const QSize size(area.size.width, area.size.height);
  const QPoint origin(area.scrollUnit * area.scroll.h, area.scrollUnit * area.scroll.v);
  platform::qt::PaintClient(painter, size, origin, &client);
  if (!area.child) return;
  const platform::ChildText& child = *area.child;
  platform::qt::PaintChildBox(
      painter, QRect(child.x, child.y, child.width, child.height).translated(-origin),
      platform::qt::ToQString(childText()));
}

QByteArray PngBytes(const ClientArea& area, platform::WindowClient& client,
                    const std::function<std::string()>& childText) {
  QImage image(area.size.width, area.size.height, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    PaintClientArea(painter, area, client, childText);
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray SvgBytes(const ClientArea& area, platform::WindowClient& client,
                    const std::function<std::string()>& childText) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(area.size.width, area.size.height));
  generator.setViewBox(QRect(0, 0, area.size.width, area.size.height));
  {
    QPainter painter(&generator);
    PaintClientArea(painter, area, client, childText);
  }
  return bytes;
}

}  // namespace

std::optional<core::FileError> SaveClientPicture(std::string_view program, const std::string& path,
                                                 PictureFormat format, const ClientArea& area,
                                                 platform::WindowClient& client,
                                                 const std::function<std::string()>& childText) {
  EnsureGuiApplication(program);
  const QByteArray bytes = format == PictureFormat::Png ? PngBytes(area, client, childText)
                                                        : SvgBytes(area, client, childText);
  return core::ReplaceFile(
      path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace render
