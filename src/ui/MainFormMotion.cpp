// The main window's moves that turn and its sounds: the stage that the game shows itself
// through, fed with the window's discs.
#include <utility>

#include "ui/BoardPanel.h"
#include "ui/MainFormSrc.h"

namespace vtl {

std::unique_ptr<GameStage> TMainForm::MakeStage() {
  return std::make_unique<GameStage>(GameStage::Window{
      *this,
      // The person's click, or a move that came back later: the computer's after its thought or
      // its pause. Set-ups, replays and whole games played at once show at once.
      [this] { return clicking_ > 0 || turn_->InCall(); },
      [this](const TurningDisc& disc) { board_->TurnDisc(disc); }, [this] { RefreshMarks(); },
      [this] {
        return std::pair{!game_.BlackIsComputer, !game_.WhiteIsComputer};
      }});
}

}  // namespace vtl
