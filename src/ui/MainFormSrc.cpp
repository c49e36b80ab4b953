#include "ui/MainFormSrc.h"

#include <QCloseEvent>
#include <QLayout>

#include <utility>

#include "platform/language.h"
#include "platform/platform.h"
#include "record/replay.h"
#include "settings/settings.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainOptions.h"
#include "ui/OpeningName.h"
#include "ui/Preferences.h"
#include "ui/ReviewCommand.h"
#include "ui/StatusPanel.h"
#include "ui/UnfinishedGame.h"
#include "ui/WindowScale.h"
#include "ui/fonts.h"

namespace vtl {

TMainForm::TMainForm(MoveList& moves, Random& random, QWidget* parent,
                     Session::WorkerFactory worker, SessionClock* clock)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      turn_(std::make_unique<ComputerTurn>(nullptr, clock)),
      stage_(MakeStage()),
      session_(*stage_, moves, random, *turn_, std::move(worker)),
      game_(session_.game()),
      moves_(moves),
      random_(random) {
  connect(turn_.get(), &ComputerTurn::hintChanged, this, [this] { RefreshMarks(); });
  connect(turn_.get(), &ComputerTurn::valuesChanged, this, [this] {
    RefreshMarks();
    opening_->UpdateBestLine();
  });
  setWindowTitle(QStringLiteral("Vantoli"));
  setFont(FormFont());
  auto* client = new QWidget(this);
  client->setFixedSize(kClientSize);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a single border, not resizable
  // Made in the layout's order, which is the order the widgets lie in.
  status_ = std::make_unique<StatusPanel>(*this, client);
  board_ = std::make_unique<BoardPanel>(
      client, BoardPanel::Acts{[this](int x, int y) {
                                 game_.CellX = x;
                                 game_.CellY = y;
                               },
                               [this] { O_Board_PaintClick(); }, [this] { return Marks(); }});
  menus_ = std::make_unique<MainMenus>(*this, *this);
  opening_ = std::make_unique<OpeningName>(session_, game_, moves_, *status_);
  options_ = std::make_unique<MainOptions>(MainOptions::Targets{
      session_, *board_, *stage_, *menus_, *opening_, [this] { RefreshMarks(); }});
  scale_ = std::make_unique<WindowScale>(WindowScale::Targets{
      *this, kClientSize, *board_, *status_, *menus_, [this] { RetranslateUi(); },
      [this] { return review_ ? review_->Form() : nullptr; }});
  RetranslateUi();
  Guarded([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  session_.Shutdown();
  Guarded([this] { FormDestroy(); });
}

void TMainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

void TMainForm::RetranslateUi() {
  status_->Retranslate();
  opening_->UpdateBestLine();
  opening_->UpdateName();
}

void TMainForm::FormCreate() {
  game_.Initializing = true;
  game_.ChangeTurn();
  // Before the first game every cell holds White, so no click is accepted.
  game_.FillBoard(CellState::White);
  // Before any box can show: the settings file's error is shown in the chosen language.
  options_->Load();
  scale_->Restore();
  const MainFormSettings s = LoadMainFormSettings();
  if (!s.error.empty()) CurrentPrompts().ShowError(ShownText(s.error));
  // The size must be settled before the move: a size still left to show() to work out makes Qt
  // place the client area, not the frame, at the stored corner, and the window then creeps by
  // its frame on every run under a window manager.
  adjustSize();
  move(s.left, s.top);
  if (s.show == 1) SetRecordMark(true);
  ApplyPlayers(s.black, s.white);
  game_.Initializing = false;
  random_.Reseed();
}

void TMainForm::FormDestroy() {
  Guarded([this] { KeepUnfinishedGame(options_->Chosen().resumeGame, session_); });
  board_->FreeDiscs();
  SaveMainFormSettings(pos().x(), pos().y(), recordMark_, game_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  stage_->Finish();
  game_.CancelThinking();
  DropHint();
  event->accept();
  emit closed();
}

void TMainForm::O_Board_PaintClick() {
  if (!OnBoard(game_.CellX, game_.CellY)) return;
  // The click is taken on the board as it stands, with nothing left turning.
  stage_->Finish();
  DropHint();
  ++clicking_;
  const struct Done {
    int& n;
    ~Done() { --n; }
  } done{clicking_};
  game_.HumanMove();
}

void TMainForm::Game_StartExecute() {
  stage_->Finish();
  session_.Start();
}

void TMainForm::Game_endExecute() {
  close();
}

// A person's choice leaves the level as it was, for the next computer choice.
void TMainForm::SetPlayer(Side side, int level) {
  DropHint();
  const bool black = side == Side::Black;
  (black ? game_.BlackIsComputer : game_.WhiteIsComputer) = level > 0;
  menus_->ShowPlayer(side, level);
  status_->ShowPlayer(side, level);
  if (level > 0) (black ? game_.BlackLevel : game_.WhiteLevel) = level;
  // The side's own awaited move is asked again, the other side's thinking goes on.
  session_.PlayersChanged(side);
  RefreshMarks();
}

void TMainForm::ApplyPlayers(int black, int white) {
  for (auto [value, side] : {std::pair{black, Side::Black}, {white, Side::White}})
    SetPlayer(side, value >= 1 && value <= kMaxLevel ? value : 0);
}

void TMainForm::SetRecordMark(bool on) {
  recordMark_ = on;
  menus_->ShowRecordMark(on);
}

void TMainForm::ShowRecordExecute() {
  // The item has toggled its own mark already; the logical mark decides.
  if (recordMark_ && formRecord_ && formRecord_->OnScreen()) {
    formRecord_->hide();
    SetRecordMark(false);
  } else {
    scale_->ShowRecord();
    SetRecordMark(true);
  }
}

void TMainForm::SetFormRecord(TFormRecord* formRecord) {
  formRecord_ = formRecord;
  options_->SetRecord(formRecord_);
  scale_->SetRecord(formRecord_);
  // A pasted transcript is played out on the board as a replay of its last row.
  if (!formRecord_) return;
  formRecord_->PlayerNames = [this] {
    const auto name = [](bool computer, int level) {
      return computer ? "Vantoli level " + std::to_string(level) : std::string("Player");
    };
    return std::pair(name(game_.BlackIsComputer, game_.BlackLevel),
                     name(game_.WhiteIsComputer, game_.WhiteLevel));
  };
  connect(formRecord_, &TFormRecord::replayRequested, this,
          [this] { Guarded([this] { RePlayRecordExecute(); }); });
  connect(formRecord_, &TFormRecord::gameShown, this, [this] {
    Guarded([this] {
      stage_->Finish();
      session_.ShowListedGame();
      RefreshMarks();
    });
  });
  // The computer's move would land on rows of another game: the old game stops here.
  connect(formRecord_, &TFormRecord::listReplaced, this, [this] {
    Guarded([this] {
      stage_->Finish();
      session_.ListReplaced();
      RefreshMarks();
      opening_->Follow();
    });
  });
  // The game's shortcuts act from the record window too.
  menus_->ShareShortcuts(formRecord_);
  Guarded([this] {
    auto kept = ResumedGame(options_->Chosen().resumeGame);
    if (!kept) return;
    ApplyPlayers(kept->black, kept->white);
    // The game left off goes on as it was, the computer playing when it is to move.
    formRecord_->ShowGame(std::move(kept->rows), kept->start, nullptr, true);
  });
}

void TMainForm::RePlayRecordExecute() {
  stage_->Finish();
  session_.RePlay();
}

void TMainForm::ShowPositionAt(int row) {
  stage_->Finish();
  DropHint();
  RebuildRecord(game_, moves_, row);
  RefreshMarks();
}

void TMainForm::Game_UndoExecute() {
  stage_->Finish();
  DropHint();
  session_.Undo();
  RefreshMarks();
}

void TMainForm::Game_RedoExecute() {
  stage_->Finish();
  DropHint();
  session_.Redo();
  RefreshMarks();
}

void TMainForm::Game_HintExecute() {
  session_.RequestHint();
}

void TMainForm::Game_ReviewExecute() {
  if (!review_) review_ = std::make_unique<ReviewCommand>(*this, session_, moves_, formRecord_);
  review_->Execute();
}

void TMainForm::Game_OpenGameFileExecute() {
  if (formRecord_) formRecord_->OpenGameFileClick();
}

void TMainForm::Game_SaveGgfExecute() {
  if (formRecord_) formRecord_->SaveGgfClick();
}

void TMainForm::DropHint() {
  session_.DropHint();
}

bool TMainForm::HintSearching() const {
  return session_.HintSearching();
}

void TMainForm::ChangeOption(std::size_t row) {
  options_->Change(row);
}

void TMainForm::SetBoardScale(int percent) {
  scale_->Set(percent);
}

void TMainForm::StepBoardScale(int steps) {
  scale_->Step(steps);
}

MainParts TMainForm::Parts() const {
  return scale_->Parts();
}

void TMainForm::MoveCursor(int dx, int dy) {
  board_->MoveCursor(dx, dy);
  RefreshMarks();
}

MarkState TMainForm::Marks() {
  return ComputeMarks(game_, options_->Chosen(), {session_.Hint(), session_.HintTicket()},
                      board_->Cursor(), session_.Values());
}

void TMainForm::RefreshMarks() {
  // Nothing to mark before the options are there.
  if (!options_) return;
  const Preferences& prefs = options_->Chosen();
  // Marks belong to the position reached, which the board shows once nothing moves.
  board_->ShowMarks(!stage_->Moving() &&
                    (prefs.legalMoves || prefs.lastMove || session_.Hint() != kNoMove ||
                     board_->Cursor() != kNoMove ||
                     (prefs.moveValues && !session_.Values().values.empty())));
}

void TMainForm::ShowDisc(int x, int y, CellState state) {
  board_->ShowDisc(x, y, state);
  RefreshMarks();
}

void TMainForm::ColorDisc(int x, int y, CellState state) {
  board_->ColorDisc(x, y, state);
}

void TMainForm::HideDisc(int x, int y) {
  board_->HideDisc(x, y);
  RefreshMarks();
}

void TMainForm::SetTurnIndicator(Side side) {
  status_->SetTurn(side);
  RefreshMarks();
  opening_->Follow();
}

void TMainForm::SetCounters(int black, int white, int empty) {
  status_->SetCounters(black, white, empty);
  opening_->Follow();
}

void TMainForm::SetFrameBrush(Color colour) {
  frameBrush_ = colour;
}

void TMainForm::Tell(const GameEvent& event) {
  // A pass or the result belongs to the board, whichever window has the focus.
  vtl::ShowMessage(EventMessage(event), this);
}

void TMainForm::ShowRecordAtStart() {
  if (recordMark_) scale_->ShowRecord();
}

}  // namespace vtl
