// The unfinished game, kept between runs.
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "platform/language.h"
#include "platform/platform.h"
#include "record/keptfile.h"
#include "record/keptgame.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"

namespace vtl {

namespace {

// The user's data folder, never beside Vtl.ini. Named here rather than by the application's
// name, which the test runner does not share.
std::string KeptGamePath() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/vantoli/unfinished-game.txt"))
      .toStdString();
}

// The core's lines of a message, each in the chosen language.
QString ShownLines(const std::vector<Message>& lines) {
  QStringList shown;
  for (const Message& line : lines) shown << ShownText(line);
  return shown.join(u'\n');
}

}  // namespace

// Without the option, or without a game to go on with, no kept game may outlive this run.
// A failure to keep it reaches the error box through the handler's guard.
void TMainForm::KeepUnfinishedGame() {
  const std::string text = prefs_.resumeGame ? session_.KeptGameText() : std::string();
  const std::vector<Message> report = KeepGameFile(KeptGamePath(), text);
  if (!report.empty()) CurrentPrompts().ShowMessage(ShownLines(report));
}

// A kept game that cannot be resumed is reported and the start goes on as usual.
void TMainForm::ResumeUnfinishedGame() {
  if (!prefs_.resumeGame || !formRecord_) return;
  KeptGameFound found = ReadKeptGameFile(KeptGamePath());
  if (!found.report.empty()) CurrentPrompts().ShowMessage(ShownLines(found.report));
  if (!found.game) return;
  ApplyPlayers(found.game->black, found.game->white);
  // The game left off goes on as it was, the computer playing when it is to move.
  formRecord_->ShowGame(std::move(found.game->rows), found.game->start, nullptr, true);
}

}  // namespace vtl
