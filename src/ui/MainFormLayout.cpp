// The main window's widgets, commands and menus, laid out as the game's design places them.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "ai/notation.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "platform/scale.h"
#include "ui/BoardView.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/fonts.h"

namespace vtl {

namespace {

// The parent owns the label, and left and top count from the parent's corner.
QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  int fontHeight) {
  auto* label = new QLabel(text, parent);
  label->setFont(FormFont(fontHeight, true));
  label->setGeometry(left, top, width, height);
  return label;
}

// One size serves as width and height, so a circle stays round and a rectangle is a square.
TShape* MakeShape(QWidget* parent, TShape::Kind kind, Color brush, int left, int top, int size) {
  auto* shape = new TShape(parent, kind);
  shape->setBrushColor(QColor::fromRgb(brush));
  shape->setGeometry(left, top, size, size);
  return shape;
}

// An action of the list: a command with its category, caption and handler.
QAction* MakeAction(QObject* owner, const char* name, const char* category, const QString& caption,
                    std::function<void()> handler) {
  // The action belongs to owner, which is also the context of the connection, so the handler is
  // not called once the owner is gone. The handler is moved into the lambda because it must
  // outlive this call and serve each later trigger.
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
  // The item is a second action, owned by the menu, that only passes its trigger on to the
  // command; the command's own handler does the work, already under Guarded. The caption is copied
  // here, so a later change of the command's text does not reach the item by itself.
  auto* item = menu->addAction(caption.isEmpty() ? action->text() : caption);
  item->setObjectName(QString::fromLatin1(name));
  // A checkable item flips its own mark on a click before triggered is sent, so the command behind
  // it runs with the mark already changed.
  item->setCheckable(checkable);
  item->setChecked(checked);
  item->setProperty("Tag", tag);
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  return item;
}

}  // namespace

// Places the widgets at their design coordinates, before any scaling or translation. It must run
// before BuildCommands, which sets the buttons' texts and hangs the arrow keys on the central
// widget made here.
void TMainForm::BuildLayout() {
  auto* client = new QWidget(this);
  client->setFixedSize(kClientSize);
  setCentralWidget(client);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a single border, not resizable

  Chip_Turn = MakeShape(client, TShape::Kind::Circle, clBlack, 336, 48, 25);
  Label1 = MakeLabel(client, {}, 288, 50, 41, 19, 19);
  // Empty until RetranslateUi sets the word and works out the box; centred text keeps the word in
  // the middle when that box grows.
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
  // Label1 is left out of these, since RetranslateUi computes its width itself. Label4 is still
  // empty here and gets its word there too.
  for (QLabel* label : {Count_BL, Count_WH, Count_NO, B_P_Label, W_P_Label, Label4}) {
    label->adjustSize();
    MarkAutoSize(label);
  }

  O_Board = new QFrame(client);
  O_Board->setObjectName(QStringLiteral("O_Board"));
  O_Board->setGeometry(8, 8, 273, 273);
  O_Board->setFrameStyle(QFrame::Panel | QFrame::Raised);
  O_Board->setLineWidth(1);
  O_Board_Paint = new BoardView(*this, O_Board);
  O_Board_Paint->setObjectName(QStringLiteral("O_Board_Paint"));
  // Counted from the frame's corner, not the client's: the view starts at 8 + 9 = 17 in the client
  // and ends at 17 + 257 = 274, inside the frame's edge at 281.
  O_Board_Paint->setGeometry(9, 9, 257, 257);

  // Both buttons stay without a caption until BuildCommands copies the texts of their commands.
  GameStart = new QPushButton(client);
  GameStart->setGeometry(288, 8, 73, 25);
  End_Button = new QPushButton(client);
  End_Button->setGeometry(288, 256, 73, 25);
  setTabOrder(GameStart, End_Button);
  // The window is not active yet at this point; Qt remembers the choice and gives the button the
  // focus when the window becomes active.
  GameStart->setFocus();
}

void TMainForm::BuildCommands() {
  // Commands come before menus because MakeItem reads a command's text and connects to it. Those
  // made further down stand just before their own item for the same reason.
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
  // The designed items first, as designed; the comforts after them, in groups: other starts,
  // moves and their study, positions and files.
  GameG1 = bar->addMenu(QStringLiteral("Game(&G)"));
  StartS1 = MakeItem(GameG1, "StartS1", Game_Start);
  EndX1 = MakeItem(GameG1, "EndX1", Game_end);
  GameG1->addSeparator();
  Game_Opening = MakeAction(this, "Game_Opening", "Game", tr("Start from an opening(&O)..."),
                            [this] { Game_OpeningExecute(); });
  OpeningO1 = MakeItem(GameG1, "OpeningO1", Game_Opening);
  Game_Setup = MakeAction(this, "Game_Setup", "Game", tr("Set up position(&E)..."),
                          [this] { Game_SetupExecute(); });
  // No member keeps this item. The menu owns it, and its object name is the way to find it again.
  MakeItem(GameG1, "SetupE1", Game_Setup);
  GameG1->addSeparator();
  UndoU1 = MakeItem(GameG1, "UndoU1", Game_Undo);
  // Shortcuts sit on the menu items, not on the commands: the menu shows them beside the caption,
  // and ShareGameShortcuts looks for them among the menu bar's children. Setting the same key on
  // the command as well could make it ambiguous.
  UndoU1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoR1 = MakeItem(GameG1, "RedoR1", Game_Redo);
  RedoR1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  HintH1 = MakeItem(GameG1, "HintH1", Game_Hint);
  HintH1->setShortcut(QKeySequence(Qt::Key_H));
  Game_Review =
      MakeAction(this, "Game_Review", "Game", tr("Review(&A)"), [this] { Game_ReviewExecute(); });
  ReviewA1 = MakeItem(GameG1, "ReviewA1", Game_Review);
  GameG1->addSeparator();
  Game_CopyPosition = MakeAction(this, "Game_CopyPosition", "Game", tr("Copy position(&C)"),
                                 [this] { Game_CopyPositionExecute(); });
  MakeItem(GameG1, "CopyPositionC1", Game_CopyPosition);
  Game_OpenGameFile =
      MakeAction(this, "Game_OpenGameFile", "Game", tr("Open game file(&F)..."), [this] {
        // The record window is tested at each click, not while the menus are built, so it may be
        // made later; without it the command does nothing.
        if (formRecord_) formRecord_->OpenGameFileClick();
      });
  MakeItem(GameG1, "OpenGameFileF1", Game_OpenGameFile);
  Game_SaveGgf = MakeAction(this, "Game_SaveGgf", "Game", tr("Save as GGF(&V)..."), [this] {
    if (formRecord_) formRecord_->SaveGgfClick();
  });
  MakeItem(GameG1, "SaveGgfV1", Game_SaveGgf);

  BlackPlayerB1 = bar->addMenu(QStringLiteral("Black Player(&B)"));
  // The marks set here match the labels of BuildLayout: Black a person, White the computer at
  // level 1. Setting a mark sends toggled but not triggered, so no player command runs during the
  // build.
  B_Player1 = MakeItem(BlackPlayerB1, "B_Player1", SetBlackPlayer, QStringLiteral("Player(&P)"),
                       true, true);
  B_Computer = BlackPlayerB1->addMenu(QStringLiteral("Computer(&C)"));
  // The entry that opens the submenu carries a mark of its own, so the menu shows that a computer
  // plays without the levels being opened.
  B_Computer->menuAction()->setCheckable(true);
  // Level 1 keeps the default tag 0, while levels 2 to 5 carry their number. The tag alone is
  // therefore not the level.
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
  // The submenu's mark and the level's mark are separate, and no action group is made here to tie
  // them: a change of player has to update both, and the person's item too.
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
  // This item calls the handler directly instead of going through the RePlayRecord command, so it
  // needs the Guarded that MakeAction gives the others.
  connect(MenuRePlayRec, &QAction::triggered, this,
          [this] { Guarded([this] { RePlayRecordExecute(); }); });
  // Called ahead of the font loop, which reaches only the menus that exist by then. The search
  // goes down through submenus, so the two computer menus are covered.
  BuildOptionMenu();
  BuildKeyboardPlay();

  // Drop-down menus are windows of their own and would not inherit the window's font.
  for (QMenu* menu : findChildren<QMenu*>()) menu->setFont(font());

  GameStart->setText(Game_Start->text());
  End_Button->setText(Game_end->text());
  // The buttons trigger the same commands as the menu items, so both ways in share one guarded
  // handler.
  connect(GameStart, &QPushButton::clicked, Game_Start, [this] { Game_Start->trigger(); });
  connect(End_Button, &QPushButton::clicked, Game_end, [this] { Game_end->trigger(); });
}

// Menu items keep their default window context: each acts while a window it was added to is
// active. A paste or a click in the record window leaves that window active, and the game's keys
// must not wait for a click on the board; the grid's own keys (arrows, Ctrl+C) are none of these.
void TMainForm::ShareGameShortcuts() {
  // The record window must exist by now, as it is used without a test. It receives the very same
  // action, not a copy, so enabling or disabling an item counts in both windows. An item given its
  // shortcut after this call is not shared.
  for (QAction* item : menuBar()->findChildren<QAction*>())
    if (!item->shortcuts().isEmpty()) formRecord_->addAction(item);
}

void TMainForm::RetranslateUi() {
  Label1->setText(tr("順番"));
  // An English word may be wider than the box: it grows to both sides around the same centre,
  // into the space between the board and the turn disc. Measured in the font as drawn, and
  // rounded up to whole layout pixels.
  const double scale = ScaleOf(this);
  // The text is measured in drawn pixels and divided back to layout pixels, with 2 spare. At scale
  // 1.5 a word 73 pixels wide gives (73 + 2) / 1.5 = 50.
  const int natural = static_cast<int>(
      std::ceil((Label1->fontMetrics().horizontalAdvance(Label1->text()) + 2) / scale));
  const int width = English() ? std::max(41, natural) : 41;
  // The centre stays at 308. Width 41 halves to 20 and gives the design's left edge, 288; width 50
  // gives 283 to 333, between the board's edge at 281 and the turn disc at 336.
  SetDesignGeometry(Label1, QRect(288 + 20 - width / 2, 50, width, 19));
  SetLabel(Label4, tr("残り"));
  // These lines hold translated words within computed text, so they are built anew rather than
  // just relabelled.
  UpdateBestLine();
  UpdateOpeningName();
}

// Builds the line afresh from the option, the session's values and the game, keeping nothing from
// the last call, so it can be called after a change to any of them.
void TMainForm::UpdateBestLine() {
  if (!prefs_.bestLine) {
    // Switched off, the label is hidden but kept for the next time; if it was never made, there is
    // nothing to hide.
    if (BestLine) {
      BestLine->hide();
      ShowStatusLine();
    }
    return;
  }
  if (!BestLine) {
    BestLine = new QLabel(this);
    BestLine->setObjectName(QStringLiteral("BestLine"));
    BestLine->setFont(FormFont());
    // The window has a fixed size, so a grip would have nothing to resize.
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(BestLine, 1);
    ScaleStatusLine();
  }
  BestLine->show();
  ShowStatusLine();
  // Only the line of the position on the board, for the person to move.
  const ValuesMark& found = session_.Values();
  QString text;
  // Values found for another position carry another ticket and are passed over. The test for empty
  // values also protects front() below. When any test fails, the text stays empty, which clears
  // both label and tip.
  if (!found.line.empty() && !found.values.empty() && found.ticket == TicketOf(game_)) {
    QStringList squares;
    for (const Move m : found.line)
      squares << QString::fromStdString(m == kNoMove ? ai::SquareName(ai::kPass)
                                                     : ai::SquareName(ai::SquareOfCell(m.x, m.y)));
    // The first value is shown as the line's value, which relies on the list having its best cell
    // in front.
    const CellValue& best = found.values.front();
    // The sign is always written: 4 becomes "+4" and 0 becomes "+0". The two words after it are
    // independent, so a value can carry both.
    QString value = QString::asprintf("%+d", best.value);
    if (best.exact) value += QLatin1Char(' ') + tr("確定");
    if (best.book) value += QLatin1Char(' ') + tr("定石");
    text = tr("読み筋 (%1): %2").arg(value, squares.join(QLatin1Char(' ')));
  }
  // The window keeps its width: a long line ends in an ellipsis, and shows whole as a tip.
  const int room = centralWidget()->width() - 8 - OpeningNameWidth();
  // A label's size hint follows its text, and the layout's fixed-size constraint would turn a
  // wider hint into a wider window. That is why the text itself is shortened here.
  BestLine->setText(BestLine->fontMetrics().elidedText(text, Qt::ElideRight, room));
  BestLine->setToolTip(text);
}

// The arrows act while the focus is in the client area, so that a menu bar in keyboard mode keeps
// them; they bring the focus to the board, where Enter and Space place.
void TMainForm::BuildKeyboardPlay() {
  QWidget* client = centralWidget();
  // Steps in cells, with y growing downwards, so Up is -1.
  const struct {
    Qt::Key key;
    int dx, dy;
  } arrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  for (const auto& a : arrows) {
    auto* action = new QAction(client);
    action->setShortcut(QKeySequence(a.key));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The step is copied into the lambda, since the table is gone when a key is pressed.
    connect(action, &QAction::triggered, this,
            [this, dx = a.dx, dy = a.dy] { Guarded([&] { MoveCursor(dx, dy); }); });
    // Being the action's parent is not enough: a shortcut works only once the action is added to a
    // widget. As these hang on the client and not on the menu bar, ShareGameShortcuts does not
    // pick them up, and the record window keeps its own arrows.
    client->addAction(action);
  }
}

}  // namespace vtl
