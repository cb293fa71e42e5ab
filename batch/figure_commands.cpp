#include <optional>
#include <string>

#include "batch/batch_command.h"
#include "batch/figure_input.h"
#include "render/figure_picture.h"
#include "render/gui_session.h"
#include "text/shown_text.h"

namespace batch {

namespace {

ui::Outcome SaveFigure(BatchContext& context, const std::string& path,
                       const figure::Figure& figure) {
  if (const auto error =
          render::SaveFigurePicture(kProgramName, path, *render::PictureFormatOf(path), figure))
    return script::ReportWriteFailure(context.shell, *error);
  return ui::Outcome::Done;
}

ui::Outcome Plot(BatchContext& context, const Arguments& arguments) {
  render::EnsureGuiApplication(kProgramName);
  const figure::Figure figure =
      figure::LayOutMap(MapFigureOf(context.window.state()), render::MeasureFigureText);
  return SaveFigure(context, arguments[0], figure);
}

}  // namespace

void AddFigureCommands(BatchCommandTable& table) {
  table.push_back({"plot", "FILE", 1, Plot, [](const Arguments& arguments) {
                     return script::CheckPictureName("plot", arguments);
                   }});
}

}  // namespace batch
