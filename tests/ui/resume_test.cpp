// The unfinished game kept at exit and rebuilt at the next start, when the option is on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <filesystem>

#include "platform/language.h"
#include "record/ggf.h"
#include "record/transcript.h"
#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Plays a game in one set of windows, closes them, opens a second set and compares what came back.
// The link between the two runs is a text file under the generic data folder, which the cases also
// write by hand, damage, or replace with a folder or a link. Options and file must be in place
// before a Windows object is made, because the resume happens while it is built. The exit that
// keeps or removes the game comes from Destroy or the end of the object's scope. The fixture wipes
// the shared folder and options around each case, and a Snapshot taken before the exit is the
// yardstick for the next start.
QString KeptFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/vantoli/unfinished-game.txt");
}

// Each case starts and ends with the options off, no kept game and none kept aside.
struct Resume : ::testing::Test {
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // Loops call this between their cases too, so it has to leave the same state however often it
  // runs.
  static void Clear() {
    SavePreferences({});
    SetEnglish(false);
    std::error_code ignored;
    // The whole folder goes, so damaged files kept aside go with it and the numbering of their
    // names starts afresh. The error code overload keeps a failed removal from throwing.
    std::filesystem::remove_all(QFileInfo(KeptFile()).path().toStdString(), ignored);
  }
  // Writes a complete set of preferences, so an option saved earlier falls back to its default.
  // Call it after Clear, which would switch the option off again.
  static void ChooseResume(bool english = false) {
    Preferences p;
    p.resumeGame = true;
    p.english = english;
    SavePreferences(p);
  }
  // The handler takes no cell, so the cell is put into the game first. Cell 2, 4 is the one the
  // kept file writes as c4.
  static void Click(Windows& w, int x, int y) {
    w.game().CellX = x;
    w.game().CellY = y;
    w.main->O_Board_PaintClick();
  }
  // Stands in for an earlier exit. The folder has to be made first because Clear removes it.
  static void Keep(const std::string& text) {
    QDir().mkpath(QFileInfo(KeptFile()).path());
    WriteFile(KeptFile().toStdString(), text);
  }
};

// What a resumed game must give back.
struct Snapshot {
  std::string list;
  std::vector<std::string> board;
  Side turn;
  bool blackComputer, whiteComputer;
  int blackLevel, whiteLevel;
  // Compares the members one after another, so a field added here is checked without further work,
  // provided SnapshotOf fills it.
  bool operator==(const Snapshot&) const = default;
};

Snapshot SnapshotOf(Windows& w) {
  Game& g = w.game();
  // The values are matched to the members by position: keep this order the same as in Snapshot, as
  // two swapped levels would still compile.
  return {w.moves.CopyText(), BoardPicture(g), g.Turn,      g.BlackIsComputer,
          g.WhiteIsComputer,  g.BlackLevel,    g.WhiteLevel};
}

TEST_F(Resume, OffNothingIsKeptAndTheNextStartIsAsAlways) {
  {
    // Leaving this block destroys the windows, which is the exit under test.
    Windows w;
    w.main->ApplyPlayers(0, 0);
    w.main->Menus().Game_Start->trigger();
    Click(w, 2, 4);
  }
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(KeptFile()).path())) << "not even the folder";
  Windows again;
  // Two rows are the header and one more, the count for an empty list as well as for a single
  // move. That is why the corner cell is checked too.
  EXPECT_EQ(again.moves.RowCount(), 2);
  EXPECT_EQ(again.game().Board[CellIndex(0, 0)], CellState::White) << "no game before Start";
}

TEST_F(Resume, OnTheGameComesBackWithItsPlayersAndSideToMove) {
  ChooseResume();
  const struct {
    const char* what;
    // 0 is a person, a higher number the computer's level.
    int black, white;
    // Counts only the person's placements; the computer answers by itself. With level 3 as Black
    // and two clicks the list holds 1 + 2 * 2 = 5 moves, which leaves White to move.
    int clicks;
    const char* setUp = nullptr;  // the board string of a set-up start
  } cases[] = {
      {"two persons, White to move", 0, 0, 3},
      {"person against level 2, Black to move", 0, 2, 2},
      {"level 3 against a person, White to move", 3, 0, 2},
      {"a set-up start, White first", 0, 0, 2,
       "---------------------------OX------XO--------------------------- O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Snapshot before;
    {
      Windows w;
      w.main->ApplyPlayers(c.black, c.white);
      // The result is dereferenced unchecked, so a set-up string must parse: 64 cells, a space,
      // then the side to move, here O for White.
      if (c.setUp)
        w.main->StartFromSetup(*ggf::ParseBoardString(c.setUp));
      else
        w.main->Menus().Game_Start->trigger();
      for (int i = 0; i < c.clicks; ++i) {
        // Whatever the person may play: the first legal cell.
        for (int k = 0; k < kCells; ++k)
          if (w.game().CheckMove(k / kBoardSize, k % kBoardSize, w.game().Turn, false) > 0) {
            Click(w, k / kBoardSize, k % kBoardSize);
            // The click has changed the board and perhaps the turn, so the search starts again
            // from the first cell. Going on would play more than one move for a single count.
            break;
          }
      }
      before = SnapshotOf(w);
      // Runs the exit now, while w and its folder still exist for the checks below.
      w.Destroy();
      EXPECT_TRUE(QFileInfo(KeptFile()).isFile());
      // Beside Vtl.ini there is nothing new, and Vtl.ini keeps its ten lines.
      std::vector<std::string> names;
      for (const auto& entry : std::filesystem::directory_iterator(w.dir.path()))
        names.push_back(entry.path().filename().string());
      EXPECT_EQ(names, std::vector<std::string>{"Vtl.ini"});
      const std::string ini = ReadFile("Vtl.ini");
      EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 10);
    }
    Windows again;
    EXPECT_TRUE(again.prompts.messages.empty());
    EXPECT_TRUE(again.prompts.errors.empty());
    EXPECT_EQ(SnapshotOf(again), before);
    // Both sides are yes or no: a start position is present exactly when the case began from a
    // set-up board.
    EXPECT_EQ(again.moves.Start() != nullptr, c.setUp != nullptr);
    EXPECT_EQ(again.main->Menus().B_Player1->isChecked(), c.black == 0);
    EXPECT_EQ(again.main->Menus().W_Player2->isChecked(), c.white == 0);
    // Play goes on from there, and the next exit keeps the longer game.
    const int rows = again.moves.RowCount();
    for (int k = 0; k < kCells; ++k)
      if (again.game().CheckMove(k / kBoardSize, k % kBoardSize, again.game().Turn, false) > 0) {
        Click(again, k / kBoardSize, k % kBoardSize);
        break;
      }
    // Not an exact count, because a computer opponent may add its reply to the move just clicked.
    EXPECT_GT(again.moves.RowCount(), rows);
    const std::string longer = FormatMoves(again.moves);
    again.Destroy();
    // Searched for as a part, since the file holds the heading and the players besides the moves.
    EXPECT_NE(ReadFile(KeptFile().toStdString()).find(longer), std::string::npos);
    // Clear also resets the options, so the choice has to be made again after it.
    Clear();
    ChooseResume();
  }
}

TEST_F(Resume, AComputerToMoveAtExitPlaysOnAfterTheStart) {
  Preferences p;
  p.resumeGame = true;
  p.pause = true;  // the reply waits, so that the exit comes while White is to move
  SavePreferences(p);
  {
    Windows w;
    w.main->ApplyPlayers(0, 1);
    w.main->Menus().Game_Start->trigger();
    Click(w, 2, 4);
    ASSERT_TRUE(w.game().Thinking());
  }
  // Must be saved before the next windows are made, so that the waiting reply is played during
  // their start.
  p.pause = false;
  SavePreferences(p);
  Windows again;
  // Three rows are the header, the kept c4 and the reply.
  EXPECT_EQ(again.moves.RowCount(), 3) << "White's reply follows the kept move";
  EXPECT_EQ(again.game().Turn, Side::Black);
}

TEST_F(Resume, AFinishedOrEmptyGameRemovesTheKeptGame) {
  ChooseResume();
  Keep("Vantoli unfinished game 1\nBlack=0\nWhite=0\nMoves=f5\n");
  {
    Windows w;
    ASSERT_EQ(w.moves.RowCount(), 2);
    // Start replaces the resumed game with one without moves, so the exit has nothing to keep and
    // must delete the old file.
    w.main->Menus().Game_Start->trigger();  // an empty game
  }
  EXPECT_FALSE(QFileInfo::exists(KeptFile()));

  // The first half removed the file, so it is put back to show that a finished game removes it as
  // well.
  Keep("Vantoli unfinished game 1\nBlack=0\nWhite=0\nMoves=f5\n");
  {
    Windows w;
    w.main->ApplyPlayers(1, 1);
    w.main->Menus().Game_Start->trigger();  // two computers play the whole game at once
    // A game is over when neither side can place; one side alone without a move would only pass.
    ASSERT_FALSE(w.game().CanPlace(Side::Black) || w.game().CanPlace(Side::White));
  }
  EXPECT_FALSE(QFileInfo::exists(KeptFile()));
}

TEST_F(Resume, ADamagedKeptGameIsReportedAndTheStartGoesOnAsUsual) {
  const std::string head = "Vantoli unfinished game 1\n";
  // Plays a whole game and turns its rows into move text, so that the moves are legal and only the
  // ended game is at fault.
  const std::string finished = FormatTranscript([] {
    MoveList list;
    list.WriteHeader();
    list.ReplaceRows(PlayPersonGame(5).rows);
    return list;
  }());
  const struct {
    const char* what;
    std::string text;
    bool folder;
  } cases[] = {
      {"empty file", "", false},
      {"another file", "[Players]\nBlackPlayer=1\n", false},
      {"illegal first move", head + "Black=0\nWhite=0\nMoves=a1\n", false},
      {"finished game", head + "Black=0\nWhite=0\nMoves=" + finished + "\n", false},
      {"unknown player", head + "Black=9\nWhite=0\nMoves=f5\n", false},
      {"too large", head + "Black=0\nWhite=0\nMoves=f5" + std::string(100000, ' ') + "\n", false},
      {"a folder in its place", "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    ChooseResume();
    if (c.folder)
      QDir().mkpath(KeptFile());
    else
      Keep(c.text);
    // Black at level 3 differs from the players in the damaged files, so the checks below show
    // which source was used.
    Windows w("[Players]\r\nBlackPlayer=3\r\nWhitePlayer=0\r\n");
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_TRUE(w.prompts.messages[0].contains(KeptFile())) << w.prompts.messages[0].toStdString();
    EXPECT_TRUE(w.prompts.errors.empty());
    // Started as usual: the players of Vtl.ini, no game, the option still on.
    EXPECT_EQ(w.moves.RowCount(), 2);
    EXPECT_EQ(w.game().Board[CellIndex(0, 0)], CellState::White);
    EXPECT_TRUE(w.game().BlackIsComputer);
    EXPECT_EQ(w.game().BlackLevel, 3);
    EXPECT_FALSE(w.game().WhiteIsComputer);
    EXPECT_TRUE(w.main->Menus().OptionResume->isChecked());
    w.main->Menus().Game_Start->trigger();
    // Black is the computer and may already have opened: the header and one move also make two
    // rows.
    EXPECT_EQ(w.moves.RowCount(), 2) << "the game starts as ever";
  }
}

TEST_F(Resume, AKeptGameThatCannotBeWrittenIsReportedAndVtlIniIsStillWritten) {
  ChooseResume();
  // A folder of that name cannot be opened as a file, which makes the write at the exit fail.
  QDir().mkpath(KeptFile());  // a folder where the file must go
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  Click(w, 2, 4);
  // The start has already reported the folder; that message is not part of this case.
  w.prompts.messages.clear();
  w.Destroy();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], QStringLiteral("ファイル %1 を作成できません").arg(KeptFile()));
  // Failing to keep the game must not stop the players from being saved.
  EXPECT_NE(ReadFile("Vtl.ini").find("WhitePlayer=0"), std::string::npos);
}

std::vector<std::string> Texts(const std::vector<QString>& shown) {
  std::vector<std::string> texts;
  for (const QString& text : shown) texts.push_back(text.toStdString());
  return texts;
}

// With nothing expected the list is empty, so one comparison checks both the number of messages
// and their wording.
std::vector<std::string> Lines(bool shown, const std::string& text) {
  return shown ? std::vector<std::string>{text} : std::vector<std::string>{};
}

// A link in the kept game's place may lead anywhere: it is never read, written or removed.
TEST_F(Resume, ASymbolicLinkInItsPlaceIsNeitherFollowedNorReplaced) {
  const std::string kept = "Vantoli unfinished game 1\nBlack=0\nWhite=0\nMoves=f5\n";
  // Lies outside the kept game's folder, so Clear does not touch the target and each case removes
  // it itself.
  TempDir elsewhere;
  const std::filesystem::path target = elsewhere.path() / "target.txt";
  const struct {
    const char* what;
    bool dangling;
    bool resume;
  } cases[] = {
      {"a link to a kept game, the option on", false, true},
      {"a dangling link, the option on", true, true},
      {"a link to a kept game, the option off", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Clear();
    std::filesystem::remove(target);
    if (!c.dangling) WriteFile(target, kept);
    QDir().mkpath(QFileInfo(KeptFile()).path());
    // Fails if the name is taken, hence the Clear above. The target need not exist, which gives
    // the dangling case.
    std::filesystem::create_symlink(target, KeptFile().toStdString());
    if (c.resume) ChooseResume();
    {
      Windows w;
      // The start and the exit share this beginning; only the ending says whether reading or
      // writing was refused.
      const std::string link =
          "中断したゲーム " + KeptFile().toStdString() + " はシンボリックリンクなので、";
      EXPECT_EQ(Texts(w.prompts.messages), Lines(c.resume, link + "読まずに再開しませんでした"));
      EXPECT_EQ(FormatTranscript(w.moves), "") << "nothing was resumed through the link";
      w.main->ApplyPlayers(0, 0);
      w.main->Menus().Game_Start->trigger();
      Click(w, 2, 4);
      w.Destroy();
      EXPECT_EQ(Texts(w.prompts.errors), Lines(c.resume, link + "ゲームを書き込みませんでした"));
    }
    // Looks at the link itself, where exists would follow it to the target.
    ASSERT_TRUE(std::filesystem::is_symlink(KeptFile().toStdString()));
    EXPECT_EQ(std::filesystem::read_symlink(KeptFile().toStdString()), target);
    // Writing through a dangling link would have created its target, so the target must still be
    // missing.
    if (c.dangling)
      EXPECT_FALSE(std::filesystem::exists(target));
    else
      EXPECT_EQ(ReadFile(target), kept);
  }
}

// A damaged kept game is named, kept aside under a name no earlier one has, and the legal
// moves before the damage come back.
TEST_F(Resume, ADamagedKeptGameIsNamedAndKeptAsideAndItsLegalMovesResume) {
  const std::string head = "Vantoli unfinished game 1\n";
  const std::string finished = FormatTranscript([] {
    MoveList list;
    list.WriteHeader();
    list.ReplaceRows(PlayPersonGame(5).rows);
    return list;
  }());
  const std::string path = KeptFile().toStdString();
  const std::string notResumed =
      "中断したゲーム " + path + " は壊れているので、再開しませんでした\n";
  const struct {
    const char* what;
    std::string text;
    std::string message;  // without the line that says where the file went
    // Empty when no move could be saved; the checks after the exit choose by its first character.
    const char* resumed;  // the transcript of the game that came back
  } cases[] = {
      {"an illegal move after legal ones", head + "Black=0\nWhite=0\nMoves=f5d6c3a1\n",
       "中断したゲーム " + path +
           " は 4 手目から壊れているので、その前の手までを再開しました\n"
           "4 手目の 'a1' は白の打てる手ではありません\n",
       "f5d6c3"},
      {"a move off the board", head + "Black=0\nWhite=0\nMoves=f5 d6 k9\n",
       "中断したゲーム " + path +
           " は 3 手目から壊れているので、その前の手までを再開しました\n"
           "3 手目の 'k9' は盤の外です\n",
       "f5d6"},
      {"an illegal first move", head + "Black=0\nWhite=0\nMoves=a1\n",
       notResumed + "1 手目の 'a1' は黒の打てる手ではありません\n", ""},
      {"another file", "[Players]\nBlackPlayer=1\n",
       notResumed + "中断したゲームのファイルではありません\n", ""},
      {"an unknown player", head + "Black=0\nWhite=9\nMoves=f5\n",
       notResumed + "3 行目の対局者は 0 から 5 の数ではありません\n", ""},
      {"an unknown line", head + "Black=0\nWhite=1\nColour=2\nMoves=f5\n",
       notResumed + "4 行目が読めません\n", ""},
      {"no moves", head + "Black=0\nWhite=1\n", notResumed + "'Moves=' の行がありません\n", ""},
      {"a finished game", head + "Black=0\nWhite=0\nMoves=" + finished + "\n",
       notResumed + "対局は終わっています\n", ""},
      {"too large", head + "Black=0\nWhite=0\nMoves=f5" + std::string(100000, ' ') + "\n",
       notResumed + "中断したゲームにしては大きすぎます\n", ""},
  };
  ChooseResume();
  // Grows by one entry per case and is not cleared, because the names depend on the files already
  // there.
  std::vector<std::pair<std::filesystem::path, std::string>> aside;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Keep(c.text);
    // Earlier damaged files stay where they went: each case takes the next name.
    const std::filesystem::path kept =
        std::filesystem::path(path).parent_path() /
        (aside.empty() ? std::string("unfinished-game.damaged.txt")
                       : "unfinished-game.damaged-" + std::to_string(aside.size() + 1) + ".txt");
    // Added only after the name is built: with one entry present the second case gets "-2", with
    // two the third gets "-3".
    aside.emplace_back(kept, c.text);
    {
      Windows w;
      ASSERT_EQ(w.prompts.messages.size(), 1u);
      EXPECT_EQ(w.prompts.messages[0].toStdString(),
                c.message + "壊れたファイルは " + kept.string() + " として残しました");
      EXPECT_TRUE(w.prompts.errors.empty());
      EXPECT_EQ(FormatTranscript(w.moves), c.resumed);
      EXPECT_FALSE(QFileInfo::exists(KeptFile())) << "moved, not copied";
      // The next exit keeps the game that came back, or nothing, and never the damaged file.
    }
    if (*c.resumed)
      EXPECT_NE(ReadFile(path).find(std::string("Moves=") + c.resumed + "\n"), std::string::npos);
    else
      EXPECT_FALSE(QFileInfo::exists(KeptFile()));
    std::filesystem::remove(path);
    // Reads back the earlier files too, so a later case that overwrote one of them would show
    // here.
    for (const auto& [file, text] : aside) EXPECT_EQ(ReadFile(file), text) << file;
  }
}

// A damaged file that turns up during the run is moved aside before the exit keeps the game.
TEST_F(Resume, ADamagedFileFoundAtTheExitIsMovedAsideAndSaid) {
  ChooseResume();
  // White=7 on the third line is outside 0 to 5, which is the fault the message must name.
  const std::string damaged = "Vantoli unfinished game 1\nBlack=0\nWhite=7\nMoves=f5\n";
  const std::string path = KeptFile().toStdString();
  const std::string aside =
      QFileInfo(KeptFile()).path().toStdString() + "/unfinished-game.damaged.txt";
  Windows w;
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  Click(w, 2, 4);
  // Written after the start, so only the exit can find it. The single message expected below must
  // therefore come from Destroy.
  Keep(damaged);
  w.Destroy();
  ASSERT_EQ(w.prompts.messages.size(), 1u);
  EXPECT_EQ(w.prompts.messages[0].toStdString(),
            "中断したゲーム " + path +
                " は壊れていたので、別の名前にしてからゲームを書き込みました\n"
                "3 行目の対局者は 0 から 5 の数ではありません\n"
                "壊れたファイルは " +
                aside + " として残しました");
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_EQ(ReadFile(aside), damaged);
  // The new game takes the usual name once the damaged file has left it.
  EXPECT_NE(ReadFile(path).find("Moves=c4\n"), std::string::npos);
}

TEST_F(Resume, TheMessageInEnglish) {
  ChooseResume(true);
  // Lacks the heading line, so it is refused as another kind of file before any player or move is
  // considered.
  Keep("damaged");
  Windows w;
  ASSERT_EQ(w.prompts.messages.size(), 1u);
  // Both paths go in through one call to arg, so a percent sign in the first path is not taken for
  // a place marker.
  EXPECT_EQ(w.prompts.messages[0],
            QStringLiteral("The unfinished game %1 is damaged, so it was not resumed\n"
                           "It is not a file of an unfinished game\n"
                           "The damaged file was kept as %2")
                .arg(KeptFile(), QFileInfo(KeptFile()).path() +
                                     QStringLiteral("/unfinished-game.damaged.txt")));
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
