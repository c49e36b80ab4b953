// The options of the Option menu, the rows of OptionTable.h: the stored choices, each item's
// check mark, and the handlers that bring the program in line with a change. Fed by the menu's
// items; it sends each choice on to the part that acts on it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "ui/Preferences.h"
#include "ui/Sounds.h"

namespace vtl {

class BoardPanel;
class GameStage;
class MainMenus;
class OpeningName;
class Session;
class TFormRecord;

class MainOptions {
 public:
  // What the choices act on; refreshMarks brings the board's marks up to date.
  struct Targets {
    Session& session;
    BoardPanel& board;
    GameStage& stage;
    MainMenus& menus;
    OpeningName& opening;
    std::function<void()> refreshMarks;
  };

  explicit MainOptions(Targets targets);
  ~MainOptions();

  const Preferences& Chosen() const { return prefs_; }
  // The stored choices, each applied and its item marked: once at start.
  void Load();
  // The row's item was toggled: its choice turned over, applied, marked and stored, unless the
  // handler refused it.
  void Change(std::size_t row);
  // The record window, which follows the newest move as chosen.
  void SetRecord(TFormRecord* record);
  // Sounds through another player from now on; the option still decides.
  void UseSounds(std::unique_ptr<SoundPlayer> sounds);

 private:
  void Apply(std::size_t row);
  // The handlers, named by OptionTable.h.
  void RefreshMarks();
  void PaceComputer();
  void ShowEdges();
  void FollowNewestMove();
  void ReadWhereUsed() {}  // read where they act: the pause, the unfinished game at the exit
  void ShowMoveValues();
  void ShowBestLine();
  void ShowOpeningName();
  void AnimateMoves();
  void PlaySounds();
  void SwitchLanguage();

  Targets to_;
  TFormRecord* record_ = nullptr;
  Preferences prefs_;
  std::unique_ptr<SoundPlayer> sounds_;  // loaded when sounds are first turned on
};

}  // namespace vtl
