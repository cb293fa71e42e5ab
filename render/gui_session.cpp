#include "render/gui_session.h"

#include <QApplication>
#include <memory>
#include <string>

#include "platform/qt/application_look.h"
#include "platform/qt/main_frame.h"

namespace render {

namespace {

// Standard error of a batch driver carries only its own "CAPTION: TEXT"
// lines; what Qt has to say about its set-up is of no use to a script.
void DropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

void EnsureGuiApplication(std::string_view program) {
  if (QCoreApplication::instance()) return;
  qInstallMessageHandler(DropQtMessage);
  // The command line's platform wins over QT_QPA_PLATFORM, so no display
  // the environment names is ever needed, or waited for.
  static int argc = 3;
  static std::string name(program);
  static std::string option = "-platform";
  static std::string platform = "offscreen";
  static char* argv[] = {name.data(), option.data(), platform.data(), nullptr};
  static const std::unique_ptr<QApplication> application =
      std::make_unique<QApplication>(argc, argv);
  platform::qt::UseApplicationLook();
}

platform::ClientSize DefaultClientSize(std::string_view program, const platform::WindowSpec& spec) {
  EnsureGuiApplication(program);
  return platform::qt::DefaultClientSize(spec);
}

}  // namespace render
