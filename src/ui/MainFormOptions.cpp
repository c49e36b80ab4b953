// The options of the Option menu, the rows of OptionTable.h: each item's check mark shows the
// stored choice, and a change stores it and runs the row's handler.
#include <QAction>

#include "platform/language.h"
#include "platform/platform.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/StatusPanel.h"

namespace vtl {

void TMainForm::OptionChanged(std::size_t row) {
  static constexpr void (TMainForm::*handlers[])() = {
#define VTL_OPTION_HANDLER(field, key, byDefault, caption, item, onChange) &TMainForm::onChange,
      VTL_OPTIONS(VTL_OPTION_HANDLER)
#undef VTL_OPTION_HANDLER
  };
  (this->*handlers[row])();
}

void TMainForm::LoadOptions() {
  prefs_ = LoadPreferences();
  for (std::size_t row = 0; row < OptionTable().size(); ++row) {
    OptionChanged(row);
    menus_->OptionItem(row)->setChecked(prefs_.*OptionTable()[row].field);
  }
  RestoreBoardScale();
}

void TMainForm::ChangeOption(std::size_t row) {
  bool& field = prefs_.*OptionTable()[row].field;
  // The item has toggled its own mark already; the stored choice decides.
  const bool on = !field;
  field = on;
  OptionChanged(row);
  menus_->OptionItem(row)->setChecked(field);
  if (field == on) SavePreferences(prefs_);
}

void TMainForm::PaceComputer() {
  session_.SetPause(prefs_.pause);
}

void TMainForm::ShowEdges() {
  board_->ShowEdges(prefs_.coordinates);
}

void TMainForm::FollowNewestMove() {
  if (formRecord_) formRecord_->SetFollowNewest(prefs_.followNewest);
}

void TMainForm::ShowMoveValues() {
  session_.SetMoveValues(prefs_.moveValues);
  RefreshMarks();
}

void TMainForm::ShowBestLine() {
  session_.SetBestLine(prefs_.bestLine);
  UpdateBestLine();
}

void TMainForm::ShowOpeningName() {
  UpdateOpeningName();
}

// The translation may fail to load: the texts then stay Japanese and the choice is refused.
void TMainForm::SwitchLanguage() {
  if (!SetEnglish(prefs_.english)) prefs_.english = false;
}

}  // namespace vtl
