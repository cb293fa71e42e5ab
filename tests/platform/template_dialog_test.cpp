#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/default_font.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/icon_image.h"
#include "platform/qt/template_dialog.h"
#include "platform/range_check.h"
#include "qt_test_support.h"
#include "resources/aminomap/aminomap_dialogs.h"
#include "ui/main_window.h"

namespace {

using platform::DialogValues;
using platform::qt::DialogBaseUnits;
using platform::qt::TemplateDialog;
using resources::ControlKind;

struct UnitCase {
  DialogBaseUnits base;
  QRect units;
  QRect pixels;
};

TEST(DialogUnitsTest, ConvertWithTheFontsBaseUnitsRoundingToNearest) {
  const std::vector<UnitCase> cases{
      {{7, 13}, {10, 38, 199, 102}, {18, 62, 348, 166}},
      {{6, 13}, {78, 76, 36, 18}, {117, 124, 54, 29}},
      {{8, 16}, {7, 85, 35, 14}, {14, 170, 70, 28}},
  };
  for (const UnitCase& c : cases) {
    EXPECT_EQ(platform::qt::DialogUnitsToPixels(c.base, c.units.x(), c.units.y(), c.units.width(),
                                                c.units.height()),
              c.pixels);
  }
}

TEST(DialogUnitsTest, HelvIsASansFaceOfItsPointSizeAndNoNameTheDefaultFont) {
  const QFont helv = platform::qt::DialogFont(resources::aminomap::AboutTransfer::Template());
  EXPECT_EQ(helv.family(), platform::qt::DefaultFont().family());
  EXPECT_EQ(helv.pointSize(), 8);
  resources::DialogTemplate plain{"Plain", "Plain", 0, 0, 10, 10, {}, 0, {}};
  EXPECT_EQ(platform::qt::DialogFont(plain), platform::qt::DefaultFont());
  const DialogBaseUnits small = platform::qt::BaseUnitsOf(helv);
  const DialogBaseUnits large = platform::qt::BaseUnitsOf(platform::qt::DefaultFont());
  EXPECT_GT(small.x, 3);
  EXPECT_LT(small.x, large.x);
  EXPECT_EQ(large.y, 16);
}

TEST(IconImageTest, PaletteLettersBecomeColoursAndDotsTransparent) {
  const std::vector<const resources::IconImage*> icons = ui::MainWindow::Spec().dialogIcons;
  const resources::IconImage* icon = platform::qt::FindIcon(icons, "Icon_1");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(platform::qt::FindIcon(icons, "Icon_9"), nullptr);
  const QImage image = platform::qt::IconToImage(*icon);
  ASSERT_EQ(image.size(), QSize(32, 32));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(image.pixel(1, 1), qRgb(0, 0, 0));        // '0'
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));  // 'j'
  EXPECT_EQ(image.pixel(4, 4), qRgb(255, 0, 0));      // 'd'
  EXPECT_EQ(image.pixel(14, 14), qRgb(128, 128, 0));  // '3'
}

TEST(AboutBoxTest, IsBuiltFromItsTemplateInDialogUnits) {
  DialogValues values;
  TemplateDialog box(resources::aminomap::AboutTransfer::Template(), values, nullptr,
                     ui::MainWindow::Spec().dialogIcons);
  const DialogBaseUnits units = box.Units();
  EXPECT_EQ(box.windowTitle(), "About Lumaplot");
  EXPECT_EQ(box.size(), platform::qt::DialogUnitsToPixels(units, 10, 38, 199, 102).size());
  auto* ok = qobject_cast<QPushButton*>(box.Control(1));
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "&Ok");
  EXPECT_TRUE(ok->isDefault());
  EXPECT_EQ(ok->geometry(), platform::qt::DialogUnitsToPixels(units, 78, 76, 36, 18));
  std::vector<QString> centred;
  bool icon = false;
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) icon = label->pixmap().size() == QSize(32, 32);
    if (label->alignment() & Qt::AlignHCenter) centred.push_back(label->text());
  }
  EXPECT_TRUE(icon);
  EXPECT_EQ(centred, (std::vector<QString>{"Lumaplot", "Ver. 1.10"}));
}

class RangeCheckDialogTest : public ::testing::Test {
 protected:
  RangeCheckDialogTest() { box.show(); }

  static DialogValues SettingsValues() {
    DialogValues values;
    values.texts = {{304, "50"}, {305, "0.300"}};
    return values;
  }

  QLineEdit& Edit(int id) { return *qobject_cast<QLineEdit*>(box.Control(id)); }
  void Press(int id) { qobject_cast<QPushButton*>(box.Control(id))->click(); }

  static void Type(QLineEdit& edit, const QString& keys) {
    for (const QChar key : keys) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
      QApplication::sendEvent(&edit, &press);
    }
  }

  DialogValues values = SettingsValues();
  TemplateDialog box{resources::aminomap::SettingsTransfer::Template(), values};
};

TEST_F(RangeCheckDialogTest, EditsAreFilledFromTheValuesWithTheirLimits) {
  EXPECT_EQ(Edit(304).text(), "50");
  EXPECT_EQ(Edit(305).text(), "0.300");
  EXPECT_EQ(Edit(304).maxLength(), 5);
  EXPECT_EQ(Edit(305).maxLength(), 5);
}

TEST_F(RangeCheckDialogTest, ARangeCheckedEditTakesOnlyPlusAndDigits) {
  Edit(304).clear();
  Type(Edit(304), "-1+2a 3.");
  EXPECT_EQ(Edit(304).text(), "1+23");
  Edit(305).clear();
  Type(Edit(305), "-0.5");
  EXPECT_EQ(Edit(305).text(), "-0.5");
}

TEST_F(RangeCheckDialogTest, OkWithAValueOutOfRangeWarnsAndStaysOpen) {
  const std::vector<QString> refused{"1000", "", "+", "99999"};
  for (const QString& text : refused) {
    Edit(304).setText(text);
    platform_test::MessageBoxAnswerer answerer;
    Press(1);
    ASSERT_EQ(answerer.seen().size(), 1u) << text.toStdString();
    EXPECT_EQ(answerer.seen()[0].caption, "Validator");
    EXPECT_EQ(answerer.seen()[0].text, "Value is not in the range 0 to 999.");
    EXPECT_EQ(answerer.seen()[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(box.isVisible());
    EXPECT_NE(box.result(), QDialog::Accepted);
    EXPECT_EQ(box.focusWidget(), &Edit(304));
    EXPECT_EQ(values.texts[304], "50");
  }
}

TEST_F(RangeCheckDialogTest, OkWithValuesInRangeStoresEveryEditAndCloses) {
  for (const QString& text : {QString("+12"), QString("0"), QString("999")}) {
    values.texts = {{304, "50"}, {305, "0.300"}};
    TemplateDialog dialog(resources::aminomap::SettingsTransfer::Template(), values);
    dialog.show();
    qobject_cast<QLineEdit*>(dialog.Control(304))->setText(text);
    qobject_cast<QLineEdit*>(dialog.Control(305))->setText("abc");
    platform_test::MessageBoxAnswerer answerer;
    qobject_cast<QPushButton*>(dialog.Control(1))->click();
    EXPECT_TRUE(answerer.seen().empty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(values.texts[304], text.toStdString());
    EXPECT_EQ(values.texts[305], "abc");
  }
}

TEST_F(RangeCheckDialogTest, CancelLeavesTheValuesAsTheyWere) {
  Edit(304).setText("7");
  Edit(305).setText("0.9");
  Press(2);
  EXPECT_EQ(box.result(), QDialog::Rejected);
  EXPECT_EQ(values.texts, (std::map<int, std::string>{{304, "50"}, {305, "0.300"}}));
}

const resources::DialogTemplate kChoices{"Choices",
                                         "Choices",
                                         0,
                                         0,
                                         200,
                                         150,
                                         "Helv",
                                         8,
                                         {{ControlKind::CheckBox, 10, "Shown", 5, 5, 60, 10},
                                          {ControlKind::GroupBox, -1, "Class", 5, 18, 80, 50},
                                          {ControlKind::RadioButton, 20, "one", 10, 28, 60, 10},
                                          {ControlKind::RadioButton, 21, "two", 10, 40, 60, 10},
                                          {ControlKind::RadioButton, 22, "three", 10, 52, 60, 10},
                                          {ControlKind::Text, -1, "Size", 90, 18, 40, 8},
                                          {ControlKind::RadioButton, 30, "small", 90, 28, 60, 10},
                                          {ControlKind::RadioButton, 31, "large", 90, 40, 60, 10},
                                          {ControlKind::ListBox, 40, {}, 5, 75, 120, 40},
                                          {ControlKind::ShadedFrame, -1, {}, 0, 0, 200, 120},
                                          {ControlKind::DefaultButton, 1, "&OK", 5, 125, 30, 14}}};

class ChoicesDialogTest : public ::testing::Test {
 protected:
  ChoicesDialogTest() {
    values.checks = {{10, true}, {21, true}};
    values.listLines = {"  1 - a", "  2 - b", "  3 - c"};
    values.listSelection = 2;
  }

  QAbstractButton& Button(TemplateDialog& box, int id) {
    return *qobject_cast<QAbstractButton*>(box.Control(id));
  }

  DialogValues values;
};

TEST_F(ChoicesDialogTest, ButtonsAndListAreFilledAndEachRadioRunHasOneOn) {
  TemplateDialog box(kChoices, values);
  const std::vector<std::pair<int, bool>> expected{{10, true},  {20, false}, {21, true},
                                                   {22, false}, {30, true},  {31, false}};
  for (const auto& [id, on] : expected) EXPECT_EQ(Button(box, id).isChecked(), on) << id;
  auto* list = qobject_cast<QListWidget*>(box.Control(40));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->currentRow(), 2);
  EXPECT_EQ(list->item(0)->text(), "  1 - a");
}

TEST_F(ChoicesDialogTest, OkStoresTheButtonsAndTheSelectedLine) {
  TemplateDialog box(kChoices, values);
  box.show();
  Button(box, 22).click();
  Button(box, 31).click();
  Button(box, 10).click();
  qobject_cast<QListWidget*>(box.Control(40))->setCurrentRow(1);
  Button(box, 1).click();
  EXPECT_EQ(values.checks,
            (std::map<int, bool>{
                {10, false}, {20, false}, {21, false}, {22, true}, {30, false}, {31, true}}));
  EXPECT_EQ(values.listSelection, 1);
}

}  // namespace
