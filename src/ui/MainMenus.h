// The main window's commands: its actions, the menus built from them, the Option menu made from
// OptionTable.h, the player menus, the Start and End buttons and the keys that play on the
// board. Each command goes to MainCommands; the check marks show what they are told.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <iterator>

#include "game/types.h"
#include "ui/OptionTable.h"
#include "ui/Preferences.h"

class QAction;
class QMainWindow;
class QMenu;
class QPushButton;
class QWidget;

namespace vtl {

// What the commands ask of the window.
class MainCommands {
 public:
  virtual void Game_StartExecute() = 0;
  virtual void Game_endExecute() = 0;
  // level 0: a person.
  virtual void SetPlayer(Side side, int level) = 0;
  virtual void ShowRecordExecute() = 0;
  virtual void RePlayRecordExecute() = 0;
  virtual void Game_UndoExecute() = 0;
  virtual void Game_RedoExecute() = 0;
  virtual void Game_HintExecute() = 0;
  virtual void Game_ReviewExecute() = 0;
  virtual void Game_OpeningExecute() = 0;
  virtual void Game_SetupExecute() = 0;
  virtual void Game_CopyPositionExecute() = 0;
  virtual void Game_OpenGameFileExecute() = 0;
  virtual void Game_SaveGgfExecute() = 0;
  // A row of OptionTable.h chosen from the menu.
  virtual void ChangeOption(std::size_t row) = 0;
  virtual void SetBoardScale(int percent) = 0;
  virtual void StepBoardScale(int steps) = 0;
  virtual void MoveCursor(int dx, int dy) = 0;

 protected:
  ~MainCommands() = default;
};

class MainMenus {
 public:
  // The actions belong to `window`, the buttons and the arrow keys to its client area.
  MainMenus(QMainWindow& window, MainCommands& commands);

  // Level 0: the person's item is checked; a level: the computer's, with that level.
  void ShowPlayer(Side side, int level);
  void ShowRecordMark(bool on);
  QAction* OptionItem(std::size_t row) const;
  void ShowBoardScale(int percent);
  // The game's shortcuts act from `other` too.
  void ShareShortcuts(QWidget* other);

  QPushButton* GameStart;
  QPushButton* End_Button;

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
  QAction* Game_Review;
  QAction* Game_Opening;
  QAction* Game_Setup;
  QAction* Game_CopyPosition;
  QAction* Game_OpenGameFile;
  QAction* Game_SaveGgf;
  QMenu* GameG1;
  QAction* StartS1;
  QAction* OpeningO1;
  QAction* EndX1;
  QAction* UndoU1;
  QAction* RedoR1;
  QAction* HintH1;
  QAction* ReviewA1;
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

 private:
  void BuildButtons();
  void BuildCommands();
  void BuildOptionMenu();
  void BuildBoardSizeMenu();
  // The arrows, Enter and Space play on the board.
  void BuildKeyboardPlay();

  QMainWindow& window_;
  MainCommands& commands_;
};

}  // namespace vtl
