#include "platform/qt/template_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>
#include <utility>

#include "platform/dialog_checks.h"
#include "platform/qt/byte_text.h"
#include "platform/qt/control_fit.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/message_box.h"
#include "platform/range_check.h"

namespace platform::qt {

namespace {

using resources::ControlKind;

// Lets the user type only what an integer range check can accept.
class RangeCheckValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (c.unicode() > 0x7f || !IsRangeCheckCharacter(static_cast<char>(c.unicode()))) {
        return Invalid;
      }
    }
    return Acceptable;
  }
};

QLabel* MakeText(const resources::ControlTemplate& control, Qt::Alignment alignment,
                 QWidget* parent) {
  auto* label = new QLabel(ToQString(control.text), parent);
  label->setAlignment(alignment | Qt::AlignTop);
  label->setWordWrap(true);
  return label;
}

QLabel* MakeIcon(const resources::ControlTemplate& control,
                 std::span<const resources::IconImage* const> icons, QWidget* parent) {
  auto* label = new QLabel(parent);
  if (const resources::IconImage* icon = FindIcon(icons, control.text)) {
    label->setPixmap(QPixmap::fromImage(IconToImage(*icon)));
  }
  return label;
}

}  // namespace

TemplateDialog::TemplateDialog(const resources::DialogTemplate& dialog, DialogValues& values,
                               QWidget* parent, std::span<const resources::IconImage* const> icons)
    : QDialog(parent), dialog_(dialog), values_(values), icons_(icons) {
  setWindowTitle(ToQString(dialog.caption));
  setFont(DialogFont(dialog));

  QButtonGroup* radioRun = nullptr;
  std::vector<QButtonGroup*> radioRuns;
  std::vector<PlacedControl> placed;
  for (const resources::ControlTemplate& control : dialog.controls) {
    QWidget* widget = AddControl(control);
    placed.emplace_back(widget, &control);
    placed_.push_back(widget);
    if (control.kind == ControlKind::GroupBox || control.kind == ControlKind::ShadedFrame) {
      widget->lower();  // frames are drawn around their contents, never over them
    }
    if (control.kind != ControlKind::RadioButton) {
      radioRun = nullptr;
    } else {
      if (radioRun == nullptr) radioRuns.push_back(radioRun = new QButtonGroup(this));
      radioRun->addButton(static_cast<QAbstractButton*>(widget));
    }
    if (control.id != -1) controls_[control.id] = widget;
  }

  units_ = FittingBaseUnits(BaseUnitsOf(font()), placed);
  const QRect frame = DialogUnitsToPixels(units_, dialog.x, dialog.y, dialog.width, dialog.height);
  setFixedSize(frame.size());
  move((parent ? parent->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0)) + frame.topLeft());
  for (const auto& [widget, control] : placed) {
    const QRect place =
        DialogUnitsToPixels(units_, control->x, control->y, control->width, control->height);
    if (control->kind == ControlKind::Icon) {
      widget->setGeometry(QRect(place.topLeft(), widget->sizeHint()));
    } else {
      widget->setGeometry(place);
    }
  }
  // In a run of automatic radio buttons exactly one is on.
  for (QButtonGroup* run : radioRuns) {
    if (run->checkedButton() == nullptr) run->buttons().front()->setChecked(true);
  }
}

QWidget* TemplateDialog::AddControl(const resources::ControlTemplate& control) {
  const QString text = ToQString(control.text);
  switch (control.kind) {
    case ControlKind::Text:
      return MakeText(control, Qt::AlignLeft, this);
    case ControlKind::CentredText:
      return MakeText(control, Qt::AlignHCenter, this);
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(this);
      if (control.textLimit > 0) edit->setMaxLength(control.textLimit);
      if (control.rangeCheck && FiltersTyping(*control.rangeCheck))
        edit->setValidator(new RangeCheckValidator(edit));
      if (const auto stored = values_.texts.find(control.id); stored != values_.texts.end()) {
        edit->setText(ToQString(stored->second));
      }
      edit->selectAll();  // what is typed first replaces the proposal
      if (control.id != -1) edits_.emplace_back(control.id, edit);
      return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
      auto* button = new QPushButton(text, this);
      button->setDefault(control.kind == ControlKind::DefaultButton);
      const int id = control.id;
      connect(button, &QPushButton::clicked, this, [this, id] {
        if (id == kOkId) accept();
        if (id == kCancelId) reject();
      });
      return button;
    }
    case ControlKind::CheckBox:
    case ControlKind::RadioButton: {
      QAbstractButton* button = nullptr;
      if (control.kind == ControlKind::CheckBox) {
        button = new QCheckBox(text, this);
      } else {
        button = new QRadioButton(text, this);
      }
      button->setAutoExclusive(false);  // the run's button group keeps one on
      if (const auto check = values_.checks.find(control.id); check != values_.checks.end()) {
        button->setChecked(check->second);
      }
      if (control.id != -1) checks_.emplace_back(control.id, button);
      return button;
    }
    case ControlKind::GroupBox:
      return new QGroupBox(text, this);
    case ControlKind::ListBox: {
      list_ = new QListWidget(this);
      for (const std::string& line : values_.listLines) list_->addItem(ToQString(line));
      if (values_.listSelection >= 0 && values_.listSelection < list_->count()) {
        list_->setCurrentRow(values_.listSelection);
      }
      return list_;
    }
    case ControlKind::ShadedFrame: {
      auto* frame = new QFrame(this);
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return frame;
    }
    case ControlKind::Icon:
      return MakeIcon(control, icons_, this);
  }
  return new QWidget(this);
}

QWidget* TemplateDialog::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

// The values are written only once every check has passed.
void TemplateDialog::accept() {
  DialogValues entered = values_;
  for (const auto& [id, edit] : edits_) entered.texts[id] = ToBytes(edit->text());
  for (const auto& [id, button] : checks_) entered.checks[id] = button->isChecked();
  if (list_ != nullptr && list_->currentRow() >= 0) entered.listSelection = list_->currentRow();
  if (const auto refusal = CheckDialog(dialog_, entered)) {
    ShowMessageBox(this, refusal->message, kValidatorCaption, MessageButtons::Ok,
                   MessageIcon::Exclamation);
    if (QWidget* edit = Control(refusal->id)) {
      edit->setFocus(Qt::OtherFocusReason);
      if (auto* line = qobject_cast<QLineEdit*>(edit)) line->selectAll();
    }
    return;
  }
  values_ = std::move(entered);
  QDialog::accept();
}

DialogResult RunTemplateDialog(const resources::DialogTemplate& dialog, DialogValues& values,
                               QWidget* parent,
                               std::span<const resources::IconImage* const> icons) {
  TemplateDialog box(dialog, values, parent, icons);
  return box.exec() == QDialog::Accepted ? DialogResult::Ok : DialogResult::Cancel;
}

}  // namespace platform::qt
