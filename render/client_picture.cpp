#include "render/client_picture.h"

#include <QPainter>

#include "platform/qt/byte_text.h"
#include "platform/qt/client_paint.h"
#include "render/saved_picture.h"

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

}  // namespace

std::optional<files::FileError> SaveClientPicture(std::string_view program, const std::string& path,
                                                  PictureFormat format, const ClientArea& area,
                                                  platform::WindowClient& client,
                                                  const std::function<std::string()>& childText) {
  return SavePicture(program, path, format, QSize(area.size.width, area.size.height),
                     [&](QPainter& painter) { PaintClientArea(painter, area, client, childText); });
}

}  // namespace render
