#include "ui/MainFormSrc.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPainter>

#include <algorithm>
#include <utility>

#include "platform/language.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "record/replay.h"
#include "settings/settings.h"
#include "ui/BoardView.h"
#include "ui/FormRecordSrc.h"
#include "ui/Preferences.h"
#include "ui/ReviewCommand.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

QColor ToQColor(Color c) {
  return QColor::fromRgb(c);
}

QColor StateColor(CellState state) {
  return ToQColor(state == CellState::Black ? clBlack : clWhite);
}

}  // namespace

TMainForm::TMainForm(MoveList& moves, Random& random, QWidget* parent,
                     Session::WorkerFactory worker)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      turn_(std::make_unique<ComputerTurn>()),
      stage_(MakeStage()),
      session_(*stage_, moves, random, *turn_, std::move(worker)),
      game_(session_.game()),
      moves_(moves),
      random_(random) {
  connect(turn_.get(), &ComputerTurn::hintChanged, this, [this] { RefreshMarks(); });
  connect(turn_.get(), &ComputerTurn::valuesChanged, this, [this] {
    RefreshMarks();
    UpdateBestLine();
  });
  setWindowTitle(QStringLiteral("Vantoli"));
  setFont(FormFont());
  BuildLayout();
  BuildCommands();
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

void TMainForm::FormCreate() {
  game_.Initializing = true;
  const int cw = O_Board_Paint->width() / 8;
  const int ch = O_Board_Paint->height() / 8;
  game_.ChangeTurn();
  for (int x = 0; x < kBoardSize; ++x)
    for (int y = 0; y < kBoardSize; ++y) {
      auto* disc = new TShape(O_Board, TShape::Kind::Ellipse);
      disc->hide();
      disc->setGeometry(cw / 10 + O_Board_Paint->x() + cw * x,
                        ch / 10 + O_Board_Paint->y() + ch * y, cw * 8 / 10, ch * 8 / 10);
      disc->setBrushColor(Qt::white);
      Discs[static_cast<std::size_t>(CellIndex(x, y))] = disc;
      game_.Board[static_cast<std::size_t>(CellIndex(x, y))] = CellState::White;
    }
  // Made after the discs, so that it lies above them.
  O_Board_Marks = new BoardMarks(*this, O_Board);
  O_Board_Marks->setObjectName(QStringLiteral("O_Board_Marks"));
  O_Board_Marks->setGeometry(O_Board_Paint->geometry());
  // Before any box can show: the settings file's error is shown in the chosen language.
  LoadOptions();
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
  Guarded([this] { KeepUnfinishedGame(); });
  for (TShape*& disc : Discs) {
    delete disc;
    disc = nullptr;
  }
  SaveMainFormSettings(pos().x(), pos().y(), recordMark_, game_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  stage_->Finish();
  game_.CancelThinking();
  DropHint();
  event->accept();
  emit closed();
}

void TMainForm::O_Board_PaintPaint(QPainter& canvas, int width, int height) {
  const int cw = width / 8, ch = height / 8;
  canvas.setPen(QPen(Qt::black, 1));
  canvas.setBrush(ToQColor(clGreen));
  canvas.drawRect(0, 0, width - 1, height - 1);
  for (int i = 0; i <= 8; ++i) {
    // Each line leaves out its end point; the outline covers that pixel.
    canvas.drawLine(cw * i, 0, cw * i, height - 2);
    canvas.drawLine(0, ch * i, width - 2, ch * i);
  }
}

void TMainForm::O_Board_PaintMouseMove(int X, int Y) {
  const QRect board = DesignGeometry(O_Board_Paint);
  const int cw = board.width() / 8, ch = board.height() / 8;
  game_.CellX = X / cw;
  game_.CellY = Y / ch;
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

TMainForm::PlayerSide TMainForm::BlackSide() {
  return {Side::Black,
          B_Player1,
          B_Computer,
          {B_Level1, B_Level2, B_Level3, B_Level4, B_Level5},
          B_P_Label,
          QStringLiteral("Player1"),
          game_.BlackIsComputer,
          game_.BlackLevel};
}

TMainForm::PlayerSide TMainForm::WhiteSide() {
  return {Side::White,
          W_Player2,
          W_Computer,
          {W_Level1, W_Level2, W_Level3, W_Level4, W_Level5},
          W_P_Label,
          QStringLiteral("Player2"),
          game_.WhiteIsComputer,
          game_.WhiteLevel};
}

// The level items keep their marks, and the level its value, for the next computer choice.
void TMainForm::SetPerson(const PlayerSide& side) {
  DropHint();
  side.isComputer = false;
  side.player->setChecked(true);
  side.computer->menuAction()->setChecked(false);
  SetLabel(side.label, side.personLabel);
  // The side's own awaited move is asked again, the other side's thinking goes on.
  session_.PlayersChanged(side.colour);
  RefreshMarks();
}

void TMainForm::SetComputer(const PlayerSide& side, int level) {
  DropHint();
  side.isComputer = true;
  side.player->setChecked(false);
  side.computer->menuAction()->setChecked(true);
  for (int i = 0; i < kMaxLevel; ++i)
    side.levels[static_cast<std::size_t>(i)]->setChecked(level == i + 1);
  SetLabel(side.label, QStringLiteral("Comp(%1)").arg(level));
  side.level = level;
  session_.PlayersChanged(side.colour);
  RefreshMarks();
}

// 1 to 5 is that computer level; anything else a person.
void TMainForm::ApplyPlayers(int black, int white) {
  for (auto [value, side] : {std::pair{black, BlackSide()}, {white, WhiteSide()}}) {
    if (value >= 1 && value <= kMaxLevel)
      SetComputer(side, value);
    else
      SetPerson(side);
  }
}

void TMainForm::SetRecordMark(bool on) {
  recordMark_ = on;
  MenuShowRec->setChecked(on);
}

void TMainForm::ShowRecordExecute() {
  // The item has toggled its own mark already; the logical mark decides.
  if (recordMark_ && formRecord_ && formRecord_->OnScreen()) {
    formRecord_->hide();
    SetRecordMark(false);
  } else {
    ShowRecordWindow();
    SetRecordMark(true);
  }
}

void TMainForm::SetFormRecord(TFormRecord* formRecord) {
  formRecord_ = formRecord;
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
      FollowOpening();
    });
  });
  FollowNewestMove();
  ShareGameShortcuts();
  Guarded([this] { ResumeUnfinishedGame(); });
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

void TMainForm::DropHint() {
  session_.DropHint();
}

bool TMainForm::HintSearching() const {
  return session_.HintSearching();
}

void TMainForm::MoveCursor(int dx, int dy) {
  O_Board_Paint->setFocus(Qt::ShortcutFocusReason);
  if (cursorShown_) {
    cursor_.x = std::clamp(cursor_.x + dx, 0, kBoardSize - 1);
    cursor_.y = std::clamp(cursor_.y + dy, 0, kBoardSize - 1);
  }
  cursorShown_ = true;
  RefreshMarks();
}

void TMainForm::PlaceAtCursor() {
  if (!cursorShown_) return;
  game_.CellX = cursor_.x;
  game_.CellY = cursor_.y;
  O_Board_PaintClick();
}

MarkState TMainForm::Marks() {
  return ComputeMarks(game_, prefs_, {session_.Hint(), session_.HintTicket()},
                      cursorShown_ ? cursor_ : kNoMove, session_.Values());
}

void TMainForm::RefreshMarks() {
  if (!O_Board_Marks) return;
  // Marks belong to the position reached, which the board shows once nothing moves.
  const bool any = !stage_->Moving() &&
                   (prefs_.legalMoves || prefs_.lastMove || session_.Hint() != kNoMove ||
                    cursorShown_ || (prefs_.moveValues && !session_.Values().values.empty()));
  O_Board_Marks->setVisible(any);
  if (any) O_Board_Marks->update();
}

void TMainForm::SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void TMainForm::ShowDisc(int x, int y, CellState state) {
  TShape* disc = Discs[static_cast<std::size_t>(CellIndex(x, y))];
  disc->setBrushColor(StateColor(state));
  disc->show();
  RefreshMarks();
}

void TMainForm::ColorDisc(int x, int y, CellState state) {
  if (state != CellState::Black && state != CellState::White) return;
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->setBrushColor(StateColor(state));
}

void TMainForm::HideDisc(int x, int y) {
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->hide();
  RefreshMarks();
}

void TMainForm::SetTurnIndicator(Side side) {
  Chip_Turn->setBrushColor(ToQColor(side == Side::Black ? clBlack : clWhite));
  RefreshMarks();
  FollowOpening();
}

void TMainForm::SetCounters(int black, int white, int empty) {
  SetLabel(Count_BL, QString::number(black));
  SetLabel(Count_WH, QString::number(white));
  SetLabel(Count_NO, QString::number(empty));
  FollowOpening();
}

void TMainForm::SetFrameBrush(Color colour) {
  frameBrush_ = colour;
}

void TMainForm::ShowMessage(const std::string& text) {
  // A pass or the result belongs to the board, whichever window has the focus.
  vtl::ShowMessage(QString::fromStdString(text), this);
}

void TMainForm::ShowRecordAtStart() {
  if (recordMark_) ShowRecordWindow();
}

}  // namespace vtl
