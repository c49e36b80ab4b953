// The main window's comforts that reach beyond the board's marks: the coordinates along the
// edges, the record window that follows the newest move, and the unfinished game kept between
// runs.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <string>
#include <utility>

#include "platform/platform.h"
#include "record/convert.h"
#include "record/keptgame.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"

namespace vtl {

namespace {

// A kept game is a few hundred bytes; anything much larger is not one.
constexpr qint64 kMaxKeptGameBytes = 64 * 1024;

// The user's data folder, never beside Vtl.ini. Named here rather than by the application's
// name, which the test runner does not share.
QString KeptGamePath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/vantoli/unfinished-game.txt");
}

int PlayerNumber(bool computer, int level) {
  return computer ? level : 0;
}

}  // namespace

void TMainForm::ApplyComforts() {
  OptionCoordinates->setChecked(prefs_.coordinates);
  OptionFollowNewest->setChecked(prefs_.followNewest);
  OptionResume->setChecked(prefs_.resumeGame);
  if (prefs_.coordinates && !O_Board_Edges) O_Board_Edges = new BoardEdges(O_Board, O_Board_Paint);
  if (O_Board_Edges) O_Board_Edges->setVisible(prefs_.coordinates);
  if (formRecord_) formRecord_->SetFollowNewest(prefs_.followNewest);
}

// Without the option, or without a game to go on with, no kept game may outlive this run.
void TMainForm::KeepUnfinishedGame() {
  const QString path = KeptGamePath();
  const std::string text =
      prefs_.resumeGame
          ? FormatKeptGame(moves_, PlayerNumber(game_.BlackIsComputer, game_.BlackLevel),
                           PlayerNumber(game_.WhiteIsComputer, game_.WhiteLevel))
          : std::string();
  if (text.empty()) {
    if (QFileInfo(path).isFile()) QFile::remove(path);
    return;
  }
  // Written whole under another name and renamed: a crash or a full disc leaves the last kept
  // game, never half of one.
  QSaveFile file(path);
  const bool written = QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
                       file.write(text.data(), static_cast<qint64>(text.size())) ==
                           static_cast<qint64>(text.size()) &&
                       file.commit();
  if (!written)
    CurrentPrompts().ShowError(
        ShownText(FormatText(kCannotCreateMessage, QDir::toNativeSeparators(path).toStdString())));
}

void TMainForm::ResumeUnfinishedGame() {
  if (!prefs_.resumeGame || !formRecord_) return;
  const QString path = KeptGamePath();
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return;
  KeptGame kept;
  try {
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) throw Error("unreadable");
    const QByteArray bytes = file.read(kMaxKeptGameBytes + 1);
    if (bytes.size() > kMaxKeptGameBytes) throw Error("too large");
    kept =
        ParseKeptGame(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!kept.damage.empty()) throw Error(kept.damage);
  } catch (const Error&) {
    // The start goes on as usual; the next exit replaces the file or removes it.
    CurrentPrompts().ShowMessage(
        tr("中断したゲーム %1 は読めないか壊れているので、再開しませんでした")
            .arg(QDir::toNativeSeparators(path)));
    return;
  }
  ApplyPlayers(kept.black, kept.white);
  formRecord_->ShowGame(std::move(kept.rows));
}

}  // namespace vtl
