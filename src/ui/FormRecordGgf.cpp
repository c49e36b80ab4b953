// The record window's GGF games: saved and copied from the list, opened and pasted into it.
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <fstream>

#include "platform/language.h"
#include "record/convert.h"
#include "record/gamerows.h"
#include "record/listggf.h"
#include "record/recordfile.h"
#include "record/sourcegame.h"
#include "record/transcript.h"
#include "ui/FormRecordSrc.h"
#include "ui/GameFile.h"
#include "ui/GameListDialog.h"

namespace vtl {

namespace {

// A GGF text begins its first game with "(;", blanks before it allowed; a transcript never holds
// a parenthesis.
bool LooksLikeGgf(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text.substr(first, 2) == "(;";
}

}  // namespace

std::string TFormRecord::GgfText() const {
  auto [black, white] = PlayerNames ? PlayerNames() : std::pair<std::string, std::string>{};
  const QString date =
      QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy.MM.dd_HH:mm:ss.'UTC'"));
  return ggf::WriteGame(GgfToWrite(list_, std::move(black), std::move(white), date.toStdString())) +
         "\n";
}

void TFormRecord::CopyGgfClick() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(GgfText()));
}

void TFormRecord::SaveGgfClick() {
  const std::string text = GgfText();  // a list that is no game says so before a file is chosen
  const auto name = CurrentPrompts().SaveFileName(this, GgfSaveDialog);
  if (!name) return;
  const std::string path = name->toStdString();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.is_open()) throw Error(Message(kCannotCreateMessage, {path}));
  out << text;
  out.close();
  if (!out) throw Error(Message(kWriteErrorMessage, {path}));
}

void TFormRecord::PasteTranscriptClick() {
  // Read and checked whole before anything changes: a bad text leaves all as it was.
  std::string text = QGuiApplication::clipboard()->text().toStdString();
  if (!LooksLikeGgf(text)) {
    ShowGame(ParseTranscript(text));
    return;
  }
  GameRowsRead read = ReadGameRows(std::move(text));
  if (read.outcome != GameRowsRead::Outcome::kRead) {
    CurrentPrompts().ShowError(
        tr("貼り付けた GGF の対局を読めません: %1").arg(QString::fromStdString(read.why)));
    return;
  }
  ShowGames(std::make_shared<const GameRows>(std::move(read.rows)), tr("クリップボード"));
}

void TFormRecord::OpenGameFileClick() {
  const auto name = CurrentPrompts().OpenFileName(this, GgfOpenDialog);
  if (!name) return;
  // One file at a time: the one chosen last is the one shown.
  if (reading_) reading_->Cancel();
  reading_ = ReadGameFileLater(this, *name, [this, name = *name](GameFileResult read) {
    reading_ = nullptr;
    Guarded([&] {
      if (read.cancelled) return;  // everything stays as it was
      if (!read.games) {
        CurrentPrompts().ShowError(read.error);
        return;
      }
      ShowGames(std::move(read.games), QFileInfo(name).fileName());
    });
  });
}

void TFormRecord::ShowGames(std::shared_ptr<const GameRows> games, const QString& source) {
  if (games->size() == 1) {
    ShowListed(*games->Game(0));
    return;
  }
  if (!gameList_) {
    gameList_ = new GameListDialog(this);
    connect(gameList_, &GameListDialog::gameChosen, this, [this](int index) {
      Guarded([&] {
        if (const std::optional<ggf::Game> game = gameList_->GameAt(index)) ShowListed(*game);
      });
    });
  }
  gameList_->ShowGames(std::move(games), source);
  gameList_->show();
  gameList_->raise();
  gameList_->activateWindow();
}

void TFormRecord::ShowListed(const ggf::Game& game) {
  ListedGame listed = ListOfGgf(game);
  // A copy of the one game: the file's other games need not stay in memory for it.
  ShowGame(std::move(listed.rows), std::move(listed.start), std::make_shared<ggf::Game>(game));
}

}  // namespace vtl
