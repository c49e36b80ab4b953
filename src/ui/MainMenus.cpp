/*
 * Builds the main window's two buttons, its menu bar and its shortcuts, and turns what the person
 * triggers into calls on MainCommands. A menu item usually triggers a named action, whose handler
 * makes the call; the option, size, replay and arrow handlers make it directly. Results come back
 * by the Show methods and OptionItem, which set check marks with setChecked: that emits no
 * triggered signal, so a command can correct the marks without being called again. The window must
 * have its central widget and its font before the constructor runs, since both are read there.
 */
#include "ui/MainMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <functional>
#include <span>
#include <utility>

#include "game/game.h"
#include "platform/platform.h"

namespace vtl {

namespace {

// The main window's texts, under its name in the translation.
QString tr(const char* text) {
  // The context must stay the full class name: translations are looked up under it, and under
  // another name the text would come back untranslated.
  return QCoreApplication::translate("vtl::TMainForm", text);
}

// An action of the list: a command with its category, caption and handler.
QAction* MakeAction(QObject* owner, const char* name, const char* category, const QString& caption,
                    std::function<void()> handler) {
  // The owner is the parent, so the action lives as long as the window. Nothing adds it to a
  // widget here: it is reached through the menu items and buttons that trigger it.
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
  // The caption is copied once: a later change of the action's text does not reach the item.
  auto* item = menu->addAction(caption.isEmpty() ? action->text() : caption);
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(checkable);
  item->setChecked(checked);
  item->setProperty("Tag", tag);
  // Only the trigger is passed on. A checkable item has toggled its own mark by now, and the
  // action is not told of it, so the command has to set the mark that is right.
  QObject::connect(item, &QAction::triggered, action, [action] { action->trigger(); });
  return item;
}

// Pointers to the option items' members, in the order of the VTL_OPTIONS rows, so that one row
// number serves the table, the item and the command. The array is static, which keeps the returned
// span valid after the call.
std::span<QAction * MainMenus::*const> OptionItems() {
  static constexpr QAction* MainMenus::*items[] = {
#define VTL_OPTION_MEMBER(field, key, byDefault, caption, item, onChange) &MainMenus::item,
      VTL_OPTIONS(VTL_OPTION_MEMBER)
#undef VTL_OPTION_MEMBER
  };
  return items;
}

// The place of a percentage in kBoardScales, or the list's length when it is not there; compare
// before using it as an index.
std::ptrdiff_t ScaleIndex(int percent) {
  return std::ranges::find(kBoardScales, percent) - std::begin(kBoardScales);
}

}  // namespace

// The buttons come first: BuildCommands gives them their captions and connects their clicks. Both
// arguments are kept as references and must outlive the handlers.
MainMenus::MainMenus(QMainWindow& window, MainCommands& commands)
    : window_(window), commands_(commands) {
  BuildButtons();
  BuildCommands();
}

// Places the buttons in the layout's unscaled pixels. They stay without text or effect until the
// actions exist.
void MainMenus::BuildButtons() {
  QWidget* client = window_.centralWidget();
  GameStart = new QPushButton(client);
  GameStart->setGeometry(288, 8, 73, 25);
  End_Button = new QPushButton(client);
  End_Button->setGeometry(288, 256, 73, 25);
  QWidget::setTabOrder(GameStart, End_Button);
  // The start button has the focus at first, so the keyboard can begin a game without a click.
  GameStart->setFocus();
}

void MainMenus::BuildCommands() {
  QMainWindow* owner = &window_;
  // A reference to the object itself, not to this method's frame, so the handlers that capture it
  // stay valid after the method returns.
  MainCommands& c = commands_;
  Game_Start = MakeAction(owner, "Game_Start", "Game", QStringLiteral("Start(&S)"),
                          [&c] { c.Game_StartExecute(); });
  Game_end = MakeAction(owner, "Game_end", "Game", QStringLiteral("End(&X)"),
                        [&c] { c.Game_endExecute(); });
  // Level 0 stands for a person in SetPlayer and ShowPlayer alike.
  SetBlackPlayer = MakeAction(owner, "SetBlackPlayer", "Black Player", QStringLiteral("B_Player"),
                              [&c] { c.SetPlayer(Side::Black, 0); });
  SetWhitePlayer = MakeAction(owner, "SetWhitePlayer", "White Player", QStringLiteral("W_Player"),
                              [&c] { c.SetPlayer(Side::White, 0); });
  // Side and number are copied into the handler, which runs long after this call:
  // level("SetBlackCOM3", Side::Black, 3, ...) leaves an action that calls SetPlayer(Side::Black,
  // 3).
  const auto level = [&](const char* name, Side side, int n, const QString& caption) {
    return MakeAction(owner, name, side == Side::Black ? "Black Player" : "White Player", caption,
                      [&c, side, n] { c.SetPlayer(side, n); });
  };
  SetBlackCOM1 = level("SetBlackCOM1", Side::Black, 1, QStringLiteral("B_Level1"));
  SetWhiteCOM1 = level("SetWhiteCOM1", Side::White, 1, QStringLiteral("W_Level1 "));
  SetBlackCOM2 = level("SetBlackCOM2", Side::Black, 2, QStringLiteral("B_Level2"));
  SetWhiteCOM2 = level("SetWhiteCOM2", Side::White, 2, QStringLiteral("W_Level2"));
  SetBlackCOM3 = level("SetBlackCOM3", Side::Black, 3, QStringLiteral("B_Level3"));
  SetWhiteCOM3 = level("SetWhiteCOM3", Side::White, 3, QStringLiteral("W_Level3"));
  SetBlackCOM4 = level("SetBlackCOM4", Side::Black, 4, QStringLiteral("B_Level4"));
  SetWhiteCOM4 = level("SetWhiteCOM4", Side::White, 4, QStringLiteral("W_Level4"));
  SetBlackCOM5 = level("SetBlackCOM5", Side::Black, 5, QStringLiteral("B_Level5"));
  SetWhiteCOM5 = level("SetWhiteCOM5", Side::White, 5, QStringLiteral("W_Level5"));
  ShowRecord = MakeAction(owner, "ShowRecord", "Record", QStringLiteral("ShowRecord(&R)"),
                          [&c] { c.ShowRecordExecute(); });
  RePlayRecord = MakeAction(owner, "RePlayRecord", "Record", QStringLiteral("RePlay(&P)"),
                            [&c] { c.RePlayRecordExecute(); });
  Game_Undo =
      MakeAction(owner, "Game_Undo", "Game", tr("Undo(&U)"), [&c] { c.Game_UndoExecute(); });
  Game_Redo =
      MakeAction(owner, "Game_Redo", "Game", tr("Redo(&R)"), [&c] { c.Game_RedoExecute(); });
  Game_Hint =
      MakeAction(owner, "Game_Hint", "Game", tr("Hint(&H)"), [&c] { c.Game_HintExecute(); });

  QMenuBar* bar = window_.menuBar();
  // The designed items first, as designed; the comforts after them, in groups: other starts,
  // moves and their study, positions and files.
  GameG1 = bar->addMenu(QStringLiteral("Game(&G)"));
  StartS1 = MakeItem(GameG1, "StartS1", Game_Start);
  EndX1 = MakeItem(GameG1, "EndX1", Game_end);
  GameG1->addSeparator();
  Game_Opening = MakeAction(owner, "Game_Opening", "Game", tr("Start from an opening(&O)..."),
                            [&c] { c.Game_OpeningExecute(); });
  OpeningO1 = MakeItem(GameG1, "OpeningO1", Game_Opening);
  Game_Setup = MakeAction(owner, "Game_Setup", "Game", tr("Set up position(&E)..."),
                          [&c] { c.Game_SetupExecute(); });
  MakeItem(GameG1, "SetupE1", Game_Setup);
  GameG1->addSeparator();
  UndoU1 = MakeItem(GameG1, "UndoU1", Game_Undo);
  // The keys are set on the item, not on Game_Undo: the item is in a menu, where Qt can match its
  // shortcut, and under the menu bar, where ShareShortcuts looks for it.
  UndoU1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  RedoR1 = MakeItem(GameG1, "RedoR1", Game_Redo);
  RedoR1->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  HintH1 = MakeItem(GameG1, "HintH1", Game_Hint);
  HintH1->setShortcut(QKeySequence(Qt::Key_H));
  Game_Review =
      MakeAction(owner, "Game_Review", "Game", tr("Review(&A)"), [&c] { c.Game_ReviewExecute(); });
  ReviewA1 = MakeItem(GameG1, "ReviewA1", Game_Review);
  GameG1->addSeparator();
  Game_CopyPosition = MakeAction(owner, "Game_CopyPosition", "Game", tr("Copy position(&C)"),
                                 [&c] { c.Game_CopyPositionExecute(); });
  MakeItem(GameG1, "CopyPositionC1", Game_CopyPosition);
  Game_OpenGameFile = MakeAction(owner, "Game_OpenGameFile", "Game", tr("Open game file(&F)..."),
                                 [&c] { c.Game_OpenGameFileExecute(); });
  MakeItem(GameG1, "OpenGameFileF1", Game_OpenGameFile);
  Game_SaveGgf = MakeAction(owner, "Game_SaveGgf", "Game", tr("Save as GGF(&V)..."),
                            [&c] { c.Game_SaveGgfExecute(); });
  MakeItem(GameG1, "SaveGgfV1", Game_SaveGgf);

  BlackPlayerB1 = bar->addMenu(QStringLiteral("Black Player(&B)"));
  B_Player1 = MakeItem(BlackPlayerB1, "B_Player1", SetBlackPlayer, QStringLiteral("Player(&P)"),
                       true, true);
  B_Computer = BlackPlayerB1->addMenu(QStringLiteral("Computer(&C)"));
  // The submenu's own entry carries a mark, to show that a computer plays this side even while the
  // levels are folded away.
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
  // The marks made here, Black a person and White the computer at level 1, hold until ShowPlayer
  // is first called for each side.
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
  // This item calls the command itself and does not pass through the RePlayRecord action.
  MenuRePlayRec = MenuRecord->addAction(QStringLiteral("RePlay(&P)"));
  MenuRePlayRec->setObjectName(QStringLiteral("MenuRePlayRec"));
  QObject::connect(MenuRePlayRec, &QAction::triggered, owner,
                   [&c] { Guarded([&c] { c.RePlayRecordExecute(); }); });
  // Both must be built before the font loop below, which reaches just the menus that exist by
  // then.
  BuildOptionMenu();
  BuildKeyboardPlay();

  // Drop-down menus are windows of their own and would not inherit the window's font.
  for (QMenu* menu : window_.findChildren<QMenu*>()) menu->setFont(window_.font());

  // The buttons share the actions' captions, and a click triggers the action, so button and menu
  // item end in the same handler.
  GameStart->setText(Game_Start->text());
  End_Button->setText(Game_end->text());
  QObject::connect(GameStart, &QPushButton::clicked, Game_Start, [this] { Game_Start->trigger(); });
  QObject::connect(End_Button, &QPushButton::clicked, Game_end, [this] { Game_end->trigger(); });
}

void MainMenus::BuildOptionMenu() {
  MenuOption = window_.menuBar()->addMenu(tr("Option(&O)"));
  MenuOption->setObjectName(QStringLiteral("MenuOption"));
  for (std::size_t row = 0; row < OptionTable().size(); ++row) {
    const OptionRow& option = OptionTable()[row];
    QAction* item = MenuOption->addAction(tr(option.caption));
    // Stores the item in the member that belongs to this row; OptionItem later reads it back by
    // the same number.
    this->*OptionItems()[row] = item;
    item->setObjectName(QString::fromLatin1(option.item));
    item->setCheckable(true);
    // Qt toggles the mark before this signal, so the mark is no proof of the stored choice; only
    // the row number is sent.
    QObject::connect(item, &QAction::triggered, &window_,
                     [this, row] { Guarded([&] { commands_.ChangeOption(row); }); });
  }
  BuildBoardSizeMenu();
}

// The row must be below the option table's size; it is not checked here.
QAction* MainMenus::OptionItem(std::size_t row) const {
  return this->*OptionItems()[row];
}

void MainMenus::BuildBoardSizeMenu() {
  MenuOption->addSeparator();
  MenuBoardSize = MenuOption->addMenu(QStringLiteral("Board size(&Z)"));
  MenuBoardSize->setObjectName(QStringLiteral("MenuBoardSize"));
  // The steps act from the keyboard alone; made before the items, so that a list of the menus'
  // keys ends with Ctrl+0.
  const auto step = [this](const char* name, const QString& text, QList<QKeySequence> keys,
                           int steps) {
    // A child of the menu but never added to it: it does not show there, yet ShareShortcuts still
    // finds it under the menu bar.
    auto* action = new QAction(text, MenuBoardSize);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    QObject::connect(action, &QAction::triggered, &window_,
                     [this, steps] { Guarded([&] { commands_.StepBoardScale(steps); }); });
    // An action's shortcut works only once the action is on a widget, and these two are on no
    // menu.
    window_.addAction(action);
    return action;
  };
  // Ctrl+= is taken as well because on many keyboards plus is Shift and that key.
  BoardLarger =
      step("BoardLarger", QStringLiteral("Larger"),
           {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1);
  BoardSmaller =
      step("BoardSmaller", QStringLiteral("Smaller"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
  // The group is exclusive: checking one size clears the others, which ShowBoardScale relies on.
  auto* group = new QActionGroup(MenuBoardSize);
  for (std::size_t i = 0; i < std::size(kBoardScales); ++i) {
    const int percent = kBoardScales[i];
    QAction* item = MenuBoardSize->addAction(QStringLiteral("%1 %").arg(percent));
    item->setObjectName(QStringLiteral("BoardSize%1").arg(percent));
    item->setCheckable(true);
    item->setChecked(percent == 100);  // the size at start, until the stored one is restored
    item->setActionGroup(group);
    if (percent == 100) item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QObject::connect(item, &QAction::triggered, &window_,
                     [this, percent] { Guarded([&] { commands_.SetBoardScale(percent); }); });
    // Same index as in kBoardScales, so that ScaleIndex finds the item too.
    BoardSizeItems[i] = item;
  }
}

// A percentage outside the list leaves the marks as they are.
void MainMenus::ShowBoardScale(int percent) {
  const std::ptrdiff_t index = ScaleIndex(percent);
  if (index < std::ssize(kBoardScales))
    BoardSizeItems[static_cast<std::size_t>(index)]->setChecked(true);
}

// The arrows act while the focus is in the client area, so that a menu bar in keyboard mode keeps
// them; they bring the focus to the board, where Enter and Space place.
void MainMenus::BuildKeyboardPlay() {
  QWidget* client = window_.centralWidget();
  // One cell for each key, with y growing downwards: Up sends MoveCursor(0, -1).
  const struct {
    Qt::Key key;
    int dx, dy;
  } arrows[] = {
      {Qt::Key_Left, -1, 0}, {Qt::Key_Right, 1, 0}, {Qt::Key_Up, 0, -1}, {Qt::Key_Down, 0, 1}};
  for (const auto& a : arrows) {
    auto* action = new QAction(client);
    action->setShortcut(QKeySequence(a.key));
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The steps are copied, as the loop's entry is gone when the key is pressed.
    QObject::connect(action, &QAction::triggered, &window_, [this, dx = a.dx, dy = a.dy] {
      Guarded([&] { commands_.MoveCursor(dx, dy); });
    });
    // The shortcut's context is measured from the widget that holds the action: added to the
    // window instead, the arrows would act outside the client area too.
    client->addAction(action);
  }
}

// Sets one side's marks from a level, 0 being a person. For Black at level 3 the person's item is
// cleared, the Computer entry and B_Level3 are checked, and the other four levels are cleared.
void MainMenus::ShowPlayer(Side side, int level) {
  const bool black = side == Side::Black;
  QAction* person = black ? B_Player1 : W_Player2;
  QMenu* computer = black ? B_Computer : W_Computer;
  // Set even when nothing changes: choosing an item that is already checked makes Qt clear its
  // mark, and this puts it back.
  person->setChecked(level == 0);
  computer->menuAction()->setChecked(level > 0);
  // A person's choice leaves the level items' marks for the next computer choice.
  if (level == 0) return;
  // Five items a side: the array compiles only while kMaxLevel is 5, so a new level needs its item
  // here.
  const std::array<QAction*, kMaxLevel> levels =
      black ? std::array{B_Level1, B_Level2, B_Level3, B_Level4, B_Level5}
            : std::array{W_Level1, W_Level2, W_Level3, W_Level4, W_Level5};
  // The levels are in no action group, so each one is set or cleared here; index 0 holds level 1.
  for (int i = 0; i < kMaxLevel; ++i)
    levels[static_cast<std::size_t>(i)]->setChecked(level == i + 1);
}

// Overrides the toggle Qt made on the click, so the mark follows the caller's state.
void MainMenus::ShowRecordMark(bool on) {
  MenuShowRec->setChecked(on);
}

// Menu items keep their default window context: each acts while a window it was added to is
// active. A paste or a click in the record window leaves that window active, and the game's keys
// must not wait for a click on the board; the grid's own keys (arrows, Ctrl+C) are none of these.
void MainMenus::ShareShortcuts(QWidget* other) {
  // The search goes down through the submenus and takes the items that have keys at this moment; a
  // shortcut given later is not shared. The other window gets the same action objects and does not
  // own them.
  for (QAction* item : window_.menuBar()->findChildren<QAction*>())
    if (!item->shortcuts().isEmpty()) other->addAction(item);
}

}  // namespace vtl
