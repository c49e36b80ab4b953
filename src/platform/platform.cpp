/*
 * Derives the application title from the program's file name and shows the message boxes and file
 * dialogs. Callers reach the prompts through CurrentPrompts(), which gives the object set by
 * SetPrompts or else realPrompts. Both file dialogs take the same path: Prepare sets the dialog up
 * from a FileDialogState, and Chosen runs it and stores an accepted path back in that state for
 * the next use.
 */
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace vtl {

QString ApplicationTitle(const QString& programPath) {
  // "/opt/VANTOLI.x86.bin" is cut to "VANTOLI" and becomes "Vantoli". A file name that begins with
  // a dot gives an empty title.
  QString name = QFileInfo(programPath).fileName();
  if (const qsizetype dot = name.indexOf(u'.'); dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}

QString ApplicationTitle() {
  return ApplicationTitle(QCoreApplication::applicationFilePath());
}

namespace {

QtPrompts realPrompts;
// Not owned: an object given to SetPrompts must live until it is replaced or reset with nullptr.
Prompts* current = nullptr;

void ShowBox(QMessageBox::Icon icon, const QString& text, QWidget* owner = nullptr) {
  QMessageBox box(icon, ApplicationTitle(), text, QMessageBox::Ok,
                  owner ? owner->window() : nullptr);
  box.exec();
}

// A dialog starts with "*.vtl" (or the state's own first name) the first time and with its own last
// choice afterwards.
void Prepare(QFileDialog& dialog, const FileDialogState& state) {
  // A dialog is a window of its own: give it the font of the window it belongs to.
  if (const QWidget* owner = dialog.parentWidget()) dialog.setFont(owner->font());
  // An empty filter means a record file, and the state's suffix and initialName are then ignored.
  const bool record = state.filter.isEmpty();
  dialog.setNameFilter(record ? ShownText(kRecordFilter) : state.filter);
  dialog.setDefaultSuffix(record ? kRecordSuffix : state.suffix);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (state.lastPath.isEmpty()) {
    dialog.selectFile(record ? kRecordInitialName : state.initialName);
  } else {
    dialog.setDirectory(QFileInfo(state.lastPath).absolutePath());
    dialog.selectFile(QFileInfo(state.lastPath).fileName());
  }
}

std::optional<QString> Chosen(QFileDialog& dialog, FileDialogState& state) {
  // A cancelled dialog leaves lastPath as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  state.lastPath = dialog.selectedFiles().constFirst();
  return state.lastPath;
}

}  // namespace

void QtPrompts::ShowMessage(const QString& text, QWidget* owner) {
  ShowBox(QMessageBox::NoIcon, text, owner);
}

void QtPrompts::ShowError(const QString& text) {
  ShowBox(QMessageBox::Critical, text);
}

std::optional<QString> QtPrompts::OpenFileName(QWidget* parent, FileDialogState& state) {
  QFileDialog dialog(parent);
  Prepare(dialog, state);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return Chosen(dialog, state);
}

std::optional<QString> QtPrompts::SaveFileName(QWidget* parent, FileDialogState& state) {
  QFileDialog dialog(parent);
  Prepare(dialog, state);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The save dialog keeps the size it opens with: no grip, no maximise, fixed bounds.
  dialog.setSizeGripEnabled(false);
  dialog.setWindowFlags((dialog.windowFlags() | Qt::MSWindowsFixedSizeDialogHint) &
                        ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinMaxButtonsHint));
  dialog.setFixedSize(dialog.sizeHint());
  // Answering anything but Yes to the question below opens the dialog again, now starting from the
  // declined path, which Chosen has already stored.
  for (;;) {
    const auto name = Chosen(dialog, state);
    // Overwriting was asked by the dialog.
    if (!name || !state.askBeforeCreating || QFileInfo::exists(*name)) return name;
    // The path is put in after the lookup, which needs the text with its "%1" intact.
    const auto answer =
        QMessageBox::question(parent, ApplicationTitle(),
                              ShownText(QStringLiteral("%1 は存在しません。\n新しく作成しますか？"))
                                  .arg(QDir::toNativeSeparators(*name)));
    if (answer == QMessageBox::Yes) return name;
  }
}

Prompts& CurrentPrompts() {
  return current ? *current : realPrompts;
}

void SetPrompts(Prompts* prompts) {
  current = prompts;
}

void ShowMessage(const Message& message, QWidget* owner) {
  CurrentPrompts().ShowMessage(ShownText(message), owner);
}

}  // namespace vtl
