#include "platform/qt/run_application.h"

#include <QApplication>

#include "platform/qt/application_look.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"

namespace platform::qt {

int RunApplication(int argc, char** argv, const WindowSpec& spec, const ClientFactory& makeClient) {
  QApplication application(argc, argv);
  UseApplicationLook();
  QApplication::setApplicationName(ToQString(spec.applicationName));
  MainFrame frame(spec);
  QtShell shell(frame);
  const std::unique_ptr<WindowClient> client = makeClient(shell);
  frame.SetClient(client.get());
  frame.show();
  QApplication::exec();
  frame.SetClient(nullptr);
  return 0;
}

}  // namespace platform::qt
