#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "figure/figure.h"
#include "files/file_error.h"
#include "render/picture_format.h"

namespace render {

// The size of a text in the font its role has in figures. Needs the GUI
// application (EnsureGuiApplication).
figure::TextSize MeasureFigureText(figure::FontRole role, std::string_view text);

// Paints the figure with Qt's painter into a .png or .svg file (texts as
// real text in SVG); the program names the painting session. Gives why the
// file could not be written, if it could not.
std::optional<files::FileError> SaveFigurePicture(std::string_view program, const std::string& path,
                                                  PictureFormat format,
                                                  const figure::Figure& figure);

}  // namespace render
