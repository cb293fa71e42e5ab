#include "render/gui_session.h"

#include <QApplication>
#include <memory>
#include <string>

#include "platform/qt/application_look.h"
#include "platform/qt/main_frame.h"

namespace render {

void EnsureGuiApplication(std::string_view program) {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static std::string name(program);
  static char* argv[] = {name.data(), nullptr};
  static const std::unique_ptr<QApplication> application =
      std::make_unique<QApplication>(argc, argv);
  platform::qt::UseApplicationLook();
}

platform::ClientSize DefaultClientSize(std::string_view program, const platform::WindowSpec& spec) {
  EnsureGuiApplication(program);
  return platform::qt::DefaultClientSize(spec);
}

}  // namespace render
