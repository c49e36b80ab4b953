#include "ui/MainOptions.h"

#include <QAction>

#include <utility>

#include "platform/language.h"
#include "session/session.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/GameStage.h"
#include "ui/MainMenus.h"
#include "ui/OpeningName.h"
#include "ui/OptionTable.h"

namespace vtl {

MainOptions::MainOptions(Targets targets) : to_(std::move(targets)) {}

MainOptions::~MainOptions() = default;

void MainOptions::Apply(std::size_t row) {
  static constexpr void (MainOptions::*handlers[])() = {
#define VTL_OPTION_HANDLER(field, key, byDefault, caption, item, onChange) &MainOptions::onChange,
      VTL_OPTIONS(VTL_OPTION_HANDLER)
#undef VTL_OPTION_HANDLER
  };
  (this->*handlers[row])();
}

void MainOptions::Load() {
  prefs_ = LoadPreferences();
  for (std::size_t row = 0; row < OptionTable().size(); ++row) {
    Apply(row);
    to_.menus.OptionItem(row)->setChecked(prefs_.*OptionTable()[row].field);
  }
}

void MainOptions::Change(std::size_t row) {
  bool& field = prefs_.*OptionTable()[row].field;
  // The item has toggled its own mark already; the stored choice decides.
  const bool on = !field;
  field = on;
  Apply(row);
  to_.menus.OptionItem(row)->setChecked(field);
  if (field == on) SavePreferences(prefs_);
}

void MainOptions::SetRecord(TFormRecord* record) {
  record_ = record;
  FollowNewestMove();
}

void MainOptions::RefreshMarks() {
  to_.refreshMarks();
}

void MainOptions::PaceComputer() {
  to_.session.SetPause(prefs_.pause);
}

void MainOptions::ShowEdges() {
  to_.board.ShowEdges(prefs_.coordinates);
}

void MainOptions::FollowNewestMove() {
  if (record_) record_->SetFollowNewest(prefs_.followNewest);
}

void MainOptions::ShowMoveValues() {
  to_.session.SetMoveValues(prefs_.moveValues);
  to_.refreshMarks();
}

void MainOptions::ShowBestLine() {
  to_.session.SetBestLine(prefs_.bestLine);
  to_.opening.ShowBestLine(prefs_.bestLine);
}

void MainOptions::ShowOpeningName() {
  to_.opening.ShowName(prefs_.openingName);
}

void MainOptions::AnimateMoves() {
  to_.stage.SetAnimation(prefs_.animateMoves);
}

// The effects are loaded at the first turning on, so that a start with sounds off is as before.
void MainOptions::PlaySounds() {
  if (prefs_.sounds && !sounds_) sounds_ = MakeSoundEffects();
  to_.stage.SetSounds(prefs_.sounds ? sounds_.get() : nullptr);
}

void MainOptions::UseSounds(std::unique_ptr<SoundPlayer> sounds) {
  sounds_ = std::move(sounds);
  PlaySounds();
}

// The translation may fail to load: the texts then stay Japanese and the choice is refused.
void MainOptions::SwitchLanguage() {
  if (!SetEnglish(prefs_.english)) prefs_.english = false;
}

}  // namespace vtl
