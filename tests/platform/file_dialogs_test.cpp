/*
 * Runs the open and save dialogs for real and checks the path they return, the filters they offer
 * and the folder they start in. Asking for a file blocks until the dialog closes, so TypeInto
 * starts a timer beforehand, and that timer finds the dialog from within its event loop, enters
 * the name and accepts it. Each test works in its own scratch folder, against which relative names
 * are resolved. The folder last chosen is remembered between calls and shared by both dialogs, so
 * the steps of the last test depend on their order.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/file_dialogs.h"
#include "support/scratch_folder.h"

namespace {

// What one run of a dialog showed and returned; chosen is empty when the dialog ended without a
// file.
struct Typed {
  std::optional<std::string> chosen;
  QStringList filters;
  std::filesystem::path start;  // the folder the dialog opened in
};

// Types the name into the file dialog that opens, as a user would, and
// presses Enter.
Typed TypeInto(const std::function<std::optional<std::string>()>& ask, const QString& name) {
  // The timer callbacks below write to this local by reference. That works because ask() does not
  // return before the dialog has closed, and the timers end with this function.
  Typed typed;
  QTimer poll;
  // The dialog does not exist yet when the timer starts, so the callback keeps looking every 10 ms
  // until it appears.
  poll.setInterval(10);
  // A dialog that refuses the name stays open, maybe with a message box over
  // it: close them so that the test ends.
  QTimer closeAll;
  closeAll.setInterval(100);
  // Each tick rejects only the topmost modal dialog: a message box goes first, and the file dialog
  // under it on a later tick.
  QObject::connect(&closeAll, &QTimer::timeout, &closeAll, [] {
    if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
  });
  QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr || !dialog->isVisible()) return;
    // Stopping here makes sure the name is entered and accepted once only.
    poll.stop();
    // Filters and folder are read while the dialog is still open, before accepting can close it.
    typed.filters = dialog->nameFilters();
    typed.start = dialog->directory().absolutePath().toStdString();
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    // The accept is queued so that this callback can finish first. A direct call could block in a
    // message box before the closing timer below is armed. Calling by name is needed because
    // accept is protected in QFileDialog.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    // An accepted name has two seconds to close the dialog normally. With closeAll as context, the
    // shot is dropped if this function has already returned.
    QTimer::singleShot(2000, &closeAll, [&closeAll] { closeAll.start(); });
  });
  poll.start();
  typed.chosen = ask();
  return typed;
}

TEST(FileDialogs, OpenAddsThePatternsExtensionToANameTypedWithoutOne) {
  test_support::ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "samples");
  // The file lies one folder down and the typed name lacks ".seq", so the dialog must both resolve
  // the relative path and add the extension to find it.
  const std::string file = folder.Write("samples/proteins64.seq", ">P1;A\r\nA\r\nAC*\r\n");
  const Typed typed = TypeInto([] { return platform::qt::AskFileToOpen(nullptr, "*.seq"); },
                               QStringLiteral("samples/proteins64"));
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen), std::filesystem::absolute(file));
  EXPECT_EQ(typed.filters, (QStringList{"*.seq", "All files (*)"}));
}

TEST(FileDialogs, OpenTakesANameWithItsOwnExtensionAsItStands) {
  test_support::ScratchFolder folder;
  const std::string file = folder.Write("list.txt", "x\r\n");
  // The name does not match the pattern, yet it must not become "list.txt.seq".
  const Typed typed = TypeInto([] { return platform::qt::AskFileToOpen(nullptr, "*.seq"); },
                               QStringLiteral("list.txt"));
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen), std::filesystem::absolute(file));
}

TEST(FileDialogs, SaveAddsTheExtensionAndOffersTheSameFilters) {
  test_support::ScratchFolder folder;
  // Saving needs no existing file: "layout" becomes "layout.map" although nothing of that name was
  // written.
  const Typed typed = TypeInto([] { return platform::qt::AskFileToSave(nullptr, "*.map"); },
                               QStringLiteral("layout"));
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen),
            std::filesystem::absolute(folder.path() / "layout.map"));
  EXPECT_EQ(typed.filters, (QStringList{"*.map", "All files (*)"}));
}

TEST(FileDialogs, OpenOffersFurtherFiltersBetweenThePatternAndAllFiles) {
  test_support::ScratchFolder folder;
  const std::string file = folder.Write("two.fa", ">one\nACDE\n");
  // Each entry is a label with its patterns, shown as the label followed by the patterns in
  // brackets, separated by spaces.
  const std::vector<platform::FileFilter> more{{"FASTA", {"*.fasta", "*.fa"}}, {"Text", {"*.txt"}}};
  const Typed typed = TypeInto([&] { return platform::qt::AskFileToOpen(nullptr, "*.seq", more); },
                               QString::fromStdString(file));
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen), std::filesystem::path(file));
  EXPECT_EQ(typed.filters,
            (QStringList{"*.seq", "FASTA (*.fasta *.fa)", "Text (*.txt)", "All files (*)"}));
}

// Both dialogs start where the user last chose a file, so a bare name is
// found there; a folder that has gone since gives the current directory.
TEST(FileDialogs, EachDialogStartsInTheFolderOfTheFileLastChosen) {
  test_support::ScratchFolder folder;
  // Paths compare by their text, so symbolic links are resolved first to match the folder the
  // dialog reports.
  const std::filesystem::path first = std::filesystem::canonical(folder.path()) / "first";
  const std::filesystem::path second = std::filesystem::canonical(folder.path()) / "second";
  std::filesystem::create_directory(first);
  std::filesystem::create_directory(second);
  folder.Write("first/one.seq", ">P1;A\r\nA\r\nAC*\r\n");
  const auto open = [] { return platform::qt::AskFileToOpen(nullptr, "*.seq"); };
  const auto save = [] { return platform::qt::AskFileToSave(nullptr, "*.map"); };

  // Choosing by full path moves the remembered folder to "first"; the bare "one" that follows is
  // found only because of it.
  ASSERT_TRUE(TypeInto(open, QString::fromStdString((first / "one.seq").string())).chosen);
  Typed typed = TypeInto(open, QStringLiteral("one"));
  EXPECT_EQ(typed.start, first);
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen), first / "one.seq");

  // No save dialog has run in this test yet, so starting in "first" shows that the open dialog's
  // choice counts for saving too.
  typed = TypeInto(save, QStringLiteral("layout"));
  EXPECT_EQ(typed.start, first);
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen), first / "layout.map");

  // The reverse step: a file chosen for saving moves the folder to "second", though the file
  // itself does not exist.
  ASSERT_TRUE(TypeInto(save, QString::fromStdString((second / "other.map").string())).chosen);
  EXPECT_EQ(TypeInto(save, QStringLiteral("again")).start, second);

  // The remembered folder is deleted while still in use as the start, which forces the fallback to
  // the scratch folder, the current directory here.
  std::filesystem::remove_all(second);
  typed = TypeInto(save, QStringLiteral("here"));
  EXPECT_EQ(typed.start, std::filesystem::canonical(folder.path()));
  ASSERT_TRUE(typed.chosen.has_value());
  EXPECT_EQ(std::filesystem::path(*typed.chosen),
            std::filesystem::canonical(folder.path()) / "here.map");
}

}  // namespace
