#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "batch/script_command.h"
#include "platform/command_table.h"
#include "platform/headless/scripted_shell.h"
#include "platform/window_client.h"

namespace batch {

// Text a command exports: to out when path is "-", else to the file in one
// replacing write; a file that cannot be written is told and fails.
platform::Outcome WriteExport(platform::Shell& shell, std::ostream& out, const std::string& path,
                              const std::string& text);

// Refuses a FILE that does not end in .png or .svg, before anything runs; the
// message names the command.
std::optional<std::string> CheckPictureName(std::string_view command, const Arguments& arguments);

// CheckPictureName as the argument check of the command named.
inline ArgumentCheck PictureNameCheck(std::string_view command) {
  return [command](const Arguments& arguments) { return CheckPictureName(command, arguments); };
}

// What the client area shows now, at the current scroll position, painted as
// the window paints it, into a .png or .svg file.
platform::Outcome RenderClientArea(std::string_view program, const platform::WindowSpec& spec,
                                   platform::headless::ScriptedShell& shell,
                                   platform::WindowClient& window, const std::string& path);

// "render FILE" for a window whose look is Window::Spec().
template <typename Window>
ScriptCommand<Window> RenderCommand(std::string_view program) {
  return {"render",
          "FILE",
          1,
          [program](ScriptContext<Window>& context, const Arguments& arguments) {
            return RenderClientArea(program, Window::Spec(), context.shell, context.window,
                                    arguments[0]);
          },
          PictureNameCheck("render"),
          {},
          FileUse::Writes};
}

}  // namespace batch
