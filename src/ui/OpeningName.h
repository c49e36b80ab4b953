// The status line's right-hand texts: the best line of the position on the board and the name
// of the opening the game follows, each shown while its option is on. Fed from the session's
// state, the game and the list; it only writes to the status panel.
#pragma once

#include <QObject>

namespace vtl {

class Game;
class MoveList;
class Session;
class StatusPanel;

class OpeningName : public QObject {
 public:
  OpeningName(const Session& session, const Game& game, const MoveList& moves, StatusPanel& status);

  // The options' choices, each shown at once.
  void ShowBestLine(bool on);
  void ShowName(bool on);
  // Brought up to date: the line when the session's values change, both when the texts do.
  void UpdateBestLine();
  void UpdateName();
  // At every change of position: the name is read again once the list has it too.
  void Follow();

 private:
  const Session& session_;
  const Game& game_;
  const MoveList& moves_;
  StatusPanel& status_;
  bool bestLine_ = false;
  bool name_ = false;
  bool queued_ = false;  // a reading of the name waits for the event loop
};

}  // namespace vtl
