// The main window: the frame that makes the board, the status, the menus and the stage, feeds
// them from the session as the game changes, and carries their commands to the session.
#pragma once

#include <QMainWindow>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "game/display.h"
#include "game/game.h"
#include "record/ggf.h"
#include "record/movelist.h"
#include "ui/ComputerTurn.h"
#include "ui/GameStage.h"
#include "ui/MainMenus.h"
#include "ui/Marks.h"
#include "ui/Placement.h"

namespace vtl {

class BoardPanel;
class MainOptions;
class OpeningDialog;
class OpeningName;
class ReviewCommand;
class SetupDialog;
class StatusPanel;
class TFormRecord;
class WindowScale;

class TMainForm : public QMainWindow, public Display, public MainCommands {
  Q_OBJECT
 public:
  // A test may put in a worker of its own for the computer's thinking, and a clock of its own
  // for the session's pauses (one that outlives the window).
  TMainForm(MoveList& moves, Random& random, QWidget* parent = nullptr,
            Session::WorkerFactory worker = {}, SessionClock* clock = nullptr);
  ~TMainForm() override;

  void SetFormRecord(TFormRecord* formRecord);
  Game& game() { return game_; }
  bool RecordMark() const { return recordMark_; }
  Color FrameBrush() const { return frameBrush_; }
  // The window's parts, with their widgets under the layout's names.
  BoardPanel& Board() { return *board_; }
  StatusPanel& Status() { return *status_; }
  MainMenus& Menus() { return *menus_; }
  // The Option menu's choices, and the windows' size.
  MainOptions& Options() { return *options_; }
  WindowScale& Scale() { return *scale_; }

  // The person's placement on the cell the pointer was last on.
  void O_Board_PaintClick();

  // Commands (MainMenus.h tells what each does).
  void Game_StartExecute() override;
  void Game_endExecute() override;
  void SetPlayer(Side side, int level) override;
  void ShowRecordExecute() override;
  void RePlayRecordExecute() override;
  // The game rebuilt up to `row` of the list, as RePlay does, with no computer playing on.
  void ShowPositionAt(int row);
  // 1 to 5 is that computer level; anything else a person.
  void ApplyPlayers(int black, int white);
  void Game_UndoExecute() override;
  void Game_RedoExecute() override;
  void Game_HintExecute() override;
  void Game_ReviewExecute() override;
  // nullptr until the first review is asked for.
  ReviewCommand* Review() const { return review_.get(); }
  void Game_OpeningExecute() override;
  // A new game whose first placements are the opening's squares, put in the list as played;
  // the players as chosen go on from there.
  void StartFromOpening(const std::vector<int>& squares);
  void Game_SetupExecute() override;
  void StartFromSetup(const ggf::BoardString& board);
  void Game_CopyPositionExecute() override;
  void Game_OpenGameFileExecute() override;
  void Game_SaveGgfExecute() override;
  void MoveCursor(int dx, int dy) override;
  void ChangeOption(std::size_t row) override;
  void SetBoardScale(int percent) override;
  void StepBoardScale(int steps) override;

  // What the game shows passes through the stage: moves that turn, and sounds.
  GameStage& Stage() { return *stage_; }
  MarkState Marks();
  bool HintSearching() const;
  // Where the window and its board and controls stand, for the other windows to keep clear of.
  MainParts Parts() const;

  // Display operations.
  void ShowDisc(int x, int y, CellState state) override;
  void ColorDisc(int x, int y, CellState state) override;
  void HideDisc(int x, int y) override;
  void SetTurnIndicator(Side side) override;
  void SetCounters(int black, int white, int empty) override;
  void SetFrameBrush(Color colour) override;
  void Tell(const GameEvent& event) override;
  void ShowRecordAtStart() override;

  // The client area in the layout's pixels.
  static constexpr QSize kClientSize{376, 291};
  static constexpr int kPauseMs = Session::kPauseMs;
  static constexpr int kHintMs = Session::kHintMs;

  OpeningDialog* OpeningChooser = nullptr;  // made when an opening is first asked for
  SetupDialog* SetupEditor = nullptr;       // and this when a set-up is

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The texts that have an English form; again on every change of language.
  void RetranslateUi();
  void FormCreate();
  void FormDestroy();
  void SetRecordMark(bool on);
  void DropHint();
  // The board's marks brought up to date, as the options and the position stand.
  void RefreshMarks();
  std::unique_ptr<GameStage> MakeStage();  // fed with the board's discs (MainFormMotion.cpp)

  // The session's host; made first, gone last.
  std::unique_ptr<ComputerTurn> turn_;
  std::unique_ptr<GameStage> stage_;
  Session session_;
  Game& game_;
  MoveList& moves_;
  Random& random_;
  std::unique_ptr<StatusPanel> status_;
  std::unique_ptr<BoardPanel> board_;
  std::unique_ptr<MainMenus> menus_;
  std::unique_ptr<OpeningName> opening_;
  std::unique_ptr<MainOptions> options_;
  std::unique_ptr<WindowScale> scale_;
  TFormRecord* formRecord_ = nullptr;
  bool recordMark_ = false;
  Color frameBrush_ = clBlack;
  int clicking_ = 0;                       // above 0 while a person's own move is made
  std::unique_ptr<ReviewCommand> review_;  // made at the first review
};

}  // namespace vtl
