// Files that are not what the windows expect, chosen in the open dialog or found as Vtl.ini:
// each gives its error box, keeps what was there, and never waits or reads forever.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <string>

#include "record/recordfile.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace fs = std::filesystem;

// The two moves go straight into the list without a game, giving a refused load something to
// destroy. The checks at the end look for them after each file.
TEST(UnusualFiles, TheLoadButtonRefusesWhatIsNoRecordFileAndKeepsTheList) {
  Windows w;
  w.moves.AddMove(true, 2, 4);
  w.moves.AddMove(false, 2, 5);
  const fs::path dir = w.dir.path();
  // Opening a pipe for reading normally blocks until a writer appears, so a plain open would hang
  // the test here.
  ASSERT_EQ(mkfifo((dir / "pipe.vtl").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero.vtl");
  { std::ofstream create(dir / "big.vtl"); }
  // Extends the empty file to one record more than kMaxRecords without writing the data out.
  fs::resize_file(dir / "big.vtl", (kMaxRecords + 1) * kMoveRecordSize);

  const struct {
    fs::path file;
    const char* message;
  } cases[] = {
      {dir / "pipe.vtl", "ファイル %1 は開けません"},
      {dir / "zero.vtl", "ファイル %1 は開けません"},
      {dir / "big.vtl", "ファイル %1 は大きすぎて読み込めません"},
  };
  for (const auto& c : cases) {
    const QString name = QString::fromStdString(c.file.string());
    SCOPED_TRACE(c.file.string());
    w.prompts.errors.clear();
    // Exactly one answer is queued for each click; a second file prompt would find the queue empty
    // and count as a cancel.
    w.prompts.fileAnswers = {name};
    w.record->Button1->click();
    ASSERT_EQ(w.prompts.errors.size(), 1u);
    EXPECT_EQ(w.prompts.errors[0], QString::fromUtf8(c.message).arg(name));
    EXPECT_TRUE(w.prompts.messages.empty());
    EXPECT_EQ(w.record->StringGrid1->model()->rowCount(), 2);
    EXPECT_EQ(w.moves.Cell(2, 2), "2");
    EXPECT_EQ(w.moves.Cell(3, 2), "5");
  }
}

TEST(UnusualFiles, AVtlIniThatNeverEndsIsReportedOnceAndTheDefaultsApply) {
  // Creation is put off so that the link already stands in the current folder when the windows
  // first look for their settings.
  Windows w({}, false);
  fs::create_symlink("/dev/zero", "Vtl.ini");
  w.Create();
  ASSERT_EQ(w.prompts.errors.size(), 1u);
  EXPECT_EQ(w.prompts.errors[0], "ファイル Vtl.ini は開けません");
  EXPECT_EQ(w.main->pos(), QPoint(50, 50));
  EXPECT_EQ(w.record->pos(), QPoint(500, 50));
  EXPECT_TRUE(w.game().WhiteIsComputer);
  // Removes the link itself, not the device it points to, before the windows are destroyed.
  fs::remove("Vtl.ini");
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
