#include "platform/qt/application_look.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace platform::qt {

void UseApplicationLook() {
  // One style everywhere, whatever the desktop offers, so that the menu bar
  // and the scroll bars take the same room in the window and in its
  // pictures. The classic style draws a scroll bar's thumb as a raised
  // button with dark edges on a dithered light track, where flatter styles
  // draw both in nearly the same grey.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  QApplication::setPalette(QApplication::style()->standardPalette());
  QPalette scrollBar = QApplication::palette();
  scrollBar.setColor(QPalette::Button, QColor(192, 192, 192));
  QApplication::setPalette(scrollBar, "QScrollBar");
}

}  // namespace platform::qt
