/*
 * Lays out a figure with the same text measure the painter uses, then saves it as a picture; a
 * failed save is reported through the shell and returned as Failed.
 */
#include "batch/script_figure.h"

#include "platform/file_messages.h"
#include "render/figure/figure_picture.h"
#include "render/gui_session.h"

namespace batch {

platform::Outcome SaveFigureFile(
    std::string_view program, platform::Shell& shell, const std::string& path,
    const std::function<figure::Figure(const figure::TextMeasure&)>& layOut) {
  render::EnsureGuiApplication(program);
  const figure::Figure figure = layOut(render::MeasureFigureText);
  // The format is dereferenced unchecked, so path must already have a name that PictureFormatOf
  // accepts.
  if (const auto error =
          render::SaveFigurePicture(program, path, *render::PictureFormatOf(path), figure)) {
    platform::ReportFileError(shell, *error, "write");
    return platform::Outcome::Failed;
  }
  return platform::Outcome::Done;
}

}  // namespace batch
