#pragma once

#include <QPainter>
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "render/picture_format.h"

namespace render {

// Paints a picture of the size into a .png or .svg file in one replacing
// write, after making sure of the GUI application the program names. Gives
// why the file could not be written, if it could not.
std::optional<files::FileError> SavePicture(std::string_view program, const std::string& path,
                                            PictureFormat format, QSize size,
                                            const std::function<void(QPainter&)>& paint);

}  // namespace render
