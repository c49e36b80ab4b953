// The kept game's file: written whole, never through a link, and never losing a file that is
// not a kept game. The window's side is in tests/ui/resume_test.cpp.
#include "record/keptfile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "record/convert.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace fs = std::filesystem;

// Each move is two characters, so this text holds two moves, f5 and d6. The text below differs
// only in its second move: a1 is not a move White can play after f5, so one good move, f5, comes
// before the damage.
const std::string kKept = "Vantoli unfinished game 1\nBlack=0\nWhite=3\nMoves=f5d6\n";
const std::string kDamaged = "Vantoli unfinished game 1\nBlack=0\nWhite=3\nMoves=f5a1\n";

// Sorted because directory_iterator gives entries in no set order. It does not go into subfolders,
// and it throws if the folder is missing.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The lines of a report as they read.
std::vector<std::string> Texts(const std::vector<Message>& report) {
  std::vector<std::string> texts;
  for (const Message& line : report) texts.push_back(line.Text());
  return texts;
}

// Turns the outcome into one string: the text of the Error thrown, or "(kept)" when nothing was
// thrown, so a write that should fail but succeeds shows up as a plain mismatch. The report of a
// successful call is dropped here.
std::string KeepError(const std::string& path, std::string_view text) {
  try {
    KeepGameFile(path, text);
  } catch (const Error& e) {
    return e.what();
  }
  return "(kept)";
}

// Neither data nor data/vantoli exists beforehand, so the first write has to create both folders.
TEST(KeptGameFile, WrittenWholeInANewFolderReadBackAndRemoved) {
  TempDir dir;
  const fs::path path = dir.path() / "data" / "vantoli" / "unfinished-game.txt";
  EXPECT_TRUE(KeepGameFile(path.string(), kKept).empty());
  EXPECT_EQ(ReadFile(path), kKept);
  EXPECT_EQ(Names(path.parent_path()), std::vector<std::string>{"unfinished-game.txt"})
      << "no temporary file is left";
  // A newer game replaces it.
  const std::string newer = "Vantoli unfinished game 1\nBlack=1\nWhite=0\nMoves=f5d6c3\n";
  // An intact kept game is simply overwritten: the empty report means that nothing was moved
  // aside.
  EXPECT_TRUE(KeepGameFile(path.string(), newer).empty());
  EXPECT_EQ(ReadFile(path), newer);

  const KeptGameFound found = ReadKeptGameFile(path.string());
  ASSERT_TRUE(found.game);
  EXPECT_EQ(found.game->black, 1);
  // Six characters, f5d6c3, make three moves and so three rows.
  EXPECT_EQ(found.game->rows.size(), 3u);
  EXPECT_TRUE(found.report.empty());
  EXPECT_TRUE(fs::exists(path)) << "reading keeps it";

  // Empty text asks for removal instead of a write.
  EXPECT_TRUE(KeepGameFile(path.string(), "").empty());
  EXPECT_FALSE(fs::exists(path));
  // Nothing there: nothing to read, nothing to remove.
  EXPECT_FALSE(ReadKeptGameFile(path.string()).game);
  EXPECT_TRUE(ReadKeptGameFile(path.string()).report.empty());
  // Removing twice is no error: the second call neither throws nor reports.
  EXPECT_TRUE(KeepGameFile(path.string(), "").empty());
}

TEST(KeptGameFile, ALinkIsNeitherReadNorWrittenNorRemoved) {
  TempDir dir;
  const fs::path path = dir.path() / "unfinished-game.txt";
  const fs::path target = dir.path() / "elsewhere.txt";
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling" : "to a kept game");
    // fs::remove deletes a link itself, not what it points to, and does not mind a missing path.
    // Both names have to go, or create_symlink would fail in the second round and the link would
    // not dangle.
    fs::remove(target);
    fs::remove(path);
    if (!dangling) WriteFile(target, kKept);
    fs::create_symlink(target, path);
    const KeptGameFound found = ReadKeptGameFile(path.string());
    EXPECT_FALSE(found.game);
    EXPECT_EQ(Texts(found.report),
              std::vector<std::string>{Message(kKeptGameLinkMessage, {path.string()}).Text()});
    EXPECT_EQ(KeepError(path.string(), kKept),
              Message(kKeptGameLinkNotWrittenMessage, {path.string()}).Text());
    // A write over the link throws, but a removal returns quietly with an empty report and leaves
    // the link in place.
    EXPECT_TRUE(KeepGameFile(path.string(), "").empty());
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(fs::read_symlink(path), target);
    // In the dangling round this shows that the write did not create the target through the link.
    EXPECT_EQ(fs::exists(target), !dangling);
    if (!dangling) {
      EXPECT_EQ(ReadFile(target), kKept);
    }
    // The link alone when dangling, the link and its target otherwise.
    EXPECT_EQ(Names(dir.path()).size(), dangling ? 1u : 2u) << "no temporary file is left";
  }
}

// A folder or a FIFO: reported, never waited on, and left as it is.
TEST(KeptGameFile, SomethingElseInItsPlaceIsLeftAsItIs) {
  TempDir dir;
  const fs::path path = dir.path() / "unfinished-game.txt";
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "folder");
    // The second round removes the folder of the first, which works only while that folder is
    // empty.
    fs::remove(path);
    if (fifo)
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    else
      fs::create_directory(path);
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that waited
    // would hang the test here.
    const KeptGameFound found = ReadKeptGameFile(path.string());
    EXPECT_FALSE(found.game);
    EXPECT_EQ(
        Texts(found.report),
        std::vector<std::string>{Message(kKeptGameUnreadableMessage, {path.string()}).Text()});
    EXPECT_EQ(KeepError(path.string(), kKept),
              Message(kCannotCreateMessage, {path.string()}).Text());
    EXPECT_TRUE(KeepGameFile(path.string(), "").empty());
    EXPECT_EQ(fs::is_fifo(path), fifo);
    EXPECT_EQ(fs::is_directory(path), !fifo);
    EXPECT_EQ(Names(dir.path()).size(), 1u);
  }
}

// The exit keeps a game over a damaged file only once the damaged file is aside, and
// removes only a kept game.
TEST(KeptGameFile, ADamagedFileIsMovedAsideBeforeTheGameIsWrittenAndNeverRemoved) {
  TempDir dir;
  const fs::path path = dir.path() / "unfinished-game.txt";
  const fs::path aside = dir.path() / "unfinished-game.damaged.txt";
  WriteFile(path, kDamaged);
  // The removal leaves a damaged file without a throw or a report; only the write below moves it.
  EXPECT_TRUE(KeepGameFile(path.string(), "").empty());
  EXPECT_EQ(ReadFile(path), kDamaged) << "not a kept game: not removed";

  const std::vector<Message> report = KeepGameFile(path.string(), kKept);
  // The order matters: first that the file was moved, then the reason, here that a1 as move 2 is
  // not open to White, and last the new name.
  EXPECT_EQ(Texts(report), (std::vector<std::string>{
                               Message(kKeptGameMovedAtExitMessage, {path.string()}).Text(),
                               "2 手目の 'a1' は白の打てる手ではありません",
                               Message(kKeptGameSetAsideMessage, {aside.string()}).Text(),
                           }));
  EXPECT_EQ(ReadFile(path), kKept);
  EXPECT_EQ(ReadFile(aside), kDamaged);
}

// Every name for a damaged file taken: it stays where it is, and the exit writes nothing
// over it.
TEST(KeptGameFile, WithNoFreeNameTheDamagedFileStaysAndIsNotReplaced) {
  TempDir dir;
  const fs::path path = dir.path() / "unfinished-game.txt";
  WriteFile(dir.path() / "unfinished-game.damaged.txt", "first");
  // With the unnumbered name above, the numbers 2 to 100 make 100 taken names.
  for (int n = 2; n <= 100; ++n)
    WriteFile(dir.path() / ("unfinished-game.damaged-" + std::to_string(n) + ".txt"), "older");
  WriteFile(path, kDamaged);

  // Reading also tries to set the damaged file aside. That fails here, yet the game is still
  // returned with the one row for f5, and the report ends with the failure.
  const KeptGameFound found = ReadKeptGameFile(path.string());
  ASSERT_TRUE(found.game) << "the moves before the damage still come back";
  EXPECT_EQ(found.game->rows.size(), 1u);
  EXPECT_EQ(Texts(found.report), (std::vector<std::string>{
                                     Message(kKeptGamePartMessage, {path.string(), "2"}).Text(),
                                     "2 手目の 'a1' は白の打てる手ではありません",
                                     std::string(kKeptGameNotSetAsideMessage),
                                 }));
  EXPECT_EQ(ReadFile(path), kDamaged);

  // The same lack of a name makes the write throw, since going on would destroy the only copy of
  // the damaged file.
  EXPECT_EQ(KeepError(path.string(), kKept),
            Message(kKeptGameNotReplacedMessage, {path.string()}).Text());
  EXPECT_EQ(ReadFile(path), kDamaged);
  EXPECT_EQ(ReadFile(dir.path() / "unfinished-game.damaged.txt"), "first");
  // The 100 taken names and the damaged file itself.
  EXPECT_EQ(Names(dir.path()).size(), 101u) << "no temporary file is left";
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
