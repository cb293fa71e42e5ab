#include "platform/qt/menu_bar.h"

#include <QAction>
#include <QMenu>

#include "platform/qt/byte_text.h"

namespace platform::qt {

void FillMenuBar(QMenuBar& bar, const resources::Menu& menu, const std::function<void(int)>& send) {
  for (const resources::MenuPopup& popup : menu.popups) {
    QMenu* items = bar.addMenu(ToQString(popup.text));
    for (const resources::MenuItem& item : popup.items) {
      if (item.id == 0) {
        items->addSeparator();
        continue;
      }
      QAction* action = items->addAction(ToQString(item.text));
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, action, [send, id] { send(id); });
    }
  }
}

}  // namespace platform::qt
