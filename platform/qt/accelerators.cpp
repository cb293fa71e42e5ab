#include "platform/qt/accelerators.h"

#include <QShortcut>

namespace platform::qt {

namespace {

Qt::Key ToQtKey(resources::Key key) {
  switch (key) {
    case resources::Key::Delete:
      return Qt::Key_Delete;
    case resources::Key::Insert:
      return Qt::Key_Insert;
    case resources::Key::Backspace:
      break;
  }
  return Qt::Key_Backspace;
}

}  // namespace

QKeySequence KeySequenceOf(const resources::Accelerator& accelerator) {
  Qt::KeyboardModifiers modifiers;
  if (accelerator.modifiers & resources::kShift) modifiers |= Qt::ShiftModifier;
  if (accelerator.modifiers & resources::kCtrl) modifiers |= Qt::ControlModifier;
  if (accelerator.modifiers & resources::kAlt) modifiers |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(modifiers, ToQtKey(accelerator.key)));
}

void AddAccelerators(QWidget& window, const resources::AcceleratorTable& table,
                     const std::function<void(int)>& send) {
  for (const resources::Accelerator& accelerator : table.entries) {
    auto* shortcut = new QShortcut(KeySequenceOf(accelerator), &window);
    shortcut->setContext(Qt::WindowShortcut);
    const int id = accelerator.command;
    QObject::connect(shortcut, &QShortcut::activated, shortcut, [send, id] { send(id); });
  }
}

}  // namespace platform::qt
