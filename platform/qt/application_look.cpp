#include "platform/qt/application_look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform::qt {

void UseApplicationLook() {
  // One style everywhere, whatever the desktop offers, so that menu bar and
  // scroll bars take the same room in the window and in its pictures.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  // The scroll bar's thumb is drawn in the button colour on a track in the
  // window colour; a mid grey thumb with dark edges stands out from the
  // light track.
  QPalette scrollBar = QApplication::palette();
  scrollBar.setColor(QPalette::Button, QColor(128, 128, 128));
  scrollBar.setColor(QPalette::Light, QColor(160, 160, 164));
  scrollBar.setColor(QPalette::Mid, QColor(96, 96, 96));
  scrollBar.setColor(QPalette::Dark, QColor(64, 64, 64));
  scrollBar.setColor(QPalette::Shadow, QColor(0, 0, 0));
  QApplication::setPalette(scrollBar, "QScrollBar");
}

}  // namespace platform::qt
