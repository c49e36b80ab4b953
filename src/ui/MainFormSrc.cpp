#include "ui/MainFormSrc.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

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

void BoardView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      Guarded([this] { form_.PlaceAtCursor(); });
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

BoardMarks::BoardMarks(TMainForm& form, QWidget* parent) : QWidget(parent), form_(form) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void BoardMarks::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  form_.PaintMarks(canvas);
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
  hintTimer_ = new QTimer(this);
  hintTimer_->setSingleShot(true);
  connect(hintTimer_, &QTimer::timeout, this, [this] {
    hint_ = kNoMove;
    RefreshMarks();
  });
  setWindowTitle(QStringLiteral("Vantoli"));
  setFont(FormFont());
  BuildLayout();
  BuildCommands();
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
  Game_Undo = MakeAction(this, "Game_Undo", "Game", tr("Undo(&U)"), [this] { Game_UndoExecute(); });
  Game_Redo = MakeAction(this, "Game_Redo", "Game", tr("Redo(&R)"), [this] { Game_RedoExecute(); });
  Game_Hint = MakeAction(this, "Game_Hint", "Game", tr("Hint(&H)"), [this] { Game_HintExecute(); });

  QMenuBar* bar = menuBar();
  GameG1 = bar->addMenu(QStringLiteral("Game(&G)"));
  StartS1 = MakeItem(GameG1, "StartS1", Game_Start);
  EndX1 = MakeItem(GameG1, "EndX1", Game_end);
  GameG1->addSeparator();
  UndoU1 = MakeItem(GameG1, "UndoU1", Game_Undo);
  UndoU1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoR1 = MakeItem(GameG1, "RedoR1", Game_Redo);
  RedoR1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  HintH1 = MakeItem(GameG1, "HintH1", Game_Hint);
  HintH1->setShortcut(QKeySequence(Qt::Key_H));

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
  BuildOptionMenu();
  BuildKeyboardPlay();

  // Drop-down menus are windows of their own and would not inherit the window's font.
  for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(font());

  GameStart->setText(Game_Start->text());
  End_Button->setText(Game_end->text());
  connect(GameStart, &QPushButton::clicked, Game_Start, [this] { Game_Start->trigger(); });
  connect(End_Button, &QPushButton::clicked, Game_end, [this] { Game_end->trigger(); });
}

void TMainForm::BuildOptionMenu() {
  MenuOption = menuBar()->addMenu(tr("Option(&O)"));
  MenuOption->setObjectName(QStringLiteral("MenuOption"));
  const struct {
    QAction*& item;
    const char* name;
    QString caption;
    bool Preferences::*field;
  } items[] = {
      {OptionLegalMoves, "OptionLegalMoves", tr("Show legal moves(&L)"), &Preferences::legalMoves},
      {OptionLastMove, "OptionLastMove", tr("Show last move(&M)"), &Preferences::lastMove},
      {OptionPause, "OptionPause", tr("Pause before the computer's move(&P)"), &Preferences::pause},
  };
  for (const auto& i : items) {
    i.item = MenuOption->addAction(i.caption);
    i.item->setObjectName(QString::fromLatin1(i.name));
    i.item->setCheckable(true);
    // triggered carries the new mark and, unlike toggled, comes from the user alone.
    connect(i.item, &QAction::triggered, this,
            [this, field = i.field](bool on) { Guarded([&] { SetOption(field, on); }); });
  }
  AddEnglishItem(MenuOption);
}

// The choice is kept with the other options; the translator is installed only when it is on.
void TMainForm::AddEnglishItem(QMenu* menu) {
  MenuEnglish = menu->addAction(QStringLiteral("English(&E)"));
  MenuEnglish->setObjectName(QStringLiteral("MenuEnglish"));
  MenuEnglish->setCheckable(true);
  // The item's own toggled mark is the choice.
  connect(MenuEnglish, &QAction::triggered, this,
          [this](bool on) { Guarded([this, on] { SetEnglishOption(on); }); });
}

void TMainForm::SetEnglishOption(bool on) {
  if (!SetEnglish(on)) {
    MenuEnglish->setChecked(false);
    return;
  }
  prefs_.english = on;
  SavePreferences(prefs_);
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

// The arrows act while the focus is in the client area, so that a menu bar in keyboard mode keeps
// them; they bring the focus to the board, where Enter and Space place.
void TMainForm::BuildKeyboardPlay() {
  QWidget* client = centralWidget();
  const struct {
    Qt::Key key;
    int dx, dy;
  } arrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  for (const auto& a : arrows) {
    auto* action = new QAction(client);
    action->setShortcut(QKeySequence(a.key));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(action, &QAction::triggered, this,
            [this, dx = a.dx, dy = a.dy] { Guarded([&] { MoveCursor(dx, dy); }); });
    client->addAction(action);
  }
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
  prefs_ = LoadPreferences();
  OptionLegalMoves->setChecked(prefs_.legalMoves);
  OptionLastMove->setChecked(prefs_.lastMove);
  OptionPause->setChecked(prefs_.pause);
  // Before any box can show: the settings file's error is shown in the chosen language.
  MenuEnglish->setChecked(prefs_.english && SetEnglish(true));
  RefreshMarks();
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
  const int cw = O_Board_Paint->width() / 8, ch = O_Board_Paint->height() / 8;
  game_.CellX = X / cw;
  game_.CellY = Y / ch;
}

void TMainForm::O_Board_PaintClick() {
  if (!OnBoard(game_.CellX, game_.CellY)) return;
  DropHint();
  game_.HumanMove();
}

void TMainForm::Game_StartExecute() {
  DropHint();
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
  DropHint();
  side.isComputer = false;
  side.player->setChecked(true);
  side.computer->menuAction()->setChecked(false);
  SetLabel(side.label, side.personLabel);
  RefreshMarks();
}

void TMainForm::SetComputer(const PlayerSide& side, int level) {
  game_.CancelThinking();
  DropHint();
  side.isComputer = true;
  side.player->setChecked(false);
  side.computer->menuAction()->setChecked(true);
  for (int i = 0; i < kMaxLevel; ++i)
    side.levels[static_cast<std::size_t>(i)]->setChecked(level == i + 1);
  SetLabel(side.label, QStringLiteral("Comp(%1)").arg(level));
  side.level = level;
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
    if (formRecord_) formRecord_->ShowRecord();
    SetRecordMark(true);
  }
}

void TMainForm::SetFormRecord(TFormRecord* formRecord) {
  formRecord_ = formRecord;
  // A pasted transcript is played out on the board as a replay of its last row.
  if (!formRecord_) return;
  connect(formRecord_, &TFormRecord::replayRequested, this,
          [this] { Guarded([this] { RePlayRecordExecute(); }); });
  // The computer's move would land on rows of another game: the old game stops here.
  connect(formRecord_, &TFormRecord::listReplaced, this, [this] {
    Guarded([this] {
      game_.CancelThinking();
      RefreshMarks();
    });
  });
}

void TMainForm::RePlayRecordExecute() {
  DropHint();
  vtl::RePlayRecord(game_, moves_);
}

void TMainForm::Game_UndoExecute() {
  DropHint();
  history_.Undo(game_, moves_);
  RefreshMarks();
}

void TMainForm::Game_RedoExecute() {
  DropHint();
  history_.Redo(game_, moves_);
  RefreshMarks();
}

void TMainForm::Game_HintExecute() {
  if (game_.Thinking() || hintSearching_ || game_.IsComputer(game_.Turn)) return;
  if (!game_.CanPlace(game_.Turn)) return;  // over, or no game yet
  DropHint();
  hintBoard_ = game_.Board;
  Search(ai::PositionOfBoard(game_.Board, game_.Turn), kMaxLevel, &TMainForm::HintDone);
  hintSearching_ = true;
}

void TMainForm::HintDone(unsigned generation, int square) {
  if (generation != generation_) return;
  StopWorker();
  hintSearching_ = false;
  if (square == ai::kPass || game_.Board != hintBoard_ || game_.Thinking()) return;
  hint_ = {ai::CellXOfSquare(square), ai::CellYOfSquare(square)};
  hintTimer_->start(kHintMs);
  RefreshMarks();
}

// Only a hint's own search is stopped: a computer's search is never one.
void TMainForm::DropHint() {
  if (hintSearching_) {
    hintSearching_ = false;
    ++generation_;
    StopWorker();
  }
  if (hint_ != kNoMove) {
    hint_ = kNoMove;
    hintTimer_->stop();
    RefreshMarks();
  }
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

void TMainForm::SetOption(bool Preferences::*field, bool on) {
  prefs_.*field = on;
  SavePreferences(prefs_);
  RefreshMarks();
}

MarkState TMainForm::Marks() {
  MarkState m;
  if (prefs_.legalMoves && !game_.Thinking() && !game_.IsComputer(game_.Turn)) {
    m.legalSide = game_.Turn;
    for (int x = 0; x < kBoardSize; ++x)
      for (int y = 0; y < kBoardSize; ++y)
        if (game_.CheckMove(x, y, game_.Turn, false) > 0) m.legal.push_back({x, y});
  }
  const Move last = game_.LastMove;
  if (prefs_.lastMove && OnBoard(last.x, last.y) &&
      game_.Board[CellIndex(last.x, last.y)] != CellState::Empty)
    m.last = last;
  if (hint_ != kNoMove && game_.Board == hintBoard_) m.hint = hint_;
  if (cursorShown_) m.cursor = cursor_;
  return m;
}

void TMainForm::PaintMarks(QPainter& canvas) {
  const MarkState m = Marks();
  const int cw = O_Board_Marks->width() / 8, ch = O_Board_Marks->height() / 8;
  const auto centre = [&](Move c) { return QPointF(cw * c.x + cw / 2.0, ch * c.y + ch / 2.0); };
  canvas.setRenderHint(QPainter::Antialiasing);
  // A small disc of the mover's colour, half see-through, in each cell it may take.
  QColor legal = m.legalSide == Side::Black ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 150);
  canvas.setPen(Qt::NoPen);
  canvas.setBrush(legal);
  for (const Move c : m.legal) canvas.drawEllipse(centre(c), cw / 7.0, ch / 7.0);
  if (m.last != kNoMove) {
    canvas.setBrush(QColor(220, 30, 30));
    canvas.drawEllipse(centre(m.last), cw / 9.0, ch / 9.0);
  }
  canvas.setBrush(Qt::NoBrush);
  if (m.hint != kNoMove) {
    canvas.setPen(QPen(QColor(255, 200, 0), 3));
    canvas.drawEllipse(centre(m.hint), cw * 0.38, ch * 0.38);
  }
  if (m.cursor != kNoMove) {
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(QPen(QColor(255, 60, 60), 2));
    canvas.drawRect(cw * m.cursor.x + 2, ch * m.cursor.y + 2, cw - 3, ch - 3);
  }
}

void TMainForm::RefreshMarks() {
  if (!O_Board_Marks) return;
  const bool any = prefs_.legalMoves || prefs_.lastMove || hint_ != kNoMove || cursorShown_;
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
  asked_.start();
  if (level >= kStrongLevel) {
    Search(ai::PositionOfBoard(game_.Board, side), level, &TMainForm::SearchDone);
    return std::nullopt;
  }
  // A pause alone: the move is drawn when it is played, as it would have been at once.
  StopWorker();
  hintSearching_ = false;
  const unsigned generation = ++generation_;
  QTimer::singleShot(kPauseMs, this, [this, generation] {
    if (generation == generation_)
      Guarded([this] { game_.ResumeWith(game_.ChooseMove(game_.Turn)); });
  });
  return std::nullopt;
}

void TMainForm::Search(const ai::Position& position, int level,
                       void (TMainForm::*done)(unsigned, int)) {
  StopWorker();
  hintSearching_ = false;  // a search in its place drops the hint
  if (!searcher_) searcher_ = std::make_unique<ai::Searcher>();
  stop_ = false;
  const unsigned generation = ++generation_;
  ai::Limits limits = ai::LevelLimits(level);
  limits.stop = &stop_;
  if (!busyCursor_) QApplication::setOverrideCursor(Qt::BusyCursor);
  busyCursor_ = true;
  worker_ = std::thread([this, position, limits, generation, done] {
    const int square = searcher_->Search(position, limits).move;
    QMetaObject::invokeMethod(
        this, [this, generation, square, done] { (this->*done)(generation, square); },
        Qt::QueuedConnection);
  });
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
  const qint64 wait = prefs_.pause ? kPauseMs - asked_.elapsed() : 0;
  if (wait > 0)
    QTimer::singleShot(static_cast<int>(wait), this,
                       [this, generation, m] { Deliver(generation, m); });
  else
    Deliver(generation, m);
}

void TMainForm::Deliver(unsigned generation, Move m) {
  if (generation == generation_) Guarded([&] { game_.ResumeWith(m); });
}

}  // namespace vtl
