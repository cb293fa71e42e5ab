#include "platform/qt/file_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/qt/byte_text.h"

namespace platform::qt {

namespace {

// "*.seq" gives "seq"; a pattern without a dot gives none.
QString ExtensionOf(std::string_view pattern) {
  const std::size_t dot = pattern.rfind('.');
  if (dot == std::string_view::npos) return {};
  const QString extension = ToQString(pattern.substr(dot + 1));
  return extension.contains(QLatin1Char('*')) ? QString() : extension;
}

// The pattern first, then each further filter as "NAME (*.a *.b)", then
// every file.
QStringList FiltersFor(std::string_view pattern, std::span<const FileFilter> more) {
  QStringList filters{ToQString(pattern)};
  for (const FileFilter& filter : more) {
    QStringList patterns;
    for (const std::string_view each : filter.patterns) patterns << ToQString(each);
    filters << ToQString(filter.name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
  }
  filters << QStringLiteral("All files (*)");
  return filters;
}

// The folder of the file last chosen in either dialog since the program
// started.
QString& LastFolder() {
  static QString folder;
  return folder;
}

// Qt's own dialog on the pattern's filters, which adds the pattern's
// extension to a name typed without one, in the folder last used; in the
// current directory before any file was chosen, or once that folder is gone.
void SetUp(QFileDialog& dialog, std::string_view pattern, std::span<const FileFilter> more) {
  if (QFileInfo(LastFolder()).isDir()) dialog.setDirectory(LastFolder());
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setNameFilters(FiltersFor(pattern, more));
  dialog.setDefaultSuffix(ExtensionOf(pattern));
}

std::optional<std::string> Ask(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const QFileInfo chosen(dialog.selectedFiles().front());
  LastFolder() = chosen.absolutePath();
  const QString path = chosen.absoluteFilePath();
  return QFile::encodeName(path).toStdString();
}

}  // namespace

std::optional<std::string> AskFileToOpen(QWidget* parent, std::string_view pattern,
                                         std::span<const FileFilter> more) {
  QFileDialog dialog(parent, QStringLiteral("Open"), QDir::currentPath());
  SetUp(dialog, pattern, more);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Ask(dialog);
}

std::optional<std::string> AskFileToSave(QWidget* parent, std::string_view pattern) {
  QFileDialog dialog(parent, QStringLiteral("Save As"), QDir::currentPath());
  SetUp(dialog, pattern, {});
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  return Ask(dialog);
}

}  // namespace platform::qt
