#include "render/gui_session.h"

#include <QApplication>
#include <memory>

#include "platform/qt/application_look.h"
#include "platform/qt/main_frame.h"

namespace render {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "aminomap-batch";
  static char* argv[] = {name, nullptr};
  static const std::unique_ptr<QApplication> application =
      std::make_unique<QApplication>(argc, argv);
  platform::qt::UseApplicationLook();
}

platform::ClientSize DefaultClientSize(const platform::WindowSpec& spec) {
  EnsureGuiApplication();
  return platform::qt::DefaultClientSize(spec);
}

}  // namespace render
