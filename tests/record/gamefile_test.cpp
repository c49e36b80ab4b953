#include "record/gamefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "record/convert.h"
#include "record/recordfile.h"
#include "rules/notation.h"
#include "support/test_support.h"

namespace vtl {
namespace VTL_TEST_FILE {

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
  EXPECT_EQ(read.error.Text(), "");
  EXPECT_FALSE(read.cancelled);
  ASSERT_EQ(read.games.size(), 2u);
  EXPECT_EQ(read.games.Game(0), first);
  EXPECT_EQ(read.games.Game(1), second);
  EXPECT_EQ(read.games.Get(1, GameRows::kBlack), "cy");
  EXPECT_EQ(read.games.Placements(1), 3);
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
  // A million and one games of five bytes.
  {
    std::string many;
    many.reserve(5 * (kMaxGames + 1));
    for (std::size_t i = 0; i <= kMaxGames; ++i) many += "(;;)\n";
    test::WriteFile("many.ggf", many);
  }

  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"missing.ggf", Message(kCannotOpenMessage, {"missing.ggf"}).Text()},
      {"folder", Message(kNotRegularFileMessage, {"folder"}).Text()},
      {"fifo", Message(kNotRegularFileMessage, {"fifo"}).Text()},
      {"/dev/zero", Message(kNotRegularFileMessage, {"/dev/zero"}).Text()},
      {"huge.ggf", Message(kGameFileTooLargeMessage, {"huge.ggf"}).Text()},
      {"many.ggf", Message(kTooManyGamesMessage, {"many.ggf"}).Text()},
      {"empty.ggf", "ファイル empty.ggf の対局を読み込めません: the text holds no GGF game"},
  };
  for (const auto& c : cases) {
    const GameFileRead read = ReadGameFile(c.path);
    EXPECT_EQ(read.error.Text(), c.error) << c.path;
    EXPECT_TRUE(read.games.empty()) << c.path;
    EXPECT_FALSE(read.cancelled) << c.path;
  }
  // The bad game is named by its number in the file, and the good one before it is not kept.
  const GameFileRead read = ReadGameFile("bad.ggf");
  EXPECT_TRUE(read.games.empty());
  EXPECT_EQ(read.error.Text().rfind("ファイル bad.ggf の対局を読み込めません: game 2: ", 0), 0u)
      << read.error.Text();
}

// The messages say the limits that the reader keeps.
TEST(ReadGameFile, TheLimitsMessagesSayTheLimits) {
  EXPECT_NE(kGameFileTooLargeMessage.find(std::to_string(kMaxGameFileBytes >> 20) + " MB"),
            std::string_view::npos);
  EXPECT_EQ(kMaxGames, 1'000'000u);
  EXPECT_NE(kTooManyGamesMessage.find("1,000,000 局"), std::string_view::npos);
}

TEST(ReadGameFile, APercentInTheNameStaysAsItIs) {
  test::TempDir dir;
  test::WriteFile("100%s.ggf", "junk");
  const GameFileRead read = ReadGameFile("100%s.ggf");
  EXPECT_EQ(read.error.Text().rfind("ファイル 100%s.ggf の対局を読み込めません: ", 0), 0u)
      << read.error.Text();
  EXPECT_NE(read.error.Text().find("'junk'"), std::string::npos) << read.error.Text();
}

// A file of 3 MB: the reading tells its progress, the first tenth for the file's reading and the
// rest for its games, and stops with nothing when the progress says so.
TEST(ReadGameFile, TheProgressGoesUpAndItsCancelLeavesNothing) {
  test::TempDir dir;
  const std::string game = ggf::WriteGame(Played("ann", "bob", {"f5", "d6", "c3"})) + "\n";
  std::string text;
  while (text.size() < (std::size_t{3} << 20)) text += game;
  test::WriteFile("games.ggf", text);

  std::vector<double> told;
  const GameFileRead read = ReadGameFile("games.ggf", [&](double done) {
    told.push_back(done);
    return true;
  });
  ASSERT_EQ(read.error.Text(), "");
  EXPECT_EQ(read.games.size(), text.size() / game.size());
  ASSERT_GE(told.size(), 10u);
  EXPECT_EQ(told.front(), 0.0);
  EXPECT_EQ(told.back(), 1.0);
  for (std::size_t i = 1; i < told.size(); ++i) EXPECT_LE(told[i - 1], told[i]) << i;
  // Before each of the file's four pieces of 1 MB, then the checking from a tenth on.
  EXPECT_DOUBLE_EQ(told[1], 0.1 * (1 << 20) / static_cast<double>(text.size()));
  EXPECT_LT(told[3], 0.1);
  EXPECT_EQ(told[4], 0.1);

  for (const int stopAt : {0, 1, 5}) {
    SCOPED_TRACE(stopAt);
    int calls = 0;
    const GameFileRead stopped =
        ReadGameFile("games.ggf", [&](double) { return calls++ < stopAt; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_EQ(stopped.error.Text(), "");
    EXPECT_TRUE(stopped.games.empty());
    EXPECT_EQ(calls, stopAt + 1);
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
