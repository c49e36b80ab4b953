// The program's small layer on Qt: the application title,
// the standard error box, the plain message box, file prompts and the handler guard.
#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

#include "platform/language.h"
#include "record/convert.h"

class QWidget;

namespace vtl {

// The program file's name up to its first dot, every character after the first lower-cased.
QString ApplicationTitle(const QString& programPath);
// The title of this process, from its own program file.
QString ApplicationTitle();

// What an open or save dialog remembers between uses.
struct FileDialogState {
  QString lastPath;  // empty until the user first chose a file
  // Another kind of file than a record: its filter as shown, its suffix and first name.
  QString filter;
  QString suffix;
  QString initialName;
  // The save dialog asks before creating a new file: the record files' dialog does; an image
  // saved for sharing does not.
  bool askBeforeCreating = true;
};

// Shown through ShownText.
inline const QString kRecordFilter = QStringLiteral("vantoliファイル(*.vtl)");
inline const QString kRecordSuffix = QStringLiteral("vtl");
inline const QString kRecordInitialName = QStringLiteral("*.vtl");

// Every modal prompt the program shows goes through here, so tests can script the answers.
class Prompts {
 public:
  virtual ~Prompts() = default;
  // No icon, the text, one OK button, the application title as caption; over the window of
  // `owner`, or the active window when there is none.
  virtual void ShowMessage(const QString& text, QWidget* owner) = 0;
  void ShowMessage(const QString& text) { ShowMessage(text, nullptr); }
  // The standard error box: stop icon, the failure's text, OK.
  virtual void ShowError(const QString& text) = 0;
  // A file that must exist; nullopt when cancelled.
  virtual std::optional<QString> OpenFileName(QWidget* parent, FileDialogState& state) = 0;
  // Asks before overwriting an existing file and, as the state says, before creating a new one.
  virtual std::optional<QString> SaveFileName(QWidget* parent, FileDialogState& state) = 0;
};

// The real prompts on QMessageBox and QFileDialog.
class QtPrompts : public Prompts {
 public:
  using Prompts::ShowMessage;
  void ShowMessage(const QString& text, QWidget* owner) override;
  void ShowError(const QString& text) override;
  std::optional<QString> OpenFileName(QWidget* parent, FileDialogState& state) override;
  std::optional<QString> SaveFileName(QWidget* parent, FileDialogState& state) override;
};

Prompts& CurrentPrompts();
// Installs other prompts (tests); nullptr restores the real ones.
void SetPrompts(Prompts* prompts);

// Shows a message from the core, in English when that is chosen, over `owner`'s window.
void ShowMessage(const Message& message, QWidget* owner = nullptr);

// Runs a handler; a failure that leaves it is shown in the standard error box and the
// program goes on: one failing command never ends the game.
template <class F>
void Guarded(F&& handler) {
  try {
    handler();
  } catch (const Error& e) {
    CurrentPrompts().ShowError(ShownText(e.message()));
  } catch (const std::exception& e) {
    CurrentPrompts().ShowError(ShownText(std::string_view(e.what())));
  }
}

}  // namespace vtl
