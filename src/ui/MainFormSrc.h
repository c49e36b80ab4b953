// The main window: the board, the turn indicator, counters, players, menus and buttons.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/display.h"
#include "engine/game.h"
#include "platform/shape.h"
#include "record/ggf.h"
#include "record/movelist.h"
#include "ui/BoardEdges.h"
#include "ui/BoardView.h"
#include "ui/ComputerTurn.h"
#include "ui/GameStage.h"
#include "ui/Marks.h"
#include "ui/Placement.h"
#include "ui/Preferences.h"
#include "ui/Sounds.h"

class QFrame;
class QLabel;
class QMenu;
class QPainter;
class QPushButton;

namespace vtl {

class OpeningDialog;
class SetupDialog;
class ReviewCommand;
class TFormRecord;

class TMainForm : public QMainWindow, public Display {
  Q_OBJECT
 public:
  // A test may put in a worker of its own for the computer's thinking.
  TMainForm(MoveList& moves, Random& random, QWidget* parent = nullptr,
            Session::WorkerFactory worker = {});
  ~TMainForm() override;

  void SetFormRecord(TFormRecord* formRecord);
  Game& game() { return game_; }
  bool RecordMark() const { return recordMark_; }
  Color FrameBrush() const { return frameBrush_; }

  // Board view.
  void O_Board_PaintPaint(QPainter& canvas, int width, int height);
  // X and Y in the layout's pixels, whatever the window's scale.
  void O_Board_PaintMouseMove(int X, int Y);
  void O_Board_PaintClick();

  // Commands.
  void Game_StartExecute();
  void Game_endExecute();
  void SetBlackPlayerExecute() { SetPerson(BlackSide()); }
  void SetBlackCOM1Execute() { SetComputer(BlackSide(), 1); }
  void SetBlackCOM2Execute() { SetComputer(BlackSide(), 2); }
  void SetBlackCOM3Execute() { SetComputer(BlackSide(), 3); }
  void SetBlackCOM4Execute() { SetComputer(BlackSide(), 4); }
  void SetBlackCOM5Execute() { SetComputer(BlackSide(), 5); }
  void SetWhitePlayerExecute() { SetPerson(WhiteSide()); }
  void SetWhiteCOM1Execute() { SetComputer(WhiteSide(), 1); }
  void SetWhiteCOM2Execute() { SetComputer(WhiteSide(), 2); }
  void SetWhiteCOM3Execute() { SetComputer(WhiteSide(), 3); }
  void SetWhiteCOM4Execute() { SetComputer(WhiteSide(), 4); }
  void SetWhiteCOM5Execute() { SetComputer(WhiteSide(), 5); }
  void ShowRecordExecute();
  void RePlayRecordExecute();
  // The game rebuilt up to `row` of the list, as RePlay does, with no computer playing on.
  void ShowPositionAt(int row);
  void ApplyPlayers(int black, int white);
  void Game_UndoExecute();
  void Game_RedoExecute();
  // Asks the strongest level for the person's move and marks it for a moment.
  void Game_HintExecute();
  // Reviews the listed game on the thinking thread and opens the review window.
  void Game_ReviewExecute();
  // nullptr until the first review is asked for.
  ReviewCommand* Review() const { return review_.get(); }
  // Asks for an opening (MainFormOpenings.cpp); its choice starts a game from it.
  void Game_OpeningExecute();
  // A new game whose first placements are the opening's squares, put in the list as played;
  // the players as chosen go on from there.
  void StartFromOpening(const std::vector<int>& squares);
  // Asks for a set-up position (MainFormSetup.cpp) and starts a game from it.
  void Game_SetupExecute();
  void StartFromSetup(const ggf::BoardString& board);
  // The board and the side to move as a board string on the clipboard.
  void Game_CopyPositionExecute();
  // The arrow keys: the first shows the cursor where it is, the next ones move it.
  void MoveCursor(int dx, int dy);
  void PlaceAtCursor();

  const Preferences& Options() const { return prefs_; }
  // What the game shows passes through the stage: moves that turn, and sounds.
  GameStage& Stage() { return *stage_; }
  // Sounds through another player from now on (tests count them); the option still decides.
  void UseSounds(std::unique_ptr<SoundPlayer> sounds);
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

  // Widgets under their layout names.
  TShape* Chip_Turn;
  QLabel* Label1;
  TShape* Shape1;
  TShape* Shape2;
  TShape* Shape3;
  QLabel* Count_BL;
  QLabel* Count_WH;
  QLabel* Count_NO;
  QLabel* B_P_Label;
  QLabel* W_P_Label;
  QLabel* Label4;
  QFrame* O_Board;
  BoardView* O_Board_Paint;
  BoardMarks* O_Board_Marks = nullptr;
  BoardEdges* O_Board_Edges = nullptr;      // made when the coordinates are first shown
  QLabel* BestLine = nullptr;               // made when the best line is first shown
  QLabel* OpeningName = nullptr;            // made when the opening's name is first shown
  OpeningDialog* OpeningChooser = nullptr;  // made when an opening is first asked for
  SetupDialog* SetupEditor = nullptr;       // and this when a set-up is
  QPushButton* GameStart;
  QPushButton* End_Button;
  std::array<TShape*, kCells> Discs{};

  // Actions and menu items.
  QAction* Game_Start;
  QAction* Game_end;
  QAction* SetBlackPlayer;
  QAction* SetWhitePlayer;
  QAction* SetBlackCOM1;
  QAction* SetWhiteCOM1;
  QAction* SetBlackCOM2;
  QAction* SetWhiteCOM2;
  QAction* SetBlackCOM3;
  QAction* SetWhiteCOM3;
  QAction* SetBlackCOM4;
  QAction* SetWhiteCOM4;
  QAction* SetBlackCOM5;
  QAction* SetWhiteCOM5;
  QAction* ShowRecord;
  QAction* RePlayRecord;
  QAction* Game_Undo;
  QAction* Game_Redo;
  QAction* Game_Hint;
  QAction* Game_Review = nullptr;
  QAction* Game_Opening = nullptr;
  QAction* Game_Setup = nullptr;
  QAction* Game_CopyPosition = nullptr;
  QAction* Game_OpenGameFile = nullptr;
  QAction* Game_SaveGgf = nullptr;
  QMenu* GameG1;
  QAction* StartS1;
  QAction* OpeningO1 = nullptr;
  QAction* EndX1;
  QAction* UndoU1;
  QAction* RedoR1;
  QAction* HintH1;
  QAction* ReviewA1 = nullptr;
  QMenu* BlackPlayerB1;
  QAction* B_Player1;
  QMenu* B_Computer;
  QAction* B_Level1;
  QAction* B_Level2;
  QAction* B_Level3;
  QAction* B_Level4;
  QAction* B_Level5;
  QMenu* WhitePlayerW1;
  QAction* W_Player2;
  QMenu* W_Computer;
  QAction* W_Level1;
  QAction* W_Level2;
  QAction* W_Level3;
  QAction* W_Level4;
  QAction* W_Level5;
  QMenu* MenuRecord;
  QAction* MenuShowRec;
  QAction* MenuRePlayRec;
  QMenu* MenuOption;
  // The option items, one for each row of OptionTable.h.
#define VTL_OPTION_ITEM(field, key, byDefault, caption, item, onChange) QAction* item = nullptr;
  VTL_OPTIONS(VTL_OPTION_ITEM)
#undef VTL_OPTION_ITEM
  // Board size(&Z): one item for each of kBoardScales, and the steps through them.
  QMenu* MenuBoardSize = nullptr;
  std::array<QAction*, std::size(kBoardScales)> BoardSizeItems{};
  QAction* BoardLarger = nullptr;
  QAction* BoardSmaller = nullptr;
  // The windows' size in per cent of the layout; stored at every change.
  int BoardScale() const {
    return boardScale_;
  }
  void SetBoardScale(int percent);

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The widgets, commands and menus (MainFormLayout.cpp).
  void BuildLayout();
  void BuildCommands();
  void BuildOptionMenu();
  // The game's shortcuts act from the record window too.
  void ShareGameShortcuts();
  // The texts that have an English form; again on every change of language.
  void RetranslateUi();
  void BuildKeyboardPlay();
  void FormCreate();
  void FormDestroy();
  // What one colour's player commands set.
  struct PlayerSide {
    Side colour;
    QAction* player;
    QMenu* computer;
    std::array<QAction*, kMaxLevel> levels;
    QLabel* label;
    QString personLabel;
    bool& isComputer;
    int& level;
  };
  PlayerSide BlackSide();
  PlayerSide WhiteSide();
  void SetPerson(const PlayerSide& side);
  void SetComputer(const PlayerSide& side, int level);
  void SetRecordMark(bool on);
  void SetLabel(QLabel* label, const QString& text);
  void DropHint();
  void RefreshMarks();
  // The options: the stored choices applied at start, and a change from the menu
  // (MainFormOptions.cpp).
  struct OptionBinding;
  static std::span<const OptionBinding> OptionBindings();
  void LoadOptions();
  void ChangeOption(std::size_t row);
  // Options read where they act (the pause at the computer's turn, the unfinished game at the
  // exit) need nothing done at their change.
  void ReadWhereUsed() {}
  void PaceComputer() {
    session_.SetPause(prefs_.pause);
  }
  void ShowMoveValues() {
    session_.SetMoveValues(prefs_.moveValues);
    RefreshMarks();
  }
  void ShowBestLine() {
    session_.SetBestLine(prefs_.bestLine);
    UpdateBestLine();
  }
  // The line below the board while its option is on; nothing of it exists before.
  void UpdateBestLine();
  // The name of the opening the game follows, beside the best line while its option is on;
  // nothing of it exists before (MainFormOpenings.cpp).
  void ShowOpeningName() {
    UpdateOpeningName();
  }
  void UpdateOpeningName();
  // Every change of position brings the name up to date once the list has it too.
  void FollowOpening();
  // The named line the list's game follows, when that game is the one on the board.
  std::optional<std::size_t> OpeningOfGame() const;
  // The status bar shows while either of its lines is on.
  void ShowStatusLine();
  int OpeningNameWidth() const;
  void StartChosenOpening();
  void SwitchLanguage();
  // The window's size: the menu, and every child brought to the scale (MainFormScale.cpp).
  void BuildBoardSizeMenu();
  void RestoreBoardScale();
  void StepBoardScale(int steps);
  void ApplyBoardScale();
  void ScaleStatusLine();
  void KeepOnScreen();
  // The record window shortened to its screen and moved off the board when it would leave the
  // screen or cover the board and controls; before it is shown, and at a new scale.
  void PlaceRecordWindow();
  void ShowRecordWindow();
  // The coordinates, the record window's scrolling and the unfinished game (MainFormComforts.cpp).
  void ShowEdges();
  // Moves that turn and sounds (MainFormMotion.cpp).
  std::unique_ptr<GameStage> MakeStage();
  void AnimateMoves();
  void PlaySounds();
  void FollowNewestMove();
  void KeepUnfinishedGame();
  void ResumeUnfinishedGame();

  // The session's host; made first, gone last.
  std::unique_ptr<ComputerTurn> turn_;
  std::unique_ptr<GameStage> stage_;
  Session session_;
  Game& game_;
  MoveList& moves_;
  Random& random_;
  TFormRecord* formRecord_ = nullptr;
  bool recordMark_ = false;
  Color frameBrush_ = clBlack;

  Preferences prefs_;
  bool openingQueued_ = false;
  Move cursor_{3, 3};
  bool cursorShown_ = false;
  int boardScale_ = 100;
  // Above 0 while a person's own move is made.
  int clicking_ = 0;
  // Loaded when sounds are first turned on.
  std::unique_ptr<SoundPlayer> sounds_;
  // Made at the first review; nothing of it exists before.
  std::unique_ptr<ReviewCommand> review_;
};

}  // namespace vtl
