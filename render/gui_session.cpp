#include "render/gui_session.h"

#include <QGuiApplication>
#include <memory>
#include <string>

namespace render {

void EnsureGuiApplication(std::string_view program) {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static std::string name(program);
  static char* argv[] = {name.data(), nullptr};
  static const std::unique_ptr<QGuiApplication> application =
      std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace render
