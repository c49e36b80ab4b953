// A new game started from an opening chosen in the dialog, or from a random balanced one.
#include <optional>
#include <vector>

#include "analysis/openings.h"
#include "platform/platform.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/OpeningDialog.h"

namespace vtl {

namespace {

// The chosen opening's squares; none, with the reason told, when there is nothing to choose from.
std::optional<std::vector<int>> ChosenSquares(const OpeningDialog& chooser, Random& random) {
  const auto chosen = chooser.Chosen();
  std::vector<int> squares;
  if (chosen) {
    squares = ai::OpeningSquares(*chosen);
  } else {
    random.Reseed();
    squares = ai::RandomBalancedOpening([&random](int n) { return random.RandomBelow(n); });
  }
  if (!squares.empty()) return squares;
  CurrentPrompts().ShowMessage(
      TMainForm::tr("定石のデータがないため、ランダムな互角の定石を選べません"));
  return std::nullopt;
}

}  // namespace

void TMainForm::Game_OpeningExecute() {
  if (!OpeningChooser) {
    OpeningChooser = new OpeningDialog(this);
    connect(OpeningChooser, &QDialog::accepted, this, [this] {
      Guarded([this] {
        if (const auto squares = ChosenSquares(*OpeningChooser, random_))
          StartFromOpening(*squares);
      });
    });
  }
  OpeningChooser->open();
}

void TMainForm::StartFromOpening(const std::vector<int>& squares) {
  DropHint();
  session_.StartFrom(squares);
  if (formRecord_) formRecord_->ShowChosenRow();
  RefreshMarks();
}

}  // namespace vtl
