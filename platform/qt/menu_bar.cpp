#include "platform/qt/menu_bar.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/byte_text.h"

namespace platform::qt {

namespace {

void SendWhenChosen(QAction* action, const std::function<void(int)>& send, int id) {
  QObject::connect(action, &QAction::triggered, action, [send, id] { send(id); });
}

}  // namespace

void FillMenuBar(QMenuBar& bar, const resources::Menu& menu, const std::function<void(int)>& send) {
  for (const resources::MenuPopup& popup : menu.popups) {
    if (popup.items.empty()) {
      SendWhenChosen(bar.addAction(ToQString(popup.text)), send, popup.id);
      continue;
    }
    QMenu* items = bar.addMenu(ToQString(popup.text));
    for (const resources::MenuItem& item : popup.items) {
      if (item.id == 0) {
        items->addSeparator();
        continue;
      }
      SendWhenChosen(items->addAction(ToQString(item.text)), send, item.id);
    }
  }
}

}  // namespace platform::qt
