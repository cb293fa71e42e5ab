/*
 * Builds the program's dialogs from their templates and checks place, size, text, focus order,
 * keys and the way from the menu to a dialog and back. Filled turns a transfer record into the
 * values a TemplateDialog opens with, and the tests then reach its controls by id or by their
 * index in the template. Most tests only show the dialog and send events to it. The menu test
 * opens modal ones, which block until closed, so a ModalDialogWatcher must be running before the
 * command is chosen.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_transfer.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/main_frame.h"
#include "platform/qt/qt_shell.h"
#include "platform/qt/template_dialog.h"
#include "qt_test_support.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "ui/main_window.h"

namespace {

using platform::DialogValues;
using platform::qt::TemplateDialog;
using resources::ControlKind;
using resources::ControlTemplate;
using resources::DialogTemplate;

// A dialog as its command fills it.
template <class Record>
DialogValues Filled(Record record) {
  // The record is this function's own copy, so whatever Exchange writes to its fields does not
  // reach the caller's.
  return platform::FillValues(Record::Template(),
                              [&record](resources::DataExchange& e) { record.Exchange(e); });
}

struct DialogCase {
  const DialogTemplate* dialog;
  DialogValues values;
};

// Other tests pick entries by index, 0 for settings, 1 for names and 2 for centre, and expect
// these very texts and the two name lines, so new dialogs belong at the end.
std::vector<DialogCase> AllDialogs() {
  resources::aminomap::NamesTransfer names;
  names.lines = {"  1 - 153AA, MYGHO,    0.412,  0.530", "240 - 1234AA, ABCD,    -0.100,  1.250"};
  return {{&resources::aminomap::SettingsTransfer::Template(),
           Filled(resources::aminomap::SettingsTransfer{"999", "-12.5"})},
          {&resources::aminomap::NamesTransfer::Template(), Filled(names)},
          {&resources::aminomap::CentreTransfer::Template(),
           Filled(resources::aminomap::CentreTransfer{"240", 240})},
          {&resources::aminomap::ClusterTransfer::Template(),
           Filled(resources::aminomap::ClusterTransfer{})},
          {&resources::aminomap::AboutTransfer::Template(),
           Filled(resources::aminomap::AboutTransfer{})}};
}

// The & marks a shortcut letter and takes no room on the button, so it is removed before
// measuring.
QString Shown(const QString& text) { return QString(text).remove('&'); }

int Metric(const QWidget& widget, QStyle::PixelMetric metric) {
  return widget.style()->pixelMetric(metric, nullptr, &widget);
}

// Whether the whole of a text shows: labels on one line, buttons inside
// their margins, edits without scrolling when full.
void ExpectTextShows(QWidget& widget, const ControlTemplate& control) {
  const QFontMetrics metrics(widget.font());
  const QString name =
      QString::fromUtf8(control.text.data(), static_cast<int>(control.text.size()));
  switch (control.kind) {
    case ControlKind::Text:
    case ControlKind::CentredText:
      EXPECT_LE(metrics.horizontalAdvance(name), widget.width()) << name.toStdString();
      EXPECT_GE(widget.height(), metrics.height()) << name.toStdString();
      break;
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      EXPECT_LE(
          metrics.horizontalAdvance(Shown(name)) + 2 * Metric(widget, QStyle::PM_ButtonMargin),
          widget.width())
          << name.toStdString();
      EXPECT_GE(widget.height(),
                metrics.height() + 2 * Metric(widget, QStyle::PM_DefaultFrameWidth));
      break;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
      // The size hint includes the box or circle beside the text, which the width of the text
      // alone would miss.
      EXPECT_LE(widget.sizeHint().width(), widget.width()) << name.toStdString();
      EXPECT_GE(widget.height(), metrics.height());
      break;
    case ControlKind::Edit: {
      auto& edit = static_cast<QLineEdit&>(widget);
      // The edit is filled up to its limit only for measuring, so its own text is kept and put
      // back for whatever is checked afterwards.
      const QString kept = edit.text();
      edit.setText(QString(control.textLimit, '0'));
      edit.setCursorPosition(control.textLimit);
      // With the cursor at the end nothing has scrolled out on the left, and
      // the text ends before the right edge.
      const int inside = Metric(edit, QStyle::PM_DefaultFrameWidth) + 3;
      EXPECT_EQ(edit.cursorPositionAt(QPoint(inside, edit.height() / 2)), 0) << control.id;
      EXPECT_EQ(edit.cursorPositionAt(QPoint(edit.width() - inside, edit.height() / 2)),
                control.textLimit)
          << control.id;
      EXPECT_GE(edit.height(), edit.minimumSizeHint().height()) << control.id;
      edit.setText(kept);
      break;
    }
    case ControlKind::ListBox: {
      auto& list = static_cast<QListWidget&>(widget);
      for (int row = 0; row < list.count(); ++row) {
        // The width of a scroll bar is taken off so that the lines also fit beside a vertical one.
        EXPECT_LE(metrics.horizontalAdvance(list.item(row)->text()),
                  list.viewport()->width() - Metric(list, QStyle::PM_ScrollBarExtent));
      }
      break;
    }
    case ControlKind::GroupBox:
    case ControlKind::ShadedFrame:
    case ControlKind::Icon:
      break;
  }
}

TEST(AminomapDialogsTest, EveryControlStandsWhereItsTemplateSaysAndShowsAllOfItsText) {
  for (DialogCase& c : AllDialogs()) {
    const DialogTemplate& dialog = *c.dialog;
    SCOPED_TRACE(std::string(dialog.name));
    TemplateDialog box(dialog, c.values, nullptr, ui::MainWindow::Spec().dialogIcons);
    box.show();
    EXPECT_EQ(box.windowTitle().toStdString(), dialog.caption);
    const platform::qt::DialogBaseUnits font = platform::qt::BaseUnitsOf(box.font());
    const platform::qt::DialogBaseUnits units = box.Units();
    // Enlarged evenly from the font's base units, never shrunk.
    EXPECT_GE(units.x, font.x);
    // The height is a whole number of pixels, so it can be off by half a pixel, which is 0.5 / x
    // in the ratio. A 6 by 13 font enlarged to x = 7 would need 15.17 and gets 15: 2.143 against
    // 2.167, within 0.071.
    EXPECT_NEAR(static_cast<double>(units.y) / units.x, static_cast<double>(font.y) / font.x,
                0.5 / units.x);
    EXPECT_EQ(box.size(),
              platform::qt::DialogUnitsToPixels(units, 0, 0, dialog.width, dialog.height).size());
    std::size_t widgets = 0;
    // Children that are not widgets are passed over. An equal count then shows that the dialog
    // adds no widget of its own beside the template's controls.
    for (QObject* child : box.children()) widgets += qobject_cast<QWidget*>(child) != nullptr;
    EXPECT_EQ(widgets, dialog.controls.size());
    for (std::size_t k = 0; k < dialog.controls.size(); ++k) {
      const ControlTemplate& control = dialog.controls[k];
      QWidget& widget = *box.ControlAt(k);
      if (control.id != -1) {
        EXPECT_EQ(box.Control(control.id), &widget) << control.id;
      }
      const QRect place = platform::qt::DialogUnitsToPixels(units, control.x, control.y,
                                                            control.width, control.height);
      // Only the corner of an icon is compared, so its size may differ from the one in the
      // template.
      if (control.kind == ControlKind::Icon) {
        EXPECT_EQ(widget.pos(), place.topLeft());
      } else {
        EXPECT_EQ(widget.geometry(), place) << k;
      }
      EXPECT_TRUE(box.rect().contains(widget.geometry())) << k;
      if (auto* button = qobject_cast<QPushButton*>(&widget)) {
        EXPECT_EQ(button->text().toStdString(), control.text);
        EXPECT_EQ(button->isDefault(), control.kind == ControlKind::DefaultButton);
      }
      if (auto* label = qobject_cast<QLabel*>(&widget)) {
        if (control.kind == ControlKind::Icon) {
          EXPECT_FALSE(label->pixmap().isNull());
        } else {
          EXPECT_EQ(label->text().toStdString(), control.text);
        }
      }
      ExpectTextShows(widget, control);
    }
  }
}

// Lines of a run thrown far out are much wider than the list: the dialog
// stays as large as with ordinary lines, and the list scrolls to show them.
TEST(AminomapDialogsTest, TheNamesDialogKeepsItsSizeWhateverItsLinesAndTheListScrolls) {
  const DialogTemplate& dialog = resources::aminomap::NamesTransfer::Template();
  // The values are copied out, since the vector is gone at the end of this statement.
  DialogValues ordinary = AllDialogs()[1].values;
  TemplateDialog usual(dialog, ordinary);
  resources::aminomap::NamesTransfer far;
  // 240 lines are enough to need the vertical bar. Cutting the first character of 1000 + k leaves
  // three digits, so 7 becomes "007".
  for (int k = 1; k <= 240; ++k)
    far.lines.push_back(std::to_string(1000 + k).substr(1) +
                        " - 141AA, HBAAI,    -1170728405059731030000000000.000,  "
                        "-1197259177348654580000000000.000");
  DialogValues farValues = Filled(far);
  TemplateDialog wide(dialog, farValues);
  wide.show();
  // The size is settled when the dialog is built: the usual one is never shown and can still be
  // compared.
  EXPECT_EQ(wide.size(), usual.size());
  EXPECT_EQ(wide.Units().x, usual.Units().x);
  auto& list = *qobject_cast<QListWidget*>(wide.Control(resources::aminomap::kNamesListId));
  // The bars appear only once the layout events have run, and the scrolling below needs them.
  ASSERT_TRUE(platform_test::ProcessEventsUntil([&list] {
    return list.horizontalScrollBar()->isVisible() && list.verticalScrollBar()->isVisible();
  }));
  // Scrolled to the right end, the end of the widest line is in sight: the
  // line is not cut or elided.
  const QFontMetrics metrics(list.font());
  const QListWidgetItem& line = *list.item(0);
  EXPECT_GE(list.visualItemRect(&line).width(), metrics.horizontalAdvance(line.text()));
  list.horizontalScrollBar()->setValue(list.horizontalScrollBar()->maximum());
  EXPECT_LE(list.visualItemRect(&line).right(), list.viewport()->width() + 1);
  const QPushButton* ok = qobject_cast<QPushButton*>(wide.Control(1));
  EXPECT_TRUE(wide.rect().contains(ok->geometry()));
}

TEST(AminomapDialogsTest, EditsAndListOpenWithWhatTheCommandFilled) {
  std::vector<DialogCase> cases = AllDialogs();
  TemplateDialog settings(*cases[0].dialog, cases[0].values);
  auto* iterations =
      qobject_cast<QLineEdit*>(settings.Control(resources::aminomap::kIterationsEditId));
  auto* factor =
      qobject_cast<QLineEdit*>(settings.Control(resources::aminomap::kLearningFactorEditId));
  ASSERT_TRUE(iterations && factor);
  EXPECT_EQ(iterations->text(), "999");
  EXPECT_EQ(factor->text(), "-12.5");
  // "-12.5" is exactly five characters long, so a lower limit on the factor would cut the filled
  // text.
  EXPECT_EQ(iterations->maxLength(), 5);
  EXPECT_EQ(factor->maxLength(), 5);
  // Only the iterations edit filters what is typed; the factor edit takes any characters up to its
  // limit.
  EXPECT_NE(iterations->validator(), nullptr);
  EXPECT_EQ(factor->validator(), nullptr);

  TemplateDialog names(*cases[1].dialog, cases[1].values);
  auto* list = qobject_cast<QListWidget*>(names.Control(resources::aminomap::kNamesListId));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_EQ(qobject_cast<QLabel*>(names.Control(201))->text(),
            " # - [#AA], [Name],  X, Y coordinates");

  TemplateDialog centre(*cases[2].dialog, cases[2].values);
  auto* protein = qobject_cast<QLineEdit*>(centre.Control(resources::aminomap::kCentreEditId));
  ASSERT_NE(protein, nullptr);
  EXPECT_EQ(protein->text(), "240");
  EXPECT_EQ(protein->maxLength(), 3);
}

// Sends a press and a release straight to the widget and returns when both are handled. A key the
// widget does not accept goes on to its parent, which is how Enter and Esc in an edit reach the
// dialog.
void Key(QWidget* target, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

TEST(AminomapDialogsTest, TabGoesThroughTheControlsInTemplateOrder) {
  DialogValues values = Filled(resources::aminomap::SettingsTransfer{"50", "0.300"});
  TemplateDialog box(resources::aminomap::SettingsTransfer::Template(), values);
  box.show();
  // A widget gets the focus only in an active window, so the dialog is made active and the focus
  // waited for.
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(platform_test::ProcessEventsUntil([&box] { return box.focusWidget() != nullptr; }));
  std::vector<QWidget*> order;
  // There are four stops; the fifth step shows that Tab comes round to the first one again.
  for (int k = 0; k < 5; ++k) {
    order.push_back(box.focusWidget());
    Key(box.focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(order, (std::vector<QWidget*>{box.Control(304), box.Control(305), box.Control(1),
                                          box.Control(2), box.Control(304)}));
}

TEST(AminomapDialogsTest, WhatIsTypedFirstReplacesTheProposal) {
  DialogValues values = Filled(resources::aminomap::SettingsTransfer{"50", "0.300"});
  TemplateDialog box(resources::aminomap::SettingsTransfer::Template(), values);
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_TRUE(platform_test::ProcessEventsUntil(
      [&box] { return box.focusWidget() == box.Control(resources::aminomap::kIterationsEditId); }));
  // The validator refuses the minus, then 1 replaces the proposed 50 and the zeros follow it,
  // which leaves "1000". The events carry key code 0, since the edit takes the character from the
  // event's text.
  for (const QChar key : QString("-1000")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
    QApplication::sendEvent(box.focusWidget(), &press);
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(box.Control(resources::aminomap::kIterationsEditId))->text(),
            "1000");
}

struct KeyCase {
  const DialogTemplate* dialog;
  DialogValues values;
  int focus;
  int key;
  QDialog::DialogCode result;
};

TEST(AminomapDialogsTest, EnterPressesTheDefaultButtonAndEscCancels) {
  const std::vector<KeyCase> cases{
      {&resources::aminomap::SettingsTransfer::Template(),
       Filled(resources::aminomap::SettingsTransfer{"7", "0.5"}),
       resources::aminomap::kLearningFactorEditId, Qt::Key_Return, QDialog::Accepted},
      {&resources::aminomap::SettingsTransfer::Template(),
       Filled(resources::aminomap::SettingsTransfer{"7", "0.5"}),
       resources::aminomap::kIterationsEditId, Qt::Key_Escape, QDialog::Rejected},
      // Center Projection's default button is Cancel.
      {&resources::aminomap::CentreTransfer::Template(),
       Filled(resources::aminomap::CentreTransfer{"1", 5}), resources::aminomap::kCentreEditId,
       Qt::Key_Return, QDialog::Rejected},
      {&resources::aminomap::NamesTransfer::Template(),
       Filled(resources::aminomap::NamesTransfer{{"a"}, 0}), resources::aminomap::kNamesListId,
       Qt::Key_Enter, QDialog::Accepted},
  };
  for (KeyCase c : cases) {
    TemplateDialog box(*c.dialog, c.values);
    box.show();
    QApplication::setActiveWindow(&box);
    box.Control(c.focus)->setFocus();
    ASSERT_TRUE(platform_test::ProcessEventsUntil(
        [&box, &c] { return box.focusWidget() == box.Control(c.focus); }));
    // The dialog is shown without a loop of its own and the key is handled within this call, so
    // the result can be read at once.
    Key(box.Control(c.focus), c.key);
    EXPECT_EQ(box.result(), c.result) << c.dialog->name;
    // A dialog that nobody closed also has the result Rejected, which is 0, so only its being
    // hidden proves that Esc or Cancel did something.
    EXPECT_FALSE(box.isVisible());
  }
}

// Runs the check on the next modal dialog that opens, then closes it with
// its button `close`.
class ModalDialogWatcher {
 public:
  ModalDialogWatcher(std::function<void(TemplateDialog&)> check, int close)
      : check_(std::move(check)), close_(close) {
    poll_.setInterval(10);
    // The command that opens the dialog does not return until it is closed, so the check has to
    // run from a timer inside the dialog's own event loop. The timer is a member and stops with
    // the watcher, whose address the lambda holds.
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
      auto* box = dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget());
      if (box == nullptr || !box->isVisible() || seen_) return;
      // Set before the check runs, so that a timer tick during the check does not start it a
      // second time.
      seen_ = true;
      check_(*box);
      // The click ends the modal loop and lets the command return. The id must be that of a push
      // button, as the cast is not tested.
      qobject_cast<QPushButton*>(box->Control(close_))->click();
    });
    poll_.start();
  }
  bool seen() const { return seen_; }

 private:
  std::function<void(TemplateDialog&)> check_;
  int close_;
  QTimer poll_;
  bool seen_ = false;
};

class DialogMenuTest : public ::testing::Test {
 protected:
  DialogMenuTest() {
    frame.SetClient(&window);
    frame.show();
  }

  // The command runs from the event loop once the menu is done with.
  void Choose(const QString& text) {
    // The text must match the whole menu text, with its & marks and dots. Without a match nothing
    // is triggered, and the test notices only because its watcher has seen no dialog.
    for (QAction* popup : frame.menuBar()->actions())
      for (QAction* item : popup->menu()->actions())
        if (item->text() == text) item->trigger();
    // Delivers the posted command now. The dialog runs inside this call, so when Choose returns it
    // has been closed and its values can be checked.
    QCoreApplication::sendPostedEvents(&frame);
  }

  // The order matters: the shell is built on the frame and the window on the shell, and they are
  // destroyed in reverse.
  platform::qt::MainFrame frame{ui::MainWindow::Spec()};
  platform::qt::QtShell shell{frame};
  ui::MainWindow window{shell};
};

TEST_F(DialogMenuTest, EachDialogOpensFromItsMenuItem) {
  struct MenuCase {
    QString item;
    std::string caption;
    int close;
    std::function<void(TemplateDialog&)> type;
  };
  const std::vector<MenuCase> cases{
      {"Settings...", "Settings", 1,
       [](TemplateDialog& box) {
         auto* iterations =
             qobject_cast<QLineEdit*>(box.Control(resources::aminomap::kIterationsEditId));
         EXPECT_EQ(iterations->text(), "50");
         EXPECT_EQ(qobject_cast<QLineEdit*>(box.Control(resources::aminomap::kLearningFactorEditId))
                       ->text(),
                   "0.300");
         // setText does not ask the validator, so the plus sign gets in although it was not typed.
         // Button 1 then closes the dialog, and the value has to arrive as 12.
         iterations->setText("+12");
       }},
      {"&Protein &Names...", "Projected Protein Names...", 1, [](TemplateDialog&) {}},
      {"&Center Projection ...", "Center Projection ...", 1,
       [](TemplateDialog& box) {
         EXPECT_EQ(
             qobject_cast<QLineEdit*>(box.Control(resources::aminomap::kCentreEditId))->text(),
             "0");
       }},
  };
  for (const MenuCase& c : cases) {
    std::string caption;
    ModalDialogWatcher watcher(
        [&c, &caption](TemplateDialog& box) {
          caption = box.windowTitle().toStdString();
          c.type(box);
        },
        c.close);
    Choose(c.item);
    // Tells a dialog that never opened from one that opened with another caption.
    EXPECT_TRUE(watcher.seen()) << c.item.toStdString();
    EXPECT_EQ(caption, c.caption);
  }
  // Follows the text from the edit through the closing button into the window's settings,
  // replacing the 50 it opened with.
  EXPECT_EQ(window.state().settings.iterations, 12);
}

}  // namespace
