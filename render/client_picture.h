#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "platform/shell.h"
#include "platform/window_client.h"
#include "render/picture_format.h"

namespace render {

// The client area of a window as its user sees it at a scroll position.
struct ClientArea {
  platform::ClientSize size;
  platform::ScrollPosition scroll;  // in scroll units
  int scrollUnit = 10;
  std::optional<platform::ChildText> child;  // where the child text box sits on the canvas
};

// Paints what the area shows into a picture file: the background in the
// window colour, the client's Paint through the same canvas the window uses,
// then the child box, if there is one, over it with the text childText gives after the paint
// (the paint sets it). The program names the painting session. Gives why the file could not be
// written, if it could not.
std::optional<files::FileError> SaveClientPicture(std::string_view program, const std::string& path,
                                                  PictureFormat format, const ClientArea& area,
                                                  platform::WindowClient& client,
                                                  const std::function<std::string()>& childText);

}  // namespace render
