/*
 * Runs both windows in Japanese and in English and compares the texts they show, the message boxes
 * and the file dialog with fixed expected strings. Language is process-wide state set by
 * SetEnglish, and the choice is also stored in the options file, so the fixture resets both around
 * each test. Texts reach the screen in two ways: widgets hold their own translated texts, while
 * core messages keep a Japanese template and its values apart until ShownText turns them into the
 * current language. A stored choice has to be saved before the windows are built; the menu item
 * switches them while they are open.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <sstream>
#include <utility>

#include "platform/language.h"
#include "record/convert.h"
#include "record/keptfile.h"
#include "record/keptgame.h"
#include "record/recordfile.h"
#include "record/replay.h"
#include "record/transcript.h"
#include "settings/settings.h"
#include "ui/Preferences.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// Counts the application's LanguageChange events: one comes with every translator installed
// or removed.
class LanguageChanges : public QObject {
 public:
  // A filter on the application object also sees events meant for other objects. Tests create this
  // counter before the windows, so a translator installed while they are built is counted too.
  LanguageChanges() { qApp->installEventFilter(this); }
  ~LanguageChanges() override { qApp->removeEventFilter(this); }
  int count = 0;

 protected:
  // A language change is passed on to the widgets as well, so counting without the check on the
  // receiver would give a number that depends on how many windows exist. Returning false lets the
  // event continue, which the windows need to change their texts.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == qApp && event->type() == QEvent::LanguageChange) ++count;
    return false;
  }
};

// Every text of both windows a user can see, each with where it stands.
// Kept as UTF-8, so that a failure prints readable texts.
std::vector<std::pair<std::string, std::string>> VisibleTexts(Windows& w) {
  std::vector<std::pair<std::string, std::string>> texts;
  // The place is stored beside the text so that a failed check can name the widget, and so that
  // two lists differ if a text moves to another place.
  const auto add = [&](const QString& where, const QString& text) {
    texts.emplace_back(where.toStdString(), text.toStdString());
  };
  // The child searches go through the whole widget tree in a fixed order. Two calls on the same
  // unchanged windows therefore give lists that can be compared with ==.
  for (QWidget* window : std::initializer_list<QWidget*>{w.main.get(), w.record.get()}) {
    const QString name = window->metaObject()->className();
    add(name + " title", window->windowTitle());
    for (const QLabel* label : window->findChildren<QLabel*>()) add(name + " label", label->text());
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
      add(name + " button", button->text());
    for (const QGroupBox* box : window->findChildren<QGroupBox*>())
      add(name + " group box", box->title());
    // Menu items, submenus' own items and the popup's item.
    for (const QAction* action : window->findChildren<QAction*>())
      add(name + " action " + action->objectName(), action->text());
    for (const QMenu* menu : window->findChildren<QMenu*>()) add(name + " menu", menu->title());
  }
  // Column headings belong to the grid's model and not to child widgets, so the searches above do
  // not find them.
  const QAbstractItemModel* model = w.record->StringGrid1->model();
  for (int c = 0; c < model->columnCount(); ++c)
    add(QStringLiteral("header"), model->headerData(c, Qt::Horizontal).toString());
  return texts;
}

// Each test starts with English off and nothing stored, and leaves it so.
class EnglishOption : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Both steps are needed: the language outlives a test within the process, and the file outlives
  // the process. With either left over, the next test could start in English. Removing a file that
  // does not exist merely returns false, which is fine here.
  static void Reset() {
    SetEnglish(false);
    QFile::remove(OptionsFile());
  }
  // Stores the choice without switching the running language, as if an earlier session had made
  // it. It has an effect only on windows built afterwards.
  static void ChooseEnglishBeforeStart() {
    Preferences p;
    p.english = true;
    SavePreferences(p);
  }
};

// The texts whose Japanese must stay exactly as they were.
struct JapaneseText {
  const char* where;
  // Reads the text from the live window at each call, so one table row can check the same window
  // before and after a switch.
  QString (*get)(Windows&);
  const char* japanese;
  const char* english;
};

QString HeaderText(Windows& w, int c) {
  return w.record->StringGrid1->model()->headerData(c, Qt::Horizontal).toString();
}

// The comparison is byte for byte, so full-width digits and letters such as "１．" and "Ｘ" must not
// be replaced by their ASCII look-alikes.
const JapaneseText kTexts[] = {
    {"turn label", [](Windows& w) { return w.main->Status().Label1->text(); }, "順番", "Turn"},
    {"empty-cells label", [](Windows& w) { return w.main->Status().Label4->text(); }, "残り",
     "Left"},
    {"record title", [](Windows& w) { return w.record->windowTitle(); }, "戦跡", "Game record"},
    {"group box", [](Windows& w) { return w.record->GroupBox1->title(); }, "手数の戻し方",
     "Going back to a move"},
    {"first step", [](Windows& w) { return w.record->Label1->text(); },
     "１．戻したい手数の所をクリックする。", "1. Click the move to go back to."},
    {"second step", [](Windows& w) { return w.record->Label2->text(); },
     "２．VantoliメニューかRecordら→RePlayを選ぶ", "2. Choose Record → RePlay in the menu."},
    {"load", [](Windows& w) { return w.record->Button1->text(); }, "読み込み", "Load"},
    {"save", [](Windows& w) { return w.record->Button2->text(); }, "保存", "Save"},
    {"copy", [](Windows& w) { return w.record->CopyToClip->text(); }, "コピー(&C)", "Copy(&C)"},
    {"header 0", [](Windows& w) { return HeaderText(w, 0); }, "手数", "Move"},
    {"header 1", [](Windows& w) { return HeaderText(w, 1); }, "色", "Color"},
    {"header 2", [](Windows& w) { return HeaderText(w, 2); }, "Ｘ位置", "X position"},
    {"header 3", [](Windows& w) { return HeaderText(w, 3); }, "Ｙ位置", "Y position"},
};

void ExpectTexts(Windows& w, bool english) {
  for (const JapaneseText& t : kTexts)
    EXPECT_EQ(t.get(w).toStdString(), english ? t.english : t.japanese) << t.where;
}

// A core template with a value for each "%d" and "%s", as the core gives them.
Message Filled(std::string_view pattern) {
  // Values are collected in placeholder order: "%s, %d" gives {"name.vtl", "7"}. The bound on at +
  // 1 keeps a "%" at the very end from reading past the pattern.
  std::vector<std::string> values;
  for (std::size_t at = pattern.find('%'); at != std::string_view::npos && at + 1 < pattern.size();
       at = pattern.find('%', at + 1))
    if (pattern[at + 1] == 'd' || pattern[at + 1] == 's')
      values.push_back(pattern[at + 1] == 'd' ? "7" : "name.vtl");
  return Message(pattern, std::move(values));
}

TEST_F(EnglishOption, OffByDefaultWithTheJapaneseTextsAndNoTranslator) {
  // Declared outside the inner block, so it outlives the windows and also counts what happens
  // while they are destroyed.
  LanguageChanges changes;
  {
    Windows w;
    w.record->show();
    QCoreApplication::processEvents();
    ExpectTexts(w, false);
    EXPECT_FALSE(w.main->Menus().MenuEnglish->isChecked());
    EXPECT_TRUE(w.main->Menus().MenuEnglish->isCheckable());
    EXPECT_EQ(w.main->Menus().MenuEnglish->text(), "English(&E)");
    // The option menu comes last, after Record(&R).
    const QList<QAction*> menus = w.main->menuBar()->actions();
    // The check below indexes size() - 2, which would be out of range with fewer than two menus,
    // so the test has to stop here.
    ASSERT_GE(menus.size(), 2);
    EXPECT_EQ(menus.back(), w.main->Menus().MenuOption->menuAction());
    EXPECT_EQ(menus[menus.size() - 2], w.main->Menus().MenuRecord->menuAction());
    EXPECT_EQ(w.main->Menus().MenuOption->title(), "Option(&O)");
    EXPECT_EQ(w.main->Status().Label1->geometry(), QRect(288, 50, 41, 19));
  }
  EXPECT_FALSE(vtl::English());
  EXPECT_EQ(changes.count, 0) << "no translator was installed, nor removed";
  // With no translator installed, Qt returns the source text itself, and the source texts are the
  // Japanese ones.
  EXPECT_EQ(QCoreApplication::translate("vtl::TMainForm", "順番"), "順番");
  // Every core text reaches the screen byte for byte.
  for (const std::string_view text : CoreTexts()) {
    const Message filled = Filled(text);
    EXPECT_EQ(ShownText(filled).toStdString(), filled.Text());
  }
  EXPECT_FALSE(QFile::exists(OptionsFile())) << "nothing is written until the user chooses";
}

TEST_F(EnglishOption, ChosenBeforeStartLeavesNoJapaneseInEitherWindow) {
  ChooseEnglishBeforeStart();
  Windows w;
  w.record->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.main->Menus().MenuEnglish->isChecked());
  ExpectTexts(w, true);
  // The table only covers the texts listed in it. This sweep also catches a newly added label,
  // button or menu item that was given no translation.
  for (const auto& [where, text] : VisibleTexts(w))
    EXPECT_FALSE(HasJapanese(QString::fromStdString(text))) << where << ": " << text;
}

// The windows' layouts are fixed: an English text must fit the place the Japanese one had.
TEST_F(EnglishOption, TextsFitTheirPlaces) {
  ChooseEnglishBeforeStart();
  Windows w;
  w.record->show();
  QCoreApplication::processEvents();
  TMainForm& m = *w.main;
  const QLabel* turn = m.Status().Label1;
  // The width is measured in the label's own font, so the check follows the font the platform
  // really uses.
  EXPECT_LE(turn->fontMetrics().horizontalAdvance(turn->text()), turn->width());
  EXPECT_GE(turn->x(), m.Board().O_Board->geometry().right()) << "clear of the board";
  // QRect::right() is the last column inside the rectangle: a label at x 288 with width 41 ends at
  // 328, not 329.
  EXPECT_LE(turn->geometry().right(), m.Status().Chip_Turn->x()) << "clear of the turn disc";
  EXPECT_LE(m.Status().Label4->geometry().bottom(), m.Status().Count_NO->y());

  TFormRecord& r = *w.record;
  // Both steps must end at least 4 pixels before the group box's right side, counted from where
  // each label starts.
  for (const QLabel* step : {r.Label1, r.Label2})
    EXPECT_LE(step->x() + step->fontMetrics().horizontalAdvance(step->text()),
              r.GroupBox1->width() - 4)
        << step->text().toStdString();
  for (const QPushButton* button : {r.Button1, r.Button2})
    EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width() - 8);
  const QHeaderView* header = r.StringGrid1->horizontalHeader();
  // The style leaves this margin on both sides of a heading, so it is added twice below. Comparing
  // the bare text width would accept headings that are cut off on screen.
  const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int c = 0; c < 4; ++c)
    EXPECT_LE(header->fontMetrics().horizontalAdvance(HeaderText(w, c)) + 2 * margin,
              header->sectionSize(c))
        << c;
}

TEST_F(EnglishOption, SwitchedAtRunTimeAndBackRestoresTheJapanese) {
  LanguageChanges changes;
  Windows w;
  w.record->show();
  QCoreApplication::processEvents();
  // Taken before the first switch, as the reference for the way back. It covers more than the
  // table, including menu entries and window titles.
  const auto japanese = VisibleTexts(w);
  const QRect turnLabel = w.main->Status().Label1->geometry();

  w.main->Menus().MenuEnglish->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(vtl::English());
  EXPECT_TRUE(w.main->Menus().MenuEnglish->isChecked());
  // Reads the stored preferences afresh, so this checks what was written and not what the window
  // holds in memory.
  EXPECT_TRUE(LoadPreferences().english) << "remembered for the next start";
  EXPECT_EQ(changes.count, 1);
  ExpectTexts(w, true);
  for (const auto& [where, text] : VisibleTexts(w))
    EXPECT_FALSE(HasJapanese(QString::fromStdString(text))) << where << ": " << text;

  w.main->Menus().MenuEnglish->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(vtl::English());
  EXPECT_FALSE(w.main->Menus().MenuEnglish->isChecked());
  EXPECT_FALSE(LoadPreferences().english);
  // The count is a running total: one event for installing the translator and one for removing it.
  // A higher number would mean that translators pile up or are swapped needlessly.
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(VisibleTexts(w), japanese);
  // The label's place is compared as well as its text, so any move made for the English word has
  // to be undone on the way back.
  EXPECT_EQ(w.main->Status().Label1->geometry(), turnLabel);
}

struct MessageCase {
  Message shown;  // as the core makes it
  const char* english;
};

TEST_F(EnglishOption, MessagesKeepTheirValues) {
  // The result reports whether the switch worked, not which language is on: the dialog test
  // expects true for false as well. After a failed switch every case below would fail for the same
  // reason.
  ASSERT_TRUE(SetEnglish(true));
  // Values must go into the translated template in one pass. With the name "a%d%1.vtl" and the
  // count 5, filling in one value after another could put the 5 inside the name instead of in its
  // own place.
  const MessageCase cases[] = {
      {Message(kBlackWinsMessage), "Black wins"},
      {Message(kWhiteWinsMessage), "White wins"},
      {Message(kDrawMessage), "Draw"},
      {Message(kPassMessage, {"White"}), "White passes"},
      {Message(kPassMessage, {"Black"}), "Black passes"},
      {Message(kNotAnIntegerMessage, {"1x"}), "'1x' is not an integer"},
      {Message(kNotAnIntegerMessage, {""}), "'' is not an integer"},
      {Message(kNotAnIntegerMessage, {"は整数ではありません"}),
       "'は整数ではありません' is not an integer"},
      {Message(kCannotCreateMessage, {"Vtl.ini"}), "Cannot create the file Vtl.ini"},
      {Message(kCannotOpenMessage, {"/tmp/a b.vtl"}), "Cannot open the file /tmp/a b.vtl"},
      {Message(kCannotWriteMessage, {"Vtl.ini"}), "Cannot write to the file Vtl.ini"},
      // The name may itself look like a placeholder, or hold a line break.
      {Message(kIncompleteRecordMessage, {"a%d%1.vtl", "5"}),
       "The file a%d%1.vtl ends in an incomplete record (the last 5 bytes were not read)"},
      {Message(kReadErrorMessage, {"two\nlines.vtl"}),
       "An error occurred while reading the file two\nlines.vtl"},
      {Message(kTooLargeMessage, {"big.vtl"}), "The file big.vtl is too large to load"},
      {Message(kWriteErrorMessage, {"ファイル.vtl"}),
       "An error occurred while writing the file ファイル.vtl"},
      {Message(kOffBoardMessage, {"12", "-1", "8"}),
       "Row 12: the position (-1, 8) is off the board"},
      {Message("vantoliファイル(*.vtl)"), "Vantoli files (*.vtl)"},
      {Message(kTranscriptOffBoardMessage, {"3", "e9"}), "Move 3: 'e9' is off the board"},
      {Message(kTranscriptPassWhiteMessage, {"7", "pass"}),
       "Move 7: 'pass': White has a legal move and cannot pass"},
      {Message(kKeptGamePartMessage, {"/home/a b/unfinished-game.txt", "4"}),
       "The unfinished game /home/a b/unfinished-game.txt is damaged from move 4 on, so the "
       "moves before it were resumed"},
      {Message(kKeptGameSetAsideMessage, {"/d/unfinished-game.damaged-2.txt"}),
       "The damaged file was kept as /d/unfinished-game.damaged-2.txt"},
      {Message(kKeptGameBadPlayerMessage, {"3"}), "Line 3: the player is not a number from 0 to 5"},
      {Message(kKeptGameMissingLineMessage, {"White"}), "There is no 'White=' line"},
      {Message(kKeptGameNoMovesMessage), "The 'Moves=' line holds no move"},
      // Unknown texts, and a known one with more around it, stay as they are.
      {Message("Error01"), "Error01"},
      {Message(Message(kCannotOpenMessage, {"x"}).Text() + "!"), "ファイル x は開けません!"},
  };
  for (const MessageCase& c : cases) EXPECT_EQ(ShownText(c.shown).toStdString(), c.english);
  // Every template the core has, whatever its values, comes out in English.
  for (const std::string_view text : CoreTexts())
    EXPECT_FALSE(HasJapanese(ShownText(Filled(text)))) << text;
}

// The core's own failures, made by the functions that meet them, reach the screen in English
// with their values.
TEST_F(EnglishOption, FailuresOfTheCoreCarryTheirValues) {
  TempDir dir;
  // The players are there but the 'Moves=' line is not, so reading reports the game as damaged and
  // names the missing line as the reason.
  WriteFile(dir.path() / "unfinished-game.txt", "Vantoli unfinished game 1\nBlack=0\nWhite=1\n");
  // Takes both forms from one exception: what() stays Japanese whatever the language, while
  // ShownText follows the current one. A function that does not throw gives "no failure", which
  // matches no expected text and so fails readably.
  const auto failure = [](const std::function<void()>& fails) {
    try {
      fails();
    } catch (const Error& e) {
      return std::pair{std::string(e.what()), ShownText(e.message()).toStdString()};
    }
    return std::pair{std::string("no failure"), std::string()};
  };
  MoveList list;
  // One whole record and 5 bytes of a second one, which is where the 5 in the expected message
  // comes from.
  std::istringstream cut(std::string(kMoveRecordSize + 5, '\0'));
  const Message incomplete = LoadRecord(list, cut, "a%d.vtl");
  const KeptGameFound kept = ReadKeptGameFile((dir.path() / "unfinished-game.txt").string());
  ASSERT_EQ(kept.report.size(), 3u);
  // The two messages above were made while Japanese was on and are shown only now. They still come
  // out in English, because a message is translated when shown and not when made.
  ASSERT_TRUE(SetEnglish(true));
  const struct {
    std::pair<std::string, std::string> failure;
    const char* japanese;
    const char* english;
  } cases[] = {
      {failure([] { StrToInt("1x"); }), "'1x' は整数ではありません", "'1x' is not an integer"},
      {failure([] { ParseTranscript("f5e9"); }), "2 手目の 'e9' は盤の外です",
       "Move 2: 'e9' is off the board"},
      {failure([] { ParseKeptGame("Vantoli unfinished game 1\nBlack=9\n"); }),
       "2 行目の対局者は 0 から 5 の数ではありません",
       "Line 2: the player is not a number from 0 to 5"},
      {failure([] {
         MoveList none;
         LoadRecordFile(none, "missing%s.vtl");
       }),
       "ファイル missing%s.vtl は開けません", "Cannot open the file missing%s.vtl"},
      {{incomplete.Text(), ShownText(incomplete).toStdString()},
       "ファイル a%d.vtl は途中で切れたレコードで終わっています（末尾の 5 "
       "バイトは読み込みませんでした）",
       "The file a%d.vtl ends in an incomplete record (the last 5 bytes were not read)"},
      {{kept.report[1].Text(), ShownText(kept.report[1]).toStdString()},
       "'Moves=' の行がありません",
       "There is no 'Moves=' line"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.failure.first, c.japanese);
    EXPECT_EQ(c.failure.second, c.english);
  }
  // Compared apart from the table because the expected text contains the temporary folder's path,
  // which is known only at run time.
  EXPECT_EQ(ShownText(kept.report[0]).toStdString(),
            "The unfinished game " + (dir.path() / "unfinished-game.txt").string() +
                " is damaged, so it was not resumed");
}

// The command-line programs print the core's English form of a transcript message, and the
// window its translation: both must say the same.
TEST_F(EnglishOption, TranscriptMessagesReadAsTheCommandLinesEnglishForms) {
  ASSERT_TRUE(SetEnglish(true));
  for (const TranscriptText& t : kTranscriptTexts)
    EXPECT_EQ(ShownText(Filled(t.japanese)).toStdString(), Filled(t.english).Text()) << t.english;
}

TEST_F(EnglishOption, MessagesFromThePlayAndTheFilesAreEnglish) {
  ChooseEnglishBeforeStart();
  Windows w;
  // A whole game between two computers ends with its result.
  w.main->ApplyPlayers(1, 1);
  // Both players are computers, so the whole game is expected to be over when the trigger returns;
  // the result is looked up without waiting for events.
  w.main->Menus().Game_Start->trigger();
  ASSERT_FALSE(w.prompts.messages.empty());
  // Pass messages can come before the result, so only the last one is taken. Which side wins is
  // left open, so that a change in the computer's play does not break a test about language.
  const QString result = w.prompts.messages.back();
  EXPECT_TRUE(result == "Black wins" || result == "White wins" || result == "Draw")
      << result.toStdString();

  // Failures reach the error box through the handlers' guard.
  const QString missing = QString::fromStdString((w.dir.path() / "missing.vtl").string());
  w.prompts.fileAnswers = {missing};
  w.record->Button1->click();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0].toStdString(), "Cannot open the file " + missing.toStdString());

  // A row with X 9 lies off the board. Row 1 is the first move, since row 0 is the heading, and
  // replaying up to it has to fail.
  w.moves.ReplaceRows({{"1", kBlackMark, "9", "0"}});
  w.moves.SelectedRow = 1;
  w.main->Menus().MenuRePlayRec->trigger();
  // The list still holds the error from loading, so the new one is the second.
  ASSERT_EQ(w.prompts.errors.size(), 2u);
  EXPECT_EQ(w.prompts.errors[1].toStdString(), "Row 1: the position (9, 0) is off the board");
}

// What Copy puts on the clipboard and what Save writes are the record, not what is shown.
TEST_F(EnglishOption, CopyAndSaveAreTheSameInBothLanguages) {
  Windows w;
  PlayOpening(w);
  std::string copied[2], saved[2];
  // Japanese has to come first: the menu item is a toggle and is triggered only in the second
  // pass.
  for (int english = 0; english < 2; ++english) {
    if (english) w.main->Menus().MenuEnglish->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(vtl::English(), english == 1);
    // Without this, a Copy that did nothing in the second pass would leave the first pass's text
    // in place and the comparison would still hold. The separate file names below serve the same
    // end for Save.
    QGuiApplication::clipboard()->clear();
    w.record->CopyToClip->trigger();
    copied[english] = QGuiApplication::clipboard()->text().toStdString();
    const auto file = w.dir.path() / (english ? "en.vtl" : "ja.vtl");
    w.prompts.fileAnswers = {QString::fromStdString(file.string())};
    w.record->Button2->click();
    saved[english] = ReadFile(file);
  }
  EXPECT_EQ(copied[1], copied[0]);
  EXPECT_EQ(copied[0].substr(0, copied[0].find('\r')), "手数\t色\tＸ位置\tＹ位置");
  EXPECT_EQ(saved[1], saved[0]);
  // Equality alone would also hold for two empty files. The size shows that the three moves of the
  // opening were really written.
  EXPECT_EQ(saved[0].size(), 3 * kMoveRecordSize);
  EXPECT_TRUE(w.prompts.errors.empty());
}

struct DialogTexts {
  QStringList filters;
  QString question;
};

// The real save dialog: a new file's name is given, the question is noted and answered No,
// and the dialog that comes back is cancelled.
DialogTexts SaveDialogTexts(const QString& newFile) {
  DialogTexts seen;
  int dialogs = 0;
  int ticks = 0;
  // SaveFileName blocks until its dialogs are done, so the answers must come from a timer that
  // runs inside the dialogs' own event loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // At each tick this is whichever dialog is in front, or null between two of them, in which
    // case both casts fail and the tick does nothing.
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      if (dialogs == 0) {
        seen.filters = dialog->nameFilters();
        // The dialog reads its folder in the background and may put another name back
        // meanwhile: accept once the new file's name holds; give up rather than hang.
        if (dialog->selectedFiles().value(0) == newFile || ++ticks > 300) {
          // Raised before accepting, so that the next tick that meets a file dialog takes the
          // other branch and cancels it. The limit of 300 ticks at 10 ms gives the name about
          // three seconds to settle.
          ++dialogs;
          // QFileDialog declares accept() protected, so it is called by name through the
          // meta-object.
          QMetaObject::invokeMethod(dialog, "accept");  // as the dialog's own button does
        } else {
          dialog->selectFile(newFile);
        }
      } else if (++dialogs > 1) {
        dialog->reject();
      }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen.question = box->text();
      box->button(QMessageBox::No)->click();
    }
  });
  // Must be running before SaveFileName is called, or nothing would ever answer the dialog.
  poll.start(10);
  FileDialogState state;
  state.lastPath = newFile;  // the dialog opens on the new file's folder and name
  QtPrompts prompts;
  EXPECT_EQ(prompts.SaveFileName(nullptr, state), std::nullopt);
  // One dialog accepted and one cancelled: this shows that answering No leads back to the file
  // dialog instead of ending the save.
  EXPECT_EQ(dialogs, 2);
  return seen;
}

TEST_F(EnglishOption, FileDialogFilterAndNewFileQuestion) {
  TempDir dir;
  // The file is never created. The second pass relies on that too, since the question is asked
  // only for a name that does not exist yet.
  const QString file = QString::fromStdString((dir.path() / "new.vtl").string());
  for (const bool english : {false, true}) {
    ASSERT_TRUE(SetEnglish(english));
    const DialogTexts seen = SaveDialogTexts(file);
    ASSERT_EQ(seen.filters.size(), 1);
    EXPECT_EQ(seen.filters[0].toStdString(),
              english ? "Vantoli files (*.vtl)" : "vantoliファイル(*.vtl)");
    EXPECT_EQ(seen.question.toStdString(),
              (english ? file + " does not exist.\nCreate a new file?"
                       : file + " は存在しません。\n新しく作成しますか？")
                  .toStdString());
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
