#include "platform/qt/message_box.h"

#include <QMessageBox>

#include "platform/qt/byte_text.h"

namespace platform::qt {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Exclamation:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonSet {
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton first;
};

ButtonSet ToQtButtons(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::OkCancel:
      return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
    case MessageButtons::YesNo:
      return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case MessageButtons::Ok:
      break;
  }
  return {QMessageBox::Ok, QMessageBox::Ok};
}

Answer ToAnswer(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    default:
      return Answer::Ok;
  }
}

}  // namespace

Answer ShowMessageBox(QWidget* parent, std::string_view text, std::string_view caption,
                      MessageButtons buttons, MessageIcon icon) {
  const ButtonSet set = ToQtButtons(buttons);
  QMessageBox box(ToQtIcon(icon), ToQString(caption), ToQString(text), set.buttons, parent);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(set.first);
  // Escape or closing the box gives its Cancel, No or OK button.
  return ToAnswer(box.exec());
}

}  // namespace platform::qt
