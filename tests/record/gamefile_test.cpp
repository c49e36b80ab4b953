#include "record/gamefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "ai/notation.h"
#include "record/convert.h"
#include "record/recordfile.h"
#include "support/test_support.h"

namespace vtl {
namespace {

ggf::Game Played(const std::string& black, const std::string& white,
                 std::initializer_list<const char*> moves) {
  ggf::Game game;
  game.black = black;
  game.white = white;
  for (const char* move : moves) game.AddMove(*ai::ParseSquare(move));
  return game;
}

TEST(ReadGameFile, ReadsEveryGameOfAFile) {
  test::TempDir dir;
  const ggf::Game first = Played("ann", "bob", {"f5", "d6"});
  const ggf::Game second = Played("cy", "dee", {"f5", "f6", "e6"});
  test::WriteFile("games.ggf", ggf::WriteGame(first) + "\n" + ggf::WriteGame(second) + "\n");
  const GameFileRead read = ReadGameFile("games.ggf");
  EXPECT_EQ(read.error, "");
  ASSERT_EQ(read.games.size(), 2u);
  EXPECT_EQ(read.games[0], first);
  EXPECT_EQ(read.games[1], second);
}

TEST(ReadGameFile, RefusalsNameTheFileAndWhatIsWrong) {
  test::TempDir dir;
  const std::string good = ggf::WriteGame(Played("ann", "bob", {"f5"}));
  std::string bad = ggf::WriteGame(Played("cy", "dee", {"f5"}));
  bad.replace(bad.find("B[f5]"), 5, "B[a1]");
  test::WriteFile("bad.ggf", good + bad);
  test::WriteFile("empty.ggf", "");
  std::filesystem::create_directory("folder");
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  // Sparse: one byte past the limit costs no disk.
  { test::WriteFile("huge.ggf", ""); }
  std::filesystem::resize_file("huge.ggf", kMaxGameFileBytes + 1);

  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"missing.ggf", FormatText(kCannotOpenMessage, "missing.ggf")},
      {"folder", FormatText(kNotRegularFileMessage, "folder")},
      {"fifo", FormatText(kNotRegularFileMessage, "fifo")},
      {"/dev/zero", FormatText(kNotRegularFileMessage, "/dev/zero")},
      {"huge.ggf", FormatText(kTooLargeMessage, "huge.ggf")},
      {"empty.ggf", "ファイル empty.ggf の対局を読み込めません: the text holds no GGF game"},
  };
  for (const auto& c : cases) {
    const GameFileRead read = ReadGameFile(c.path);
    EXPECT_EQ(read.error, c.error) << c.path;
    EXPECT_TRUE(read.games.empty()) << c.path;
  }
  // The bad game is named by its number in the file, and the good one before it is not kept.
  const GameFileRead read = ReadGameFile("bad.ggf");
  EXPECT_TRUE(read.games.empty());
  EXPECT_EQ(read.error.rfind("ファイル bad.ggf の対局を読み込めません: game 2: ", 0), 0u)
      << read.error;
}

TEST(ReadGameFile, APercentInTheNameStaysAsItIs) {
  test::TempDir dir;
  test::WriteFile("100%s.ggf", "junk");
  const GameFileRead read = ReadGameFile("100%s.ggf");
  EXPECT_EQ(read.error.rfind("ファイル 100%s.ggf の対局を読み込めません: ", 0), 0u) << read.error;
  EXPECT_NE(read.error.find("'junk'"), std::string::npos) << read.error;
}

}  // namespace
}  // namespace vtl
