#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "platform/qt/file_dialogs.h"

namespace {

// Opens the dialog, notes the filters it offers, then cancels it.
QStringList FiltersOffered(std::string_view pattern, std::span<const platform::FileFilter> more) {
  QStringList filters;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      filters = dialog->nameFilters();
      dialog->reject();
    }
  });
  poll.start(10);
  EXPECT_EQ(platform::qt::AskFileToOpen(nullptr, pattern, more), std::nullopt);
  return filters;
}

TEST(OpenDialogFilters, FurtherFiltersFollowThePattern) {
  const platform::FileFilter fasta{"FASTA", {"*.fasta", "*.fa"}};
  const platform::FileFilter text{"Text", {"*.txt"}};
  const std::vector<platform::FileFilter> both{fasta, text};
  const QStringList offered = FiltersOffered("*.seq", both);
  EXPECT_EQ(offered.value(0), "*.seq");
  EXPECT_EQ(offered.value(1), "FASTA (*.fasta *.fa)");
  EXPECT_EQ(offered.value(2), "Text (*.txt)");
  EXPECT_EQ(FiltersOffered("*.map", {}).value(0), "*.map");
  EXPECT_FALSE(FiltersOffered("*.map", {}).contains("FASTA (*.fasta *.fa)"));
}

}  // namespace
