/*
 * Takes the two windows from creation to destruction and checks what they read from Vtl.ini at the
 * start and leave in it at the end. The player choice, the window positions and the record mark
 * are changed through menu commands and move(), or come from text handed to Windows. The file is
 * compared whole, with its section order and CR LF line ends, so it must be read after Destroy()
 * or DestroyWindows().
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include <functional>

#include <filesystem>

#include "ui/Shutdown.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// A stored player value is 0 for a person and 1 to 3 for the computer's level, so W_Level2 gives
// WhitePlayer=2. RecordShow holds the mark that MenuShowRec sets.
TEST(Lifecycle, ARunWithoutSettingsWritesTheTenLines) {
  Windows w;
  w.main->Menus().W_Level2->trigger();
  w.main->Menus().MenuShowRec->trigger();
  w.main->move(120, 80);
  w.record->move(530, 60);
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=2\r\n[MainForm]\r\nXPos=120\r\nYPos=80\r\n"
            "RecordShow=1\r\n[FormRecord]\r\nXPos=530\r\nYPos=60\r\n");
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_TRUE(w.prompts.messages.empty());
}

// The program's own shutdown, as main() ends: destroyed the other way round, the main
// window's sections would be lost.
TEST(Lifecycle, TheProgramsShutdownWritesTheWholeFile) {
  Windows w;
  w.main->Menus().B_Level3->trigger();
  w.main->move(120, 80);
  w.record->move(530, 60);
  // release() gives up w's hold on both windows, so that they are not destroyed a second time when
  // w goes.
  DestroyWindows(w.main.release(), w.record.release());
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=120\r\nYPos=80\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=530\r\nYPos=60\r\n");
  EXPECT_TRUE(w.prompts.errors.empty());
  EXPECT_TRUE(w.prompts.messages.empty());
}

TEST(Lifecycle, UnchangedDefaultsAreWrittenBack) {
  Windows w;
  EXPECT_EQ(w.main->pos(), QPoint(50, 50));
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=0\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\nYPos=50\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
}

TEST(Lifecycle, AHandEditedFileIsReadAndWrittenBackClean) {
  // Line ends of all three kinds, blanks, other letter case and hexadecimal are accepted: $0 is 0
  // and 0x20 is 32. 12abc is no number, so XPos stays at its default 500, as does the missing YPos
  // at 50. The remark line is not written back.
  Windows w(
      "; my settings\n[players]\nblackplayer = 3\r\nWhitePlayer=$0\r\n[ mainform ]\rxpos = 0x20\n"
      "YPos=-30\nRecordShow=2\n[FormRecord]\nXPos=12abc\n");
  EXPECT_EQ(w.main->pos(), QPoint(32, -30));
  EXPECT_TRUE(w.game().BlackIsComputer);
  EXPECT_EQ(w.game().BlackLevel, 3);
  EXPECT_FALSE(w.game().WhiteIsComputer);
  EXPECT_FALSE(w.main->RecordMark()) << "only 1 sets the mark";
  EXPECT_EQ(w.record->pos(), QPoint(500, 50));
  w.Destroy();
  EXPECT_EQ(ReadFile("Vtl.ini"),
            "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=0\r\n[MainForm]\r\nXPos=32\r\nYPos=-30\r\n"
            "RecordShow=0\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n");
}

TEST(Lifecycle, RecordShowOneSetsTheMarkButShowsNothing) {
  Windows w("[MainForm]\r\nRecordShow=1\r\n");
  EXPECT_TRUE(w.main->RecordMark());
  EXPECT_TRUE(w.main->Menus().MenuShowRec->isChecked());
  EXPECT_FALSE(w.record->isVisible());
}

TEST(Lifecycle, AnUnreadableFileIsReportedOnceAndTheDefaultsApply) {
  // Creation is put off until a folder stands where the settings file would be; otherwise the
  // defaults would be read with no error.
  Windows w({}, false);
  std::filesystem::create_directory("Vtl.ini");
  w.Create();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], "ファイル Vtl.ini は開けません");
  EXPECT_EQ(w.main->pos(), QPoint(50, 50));
  EXPECT_TRUE(w.game().WhiteIsComputer);
  EXPECT_FALSE(w.game().Initializing);
  EXPECT_EQ(w.record->pos(), QPoint(500, 50));
}

TEST(Lifecycle, ASettingsFileThatCannotBeWrittenGivesTwoErrorBoxes) {
  Windows w;
  // Made only after the windows have read their settings, so the errors counted below come from
  // writing alone.
  std::filesystem::create_directory("Vtl.ini");
  w.Destroy();
  EXPECT_EQ(w.prompts.errors.size(), 2u);
  EXPECT_TRUE(w.prompts.messages.empty()) << "neither Error01 nor Error02";
  EXPECT_TRUE(std::filesystem::is_directory("Vtl.ini"));
}

TEST(Lifecycle, EveryWayOfClosingEndsTheProgramAndWritesTheSameFile) {
  struct Case {
    const char* name;
    std::function<void(TMainForm&)> close;
  } cases[] = {
      {"End button", [](TMainForm& f) { f.Menus().End_Button->click(); }},
      {"End menu item", [](TMainForm& f) { f.Menus().EndX1->trigger(); }},
      {"window manager's close", [](TMainForm& f) { f.windowHandle()->close(); }},
      {"close command", [](TMainForm& f) { f.close(); }},
  };
  for (const Case& c : cases) {
    Windows w;
    // Watches from before the close, so that a signal sent twice by one way of closing is counted
    // too.
    QSignalSpy closed(w.main.get(), &TMainForm::closed);
    w.main->Menus().B_Level3->trigger();
    w.main->Menus().MenuShowRec->trigger();  // the record window being shown keeps nothing alive
    c.close(*w.main);
    EXPECT_EQ(closed.count(), 1) << c.name;
    EXPECT_FALSE(w.main->isVisible()) << c.name;
    // Closing has only hidden the window, and the object still answers above; the file is compared
    // once the windows are destroyed.
    w.Destroy();
    EXPECT_EQ(ReadFile("Vtl.ini"),
              "[Players]\r\nBlackPlayer=3\r\nWhitePlayer=1\r\n[MainForm]\r\nXPos=50\r\n"
              "YPos=50\r\nRecordShow=1\r\n[FormRecord]\r\nXPos=500\r\nYPos=50\r\n")
        << c.name;
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
