#pragma once

#include <QDialog>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/qt/dialog_units.h"
#include "platform/shell.h"
#include "resources/resource_types.h"

class QAbstractButton;
class QLineEdit;
class QListWidget;

namespace platform::qt {

inline constexpr int kOkId = 1;
inline constexpr int kCancelId = 2;

// A dialog built from its template. Its controls are filled from the values
// when it is built; OK (button 1) runs the range checks and, once every one
// passes, writes the controls back and closes. Cancel (button 2) writes
// nothing.
class TemplateDialog : public QDialog {
 public:
  // The template's position counts from parent's top-left corner (the owner's
  // client area), or from the screen's without a parent.
  // Icon controls show the icon of their text's name from icons.
  TemplateDialog(const resources::DialogTemplate& dialog, DialogValues& values,
                 QWidget* parent = nullptr,
                 std::span<const resources::IconImage* const> icons = {});

  // The control with that identifier, or nullptr.
  QWidget* Control(int id) const;
  // The widget of the template's k-th control.
  QWidget* ControlAt(std::size_t k) const { return placed_.at(k); }

  void accept() override;

  // The base units the controls are placed with: the font's, enlarged so
  // that every text shows in full.
  DialogBaseUnits Units() const { return units_; }

 private:
  QWidget* AddControl(const resources::ControlTemplate& control);

  const resources::DialogTemplate& dialog_;
  DialogValues& values_;
  std::span<const resources::IconImage* const> icons_;
  DialogBaseUnits units_;
  std::map<int, QWidget*> controls_;
  std::vector<QWidget*> placed_;  // in template order
  std::vector<std::pair<int, QLineEdit*>> edits_;
  std::vector<std::pair<int, QAbstractButton*>> checks_;
  QListWidget* list_ = nullptr;
};

// Shows the dialog modally and tells how it was closed.
DialogResult RunTemplateDialog(const resources::DialogTemplate& dialog, DialogValues& values,
                               QWidget* parent, std::span<const resources::IconImage* const> icons);

}  // namespace platform::qt
