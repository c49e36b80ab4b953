// The windows' size chosen in Option → Board size(&Z): the main window with its children, the
// record window and the review window brought to the scale; the main window and the record
// window kept on their screens, the record window off the board. Fed by the menu's choices; it
// sends the scale on to the windows.
#pragma once

#include <QSize>

#include <functional>

#include "ui/Placement.h"

class QMainWindow;

namespace vtl {

class BoardPanel;
class MainMenus;
class ReviewForm;
class StatusPanel;
class TFormRecord;

class WindowScale {
 public:
  struct Targets {
    QMainWindow& window;
    QSize clientSize;  // the main window's client area in the layout's pixels
    BoardPanel& board;
    StatusPanel& status;
    MainMenus& menus;
    // The texts measured again in the font as drawn.
    std::function<void()> retranslate;
    // The review window, or nullptr while there is none.
    std::function<ReviewForm*()> review;
  };

  explicit WindowScale(Targets targets);

  // In per cent of the layout; stored at every change.
  int Percent() const { return percent_; }
  // The stored size, at start: before the window's size is settled and its place taken.
  void Restore();
  // One of kBoardScales, or that many steps through them.
  void Set(int percent);
  void Step(int steps);
  void SetRecord(TFormRecord* record) { record_ = record; }
  // The record window shown, placed first when it is not on the screen.
  void ShowRecord();
  // Where the window and its board and controls stand, for the other windows to keep clear of.
  MainParts Parts() const;

 private:
  void Apply();
  void KeepOnScreen();
  void PlaceRecordWindow();

  Targets to_;
  TFormRecord* record_ = nullptr;
  int percent_ = 100;
};

}  // namespace vtl
