#pragma once

#include <functional>
#include <memory>

#include "platform/shell.h"
#include "platform/window_client.h"

namespace platform::qt {

using ClientFactory = std::function<std::unique_ptr<WindowClient>(Shell& shell)>;

// Creates the application and its one main window with the client made by
// the factory, shows it and runs the event loop until the window is closed.
// Returns the process's exit code, 0.
int RunApplication(int argc, char** argv, const WindowSpec& spec, const ClientFactory& makeClient);

}  // namespace platform::qt
