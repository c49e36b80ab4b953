#include "ui/MainFormSrc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <functional>

#include "ai/ai.h"
#include "ai/notation.h"
#include "platform/platform.h"
#include "record/replay.h"
#include "settings/settings.h"
#include "ui/FormRecordSrc.h"
#include "ui/Preferences.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

QColor ToQColor(Color c) {
  return QColor::fromRgb(c);
}

QColor StateColor(CellState state) {
  return ToQColor(state == CellState::Black ? clBlack : clWhite);
}

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  int fontHeight) {
  auto* label = new QLabel(text, parent);
  label->setFont(FormFont(fontHeight, true));
  label->setGeometry(left, top, width, height);
  return label;
}

TShape* MakeShape(QWidget* parent, TShape::Kind kind, Color brush, int left, int top, int size) {
  auto* shape = new TShape(parent, kind);
  shape->setBrushColor(ToQColor(brush));
  shape->setGeometry(left, top, size, size);
  return shape;
}

// An action of the list: a command with its category, caption and handler.
QAction* MakeAction(QObject* owner, const char* name, const char* category, const QString& caption,
                    std::function<void()> handler) {
  auto* action = new QAction(caption, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setProperty("Category", QString::fromLatin1(category));
  QObject::connect(action, &QAction::triggered, owner,
                   [handler = std::move(handler)] { Guarded(handler); });
  return action;
}

// A menu item bound to an action, with a caption of its own when given.
QAction* MakeItem(QMenu* menu, const char* name, QAction* action, const QString& caption = {},
                  bool checkable = false, bool checked = false, int tag = 0) {
  auto* item = menu->addAction(caption.isEmpty() ? action->text() : caption);
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(checkable);
  item->setChecked(checked);
  item->setProperty("Tag", tag);
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  return item;
}

}  // namespace

BoardView::BoardView(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setMouseTracking(true);
}

void BoardView::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  form_.O_Board_PaintPaint(canvas, width(), height());
}

void BoardView::mouseMoveEvent(QMouseEvent* event) {
  // At a fractional device pixel ratio the pointer lies between pixels: take the integer part,
  // as rounding would move x = 31.5 into the next cell.
  const QPointF at = event->position();
  Guarded(
      [&] { form_.O_Board_PaintMouseMove(static_cast<int>(at.x()), static_cast<int>(at.y())); });
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) Guarded([this] { form_.O_Board_PaintClick(); });
}

TMainForm::TMainForm(MoveList& moves, Random& random, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      game_(*this, moves, random),
      moves_(moves),
      random_(random) {
  game_.SetRequester(this);
  setWindowTitle(QStringLiteral("Vantoli"));
  setFont(FormFont());
  BuildLayout();
  BuildCommands();
  BuildOptionMenu();
  RetranslateUi();
  Guarded([this] { FormCreate(); });
}

TMainForm::~TMainForm() {
  game_.CancelThinking();
  StopWorker();
  Guarded([this] { FormDestroy(); });
}

void TMainForm::BuildLayout() {
  auto* client = new QWidget(this);
  client->setFixedSize(376, 291);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a single border, not resizable

  Chip_Turn = MakeShape(client, TShape::Kind::Circle, clBlack, 336, 48, 25);
  Label1 = MakeLabel(client, {}, 288, 50, 41, 19, 19);
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Shape1 = MakeShape(client, TShape::Kind::Circle, clBlack, 296, 114, 17);
  Shape2 = MakeShape(client, TShape::Kind::Circle, clWhite, 296, 160, 17);
  Shape3 = MakeShape(client, TShape::Kind::Rectangle, clGreen, 296, 224, 17);
  Count_BL = MakeLabel(client, QStringLiteral("2"), 320, 112, 12, 19, 19);
  Count_WH = MakeLabel(client, QStringLiteral("2"), 320, 160, 12, 19, 19);
  Count_NO = MakeLabel(client, QStringLiteral("60"), 320, 222, 23, 19, 19);
  B_P_Label = MakeLabel(client, QStringLiteral("Player1"), 296, 96, 59, 16, 16);
  W_P_Label = MakeLabel(client, QStringLiteral("Comp(1)"), 296, 144, 65, 16, 16);
  Label4 = MakeLabel(client, {}, 296, 200, 31, 16, 16);
  for (QLabel* label : {Count_BL, Count_WH, Count_NO, B_P_Label, W_P_Label, Label4})
    label->adjustSize();

  O_Board = new QFrame(client);
  O_Board->setObjectName(QStringLiteral("O_Board"));
  O_Board->setGeometry(8, 8, 273, 273);
  O_Board->setFrameStyle(QFrame::Panel | QFrame::Raised);
  O_Board->setLineWidth(1);
  O_Board_Paint = new BoardView(*this, O_Board);
  O_Board_Paint->setObjectName(QStringLiteral("O_Board_Paint"));
  O_Board_Paint->setGeometry(9, 9, 257, 257);

  GameStart = new QPushButton(client);
  GameStart->setGeometry(288, 8, 73, 25);
  End_Button = new QPushButton(client);
  End_Button->setGeometry(288, 256, 73, 25);
  setTabOrder(GameStart, End_Button);
  GameStart->setFocus();
}

void TMainForm::BuildCommands() {
  Game_Start = MakeAction(this, "Game_Start", "Game", QStringLiteral("Start(&S)"),
                          [this] { Game_StartExecute(); });
  Game_end = MakeAction(this, "Game_end", "Game", QStringLiteral("End(&X)"),
                        [this] { Game_endExecute(); });
  SetBlackPlayer = MakeAction(this, "SetBlackPlayer", "Black Player", QStringLiteral("B_Player"),
                              [this] { SetBlackPlayerExecute(); });
  SetWhitePlayer = MakeAction(this, "SetWhitePlayer", "White Player", QStringLiteral("W_Player"),
                              [this] { SetWhitePlayerExecute(); });
  SetBlackCOM1 = MakeAction(this, "SetBlackCOM1", "Black Player", QStringLiteral("B_Level1"),
                            [this] { SetBlackCOM1Execute(); });
  SetWhiteCOM1 = MakeAction(this, "SetWhiteCOM1", "White Player", QStringLiteral("W_Level1 "),
                            [this] { SetWhiteCOM1Execute(); });
  SetBlackCOM2 = MakeAction(this, "SetBlackCOM2", "Black Player", QStringLiteral("B_Level2"),
                            [this] { SetBlackCOM2Execute(); });
  SetWhiteCOM2 = MakeAction(this, "SetWhiteCOM2", "White Player", QStringLiteral("W_Level2"),
                            [this] { SetWhiteCOM2Execute(); });
  SetBlackCOM3 = MakeAction(this, "SetBlackCOM3", "Black Player", QStringLiteral("B_Level3"),
                            [this] { SetBlackCOM3Execute(); });
  SetWhiteCOM3 = MakeAction(this, "SetWhiteCOM3", "White Player", QStringLiteral("W_Level3"),
                            [this] { SetWhiteCOM3Execute(); });
  SetBlackCOM4 = MakeAction(this, "SetBlackCOM4", "Black Player", QStringLiteral("B_Level4"),
                            [this] { SetBlackCOM4Execute(); });
  SetWhiteCOM4 = MakeAction(this, "SetWhiteCOM4", "White Player", QStringLiteral("W_Level4"),
                            [this] { SetWhiteCOM4Execute(); });
  SetBlackCOM5 = MakeAction(this, "SetBlackCOM5", "Black Player", QStringLiteral("B_Level5"),
                            [this] { SetBlackCOM5Execute(); });
  SetWhiteCOM5 = MakeAction(this, "SetWhiteCOM5", "White Player", QStringLiteral("W_Level5"),
                            [this] { SetWhiteCOM5Execute(); });
  ShowRecord = MakeAction(this, "ShowRecord", "Record", QStringLiteral("ShowRecord(&R)"),
                          [this] { ShowRecordExecute(); });
  RePlayRecord = MakeAction(this, "RePlayRecord", "Record", QStringLiteral("RePlay(&P)"),
                            [this] { RePlayRecordExecute(); });

  QMenuBar* bar = menuBar();
  GameG1 = bar->addMenu(QStringLiteral("Game(&G)"));
  StartS1 = MakeItem(GameG1, "StartS1", Game_Start);
  EndX1 = MakeItem(GameG1, "EndX1", Game_end);

  BlackPlayerB1 = bar->addMenu(QStringLiteral("Black Player(&B)"));
  B_Player1 = MakeItem(BlackPlayerB1, "B_Player1", SetBlackPlayer, QStringLiteral("Player(&P)"),
                       true, true);
  B_Computer = BlackPlayerB1->addMenu(QStringLiteral("Computer(&C)"));
  B_Computer->menuAction()->setCheckable(true);
  B_Level1 = MakeItem(B_Computer, "B_Level1", SetBlackCOM1, QStringLiteral("Level 1(&1)"), true);
  B_Level2 =
      MakeItem(B_Computer, "B_Level2", SetBlackCOM2, QStringLiteral("Level 2(&2)"), true, false, 2);
  B_Level3 =
      MakeItem(B_Computer, "B_Level3", SetBlackCOM3, QStringLiteral("Level 3(&3)"), true, false, 3);
  B_Level4 =
      MakeItem(B_Computer, "B_Level4", SetBlackCOM4, QStringLiteral("Level 4(&4)"), true, false, 4);
  B_Level5 =
      MakeItem(B_Computer, "B_Level5", SetBlackCOM5, QStringLiteral("Level 5(&5)"), true, false, 5);

  WhitePlayerW1 = bar->addMenu(QStringLiteral("White Player(&W)"));
  W_Player2 =
      MakeItem(WhitePlayerW1, "W_Player2", SetWhitePlayer, QStringLiteral("Player(&P)"), true);
  W_Computer = WhitePlayerW1->addMenu(QStringLiteral("Computer(&C)"));
  W_Computer->menuAction()->setCheckable(true);
  W_Computer->menuAction()->setChecked(true);
  W_Level1 =
      MakeItem(W_Computer, "W_Level1", SetWhiteCOM1, QStringLiteral("Level 1(&1) "), true, true);
  W_Level2 =
      MakeItem(W_Computer, "W_Level2", SetWhiteCOM2, QStringLiteral("Level 2(&2)"), true, false, 2);
  W_Level3 =
      MakeItem(W_Computer, "W_Level3", SetWhiteCOM3, QStringLiteral("Level 3(&3)"), true, false, 3);
  W_Level4 =
      MakeItem(W_Computer, "W_Level4", SetWhiteCOM4, QStringLiteral("Level 4(&4)"), true, false, 4);
  W_Level5 =
      MakeItem(W_Computer, "W_Level5", SetWhiteCOM5, QStringLiteral("Level 5(&5)"), true, false, 5);

  MenuRecord = bar->addMenu(QStringLiteral("Record(&R)"));
  MenuShowRec = MakeItem(MenuRecord, "MenuShowRec", ShowRecord, QStringLiteral("Show(&S)"), true);
  MenuRePlayRec = MenuRecord->addAction(QStringLiteral("RePlay(&P)"));
  MenuRePlayRec->setObjectName(QStringLiteral("MenuRePlayRec"));
  connect(MenuRePlayRec, &QAction::triggered, this,
          [this] { Guarded([this] { RePlayRecordExecute(); }); });

  // Drop-down menus are windows of their own and would not inherit the window's font.
  for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(font());

  GameStart->setText(Game_Start->text());
  End_Button->setText(Game_end->text());
  connect(GameStart, &QPushButton::clicked, Game_Start, [this] { Game_Start->trigger(); });
  connect(End_Button, &QPushButton::clicked, Game_end, [this] { Game_end->trigger(); });
}

void TMainForm::BuildOptionMenu() {
  MenuOption = menuBar()->addMenu(QStringLiteral("Option(&O)"));
  MenuOption->setFont(font());
  AddEnglishItem(MenuOption);
}

// The choice is kept with the other options; the translator is installed only when it is on.
void TMainForm::AddEnglishItem(QMenu* menu) {
  MenuEnglish = menu->addAction(QStringLiteral("English(&E)"));
  MenuEnglish->setObjectName(QStringLiteral("MenuEnglish"));
  MenuEnglish->setCheckable(true);
  MenuEnglish->setChecked(LoadPreferences().english && SetEnglish(true));
  // The item's own toggled mark is the choice.
  connect(MenuEnglish, &QAction::triggered, this,
          [this](bool on) { Guarded([this, on] { SetEnglishOption(on); }); });
}

void TMainForm::SetEnglishOption(bool on) {
  if (!SetEnglish(on)) {
    MenuEnglish->setChecked(false);
    return;
  }
  Preferences preferences = LoadPreferences();
  preferences.english = on;
  SavePreferences(preferences);
}

void TMainForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QMainWindow::changeEvent(event);
}

void TMainForm::RetranslateUi() {
  Label1->setText(tr("順番"));
  // An English word may be wider than the box: it grows to both sides around the same centre,
  // into the space between the board and the turn disc.
  const int natural = Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2;
  const int width = English() ? std::max(41, natural) : 41;
  Label1->setGeometry(288 + 20 - width / 2, 50, width, 19);
  SetLabel(Label4, tr("残り"));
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
  for (TShape*& disc : Discs) {
    delete disc;
    disc = nullptr;
  }
  SaveMainFormSettings(pos().x(), pos().y(), recordMark_, game_);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  game_.CancelThinking();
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
  const int cw = O_Board_Paint->width() / 8, ch = O_Board_Paint->height() / 8;
  game_.CellX = X / cw;
  game_.CellY = Y / ch;
}

void TMainForm::O_Board_PaintClick() {
  if (OnBoard(game_.CellX, game_.CellY)) game_.HumanMove();
}

void TMainForm::Game_StartExecute() {
  game_.StartGame();
}

void TMainForm::Game_endExecute() {
  close();
}

TMainForm::PlayerSide TMainForm::BlackSide() {
  return {B_Player1,
          B_Computer,
          {B_Level1, B_Level2, B_Level3, B_Level4, B_Level5},
          B_P_Label,
          QStringLiteral("Player1"),
          game_.BlackIsComputer,
          game_.BlackLevel};
}

TMainForm::PlayerSide TMainForm::WhiteSide() {
  return {W_Player2,
          W_Computer,
          {W_Level1, W_Level2, W_Level3, W_Level4, W_Level5},
          W_P_Label,
          QStringLiteral("Player2"),
          game_.WhiteIsComputer,
          game_.WhiteLevel};
}

// The level items keep their marks, and the level its value, for the next computer choice.
void TMainForm::SetPerson(const PlayerSide& side) {
  game_.CancelThinking();  // a change of players stops the computer's thinking
  side.isComputer = false;
  side.player->setChecked(true);
  side.computer->menuAction()->setChecked(false);
  SetLabel(side.label, side.personLabel);
}

void TMainForm::SetComputer(const PlayerSide& side, int level) {
  game_.CancelThinking();
  side.isComputer = true;
  side.player->setChecked(false);
  side.computer->menuAction()->setChecked(true);
  for (int i = 0; i < kMaxLevel; ++i)
    side.levels[static_cast<std::size_t>(i)]->setChecked(level == i + 1);
  SetLabel(side.label, QStringLiteral("Comp(%1)").arg(level));
  side.level = level;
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
    if (formRecord_) formRecord_->ShowRecord();
    SetRecordMark(true);
  }
}

void TMainForm::SetFormRecord(TFormRecord* formRecord) {
  formRecord_ = formRecord;
  // A pasted transcript is played out on the board as a replay of its last row.
  if (formRecord_)
    connect(formRecord_, &TFormRecord::replayRequested, this,
            [this] { Guarded([this] { RePlayRecordExecute(); }); });
}

void TMainForm::RePlayRecordExecute() {
  vtl::RePlayRecord(game_, moves_);
}

void TMainForm::SetLabel(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

void TMainForm::ShowDisc(int x, int y, CellState state) {
  TShape* disc = Discs[static_cast<std::size_t>(CellIndex(x, y))];
  disc->setBrushColor(StateColor(state));
  disc->show();
}

void TMainForm::ColorDisc(int x, int y, CellState state) {
  if (state != CellState::Black && state != CellState::White) return;
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->setBrushColor(StateColor(state));
}

void TMainForm::HideDisc(int x, int y) {
  Discs[static_cast<std::size_t>(CellIndex(x, y))]->hide();
}

void TMainForm::SetTurnIndicator(Side side) {
  Chip_Turn->setBrushColor(ToQColor(side == Side::Black ? clBlack : clWhite));
}

void TMainForm::SetCounters(int black, int white, int empty) {
  SetLabel(Count_BL, QString::number(black));
  SetLabel(Count_WH, QString::number(white));
  SetLabel(Count_NO, QString::number(empty));
}

void TMainForm::SetFrameBrush(Color colour) {
  frameBrush_ = colour;
}

void TMainForm::ShowMessage(const std::string& text) {
  vtl::ShowMessage(QString::fromStdString(text));
}

void TMainForm::ShowRecordAtStart() {
  if (recordMark_ && formRecord_) formRecord_->ShowRecord();
}

std::optional<Move> TMainForm::RequestMove(Side side, int level) {
  StopWorker();
  if (!searcher_) searcher_ = std::make_unique<ai::Searcher>();
  stop_ = false;
  const unsigned generation = ++generation_;
  ai::Limits limits = ai::LevelLimits(level);
  limits.stop = &stop_;
  if (!busyCursor_) QApplication::setOverrideCursor(Qt::BusyCursor);
  busyCursor_ = true;
  worker_ = std::thread([this, position = ai::PositionOfBoard(game_.Board, side), limits,
                         generation] {
    const int square = searcher_->Search(position, limits).move;
    QMetaObject::invokeMethod(
        this, [this, generation, square] { SearchDone(generation, square); }, Qt::QueuedConnection);
  });
  return std::nullopt;
}

void TMainForm::CancelRequest() {
  ++generation_;
  StopWorker();
}

void TMainForm::StopWorker() {
  stop_ = true;
  if (worker_.joinable()) worker_.join();
  if (busyCursor_) QApplication::restoreOverrideCursor();
  busyCursor_ = false;
}

void TMainForm::SearchDone(unsigned generation, int square) {
  if (generation != generation_) return;  // asked for before a Start, replay or change
  StopWorker();
  const Move m =
      square == ai::kPass ? kNoMove : Move{ai::CellXOfSquare(square), ai::CellYOfSquare(square)};
  Guarded([&] { game_.ResumeWith(m); });
}

}  // namespace vtl
