/*
 * Holds what script commands share for writing results: exported text and a picture of the
 * window's client area. Both turn a file error into a message through the shell and a Failed
 * outcome, so the step that wrote counts as failed. The name check serves twice, as an argument
 * check and as the source of the message when rendering meets an unknown extension.
 */
#include "batch/script_render.h"

#include <optional>

#include "files/file_bytes.h"
#include "platform/file_messages.h"
#include "render/client_picture.h"
#include "text/shown_text.h"

namespace batch {

platform::Outcome WriteExport(platform::Shell& shell, std::ostream& out, const std::string& path,
                              const std::string& text) {
  if (path == "-") {
    // Nothing is tested here: a failed write shows only in the state of out, which the caller has
    // to look at.
    out << text;
    return platform::Outcome::Done;
  }
  if (const auto error = files::ReplaceFile(path, text)) {
    platform::ReportFileError(shell, *error, "write");
    return platform::Outcome::Failed;
  }
  return platform::Outcome::Done;
}

std::optional<std::string> CheckPictureName(std::string_view command, const Arguments& arguments) {
  const std::string& path = arguments[0];
  if (render::PictureFormatOf(path)) return std::nullopt;
  return std::string(command) + " needs a FILE ending in .png or .svg, not \"" +
         text::ShownName(path) + "\"";
}

platform::Outcome RenderClientArea(std::string_view program, const platform::WindowSpec& spec,
                                   platform::headless::ScriptedShell& shell,
                                   platform::WindowClient& window, const std::string& path) {
  const std::optional<render::PictureFormat> format = render::PictureFormatOf(path);
  if (!format) {
    // The format was empty for this path, so CheckPictureName returns a message here and can be
    // dereferenced.
    shell.MessageBox(*CheckPictureName("render", {path}), program, platform::MessageButtons::Ok,
                     platform::MessageIcon::Exclamation);
    return platform::Outcome::Failed;
  }
  const render::ClientArea area{shell.Client(), shell.Scroll(), spec.scrollUnit, spec.child};
  // The id is copied into the callback, with 0 standing in for a window without a child; the text
  // itself is read from the shell only when the callback is called.
  const auto childText = [&shell, id = spec.child ? spec.child->id : 0] {
    return shell.childText(id);
  };
  if (const auto error =
          render::SaveClientPicture(program, path, *format, area, window, childText)) {
    platform::ReportFileError(shell, *error, "write");
    return platform::Outcome::Failed;
  }
  return platform::Outcome::Done;
}

}  // namespace batch
