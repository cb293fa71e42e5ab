#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <vector>

#include "platform/qt/accelerators.h"
#include "platform/qt/menu_bar.h"
#include "resources/aminomap/aminomap_resources.h"

namespace {

struct Popup {
  QString title;
  std::vector<QString> items;  // "-" for a separator
};

const std::vector<Popup> kMenu102{
    {"&File",
     {"New", "-", "Open &Contour Map...", "Sa&ve Contour Map As...", "-",
      "Open &New Seq(s) to Project into Contour map...",
      "&Display(Open) Coord. of Projected Seq(s)...", "-", "&Open SeqInfo for Nominal Lumaplot",
      "O&pen  Seq(s) for Nominal Lumaplot...", "&Append Seq(s) for Noninal Lumaplot...", "-",
      "&Exit"}},
    {"&Edit", {"&Copy to Clipboard"}},
    {"&Projection",
     {"&Continue Nominal Lumaplot", "&Restart Nominal Lumaplot ", "-", "Settings...", "-",
      "&Zoom In/Out"}},
    {"&Options",
     {"&Protein &Names...", "-", "&Center Projection ...", "-", "Paint C&luster...", "-",
      "Annotation On/Off"}},
    {"Help", {"About..."}},
};

class MenuBarTest : public ::testing::Test {
 protected:
  MenuBarTest() {
    platform::qt::FillMenuBar(bar, resources::aminomap::AminomapMenu(),
                              [this](int id) { sent.push_back(id); });
  }

  QMenuBar bar;
  std::vector<int> sent;
};

TEST_F(MenuBarTest, Menu102HasItsPopupsAndItemsInOrder) {
  const QList<QAction*> popups = bar.actions();
  ASSERT_EQ(popups.size(), static_cast<qsizetype>(kMenu102.size()));
  for (std::size_t p = 0; p < kMenu102.size(); ++p) {
    QAction* popup = popups[static_cast<qsizetype>(p)];
    EXPECT_EQ(popup->text(), kMenu102[p].title);
    ASSERT_NE(popup->menu(), nullptr);
    std::vector<QString> items;
    for (QAction* item : popup->menu()->actions()) {
      items.push_back(item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(items, kMenu102[p].items) << kMenu102[p].title.toStdString();
  }
}

TEST_F(MenuBarTest, EachItemSendsItsIdentifier) {
  for (QAction* popup : bar.actions()) {
    for (QAction* item : popup->menu()->actions()) {
      if (!item->isSeparator()) item->trigger();
    }
  }
  EXPECT_EQ(sent, (std::vector<int>{344, 351, 352, 355, 357, 342, 24330, 340, 24340, 405, 399, 400,
                                    402, 370, 401, 403, 406, 407, 601}));
}

TEST(AcceleratorTest, Table100BindsItsKeys) {
  const std::vector<QString> keys{"Shift+Del", "Ctrl+Ins", "Shift+Ins",
                                  "Del",       "Ctrl+Del", "Alt+Backspace"};
  const auto& entries = resources::EditAccelerators().entries;
  ASSERT_EQ(entries.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(platform::qt::KeySequenceOf(entries[i]).toString(QKeySequence::PortableText),
              keys[i]);
  }
}

}  // namespace
