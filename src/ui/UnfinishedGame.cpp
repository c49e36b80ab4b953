#include "ui/UnfinishedGame.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "platform/language.h"
#include "platform/platform.h"
#include "record/keptfile.h"
#include "session/session.h"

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

void KeepUnfinishedGame(bool resume, const Session& session) {
  const std::string text = resume ? session.KeptGameText() : std::string();
  const std::vector<Message> report = KeepGameFile(KeptGamePath(), text);
  if (!report.empty()) CurrentPrompts().ShowMessage(ShownLines(report));
}

std::optional<KeptGame> ResumedGame(bool resume) {
  if (!resume) return std::nullopt;
  KeptGameFound found = ReadKeptGameFile(KeptGamePath());
  if (!found.report.empty()) CurrentPrompts().ShowMessage(ShownLines(found.report));
  return std::move(found.game);
}

}  // namespace vtl
