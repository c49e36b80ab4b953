// The game's state beside and below the board: the turn chip, the players, the counters, and
// the status line with the best line and the opening's name. It shows what it is told.
#pragma once

#include <cstddef>
#include <optional>

#include "game/types.h"
#include "platform/shape.h"
#include "session/session.h"

class QLabel;
class QMainWindow;
class QWidget;

namespace vtl {

class StatusPanel {
 public:
  // The widgets beside the board in `client`; the status line in `window`'s status bar, made
  // when either of its lines is first shown.
  StatusPanel(QMainWindow& window, QWidget* client);

  void SetTurn(Side side);
  void SetCounters(int black, int white, int empty);
  // level 0: a person.
  void ShowPlayer(Side side, int level);
  // The texts that have an English form.
  void Retranslate();
  // `found`: the values of the position on the board, none when they are of another.
  void ShowBestLine(bool on, const ValuesMark* found);
  // True when the best line has another width to fit in now.
  bool ShowOpeningName(bool on, std::optional<std::size_t> opening);
  // The status line at the window's scale.
  void Scale();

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
  QLabel* BestLine = nullptr;     // made when the best line is first shown
  QLabel* OpeningName = nullptr;  // made when the opening's name is first shown

 private:
  // The status bar shows while either of its lines is on.
  void ShowStatusLine();
  int OpeningNameWidth() const;

  QMainWindow& window_;
  bool bestLineOn_ = false;
  bool openingNameOn_ = false;
};

}  // namespace vtl
