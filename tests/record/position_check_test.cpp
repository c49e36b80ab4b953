/*
 * Checks which boards can be played on. Each board text is parsed by ParseBoardString and given to
 * WhyUnplayable, which answers with an empty text as long as either side can place a disc, even if
 * the side to move must pass, and with kNoPlayableMoveMessage otherwise.
 */
#include "record/position_check.h"

#include <gtest/gtest.h>

#include <string>

namespace vtl {
namespace VTL_TEST_FILE {

// Row 1 (a1..h1) first; the other rows empty unless the case says otherwise.
std::string Board(const std::string& firstRows, char toMove) {
  std::string squares = firstRows;
  // Pads the given squares with empty ones to the 64 the board text needs; the side to move
  // follows after a space.
  squares.resize(64, '-');
  return squares + ' ' + toMove;
}

TEST(WhyUnplayable, OnlyABoardWhereNeitherSideCanPlaceIsRefused) {
  struct Case {
    const char* what;
    std::string board;
    bool playable;
  };
  const std::string full(64, 'X');
  const Case cases[] = {
      {"the standard start", ggf::FormatBoardString({}), true},
      {"the standard start, White to move", ggf::FormatBoardString({ai::OpeningPosition(), false}),
       true},
      // Black a1, White b1: only Black can take c1.
      {"Black to move takes c1", Board("XO", 'X'), true},
      {"White to move must pass", Board("XO", 'O'), true},
      {"the empty board", Board("", 'X'), false},
      {"a full board", full + " O", false},
      {"one colour only", Board("XXXXXXXX", 'O'), false},
      {"discs apart, nothing to bracket", Board("X------O", 'X'), false},
      {"a full row but one empty square, nothing to bracket", Board("XXXXXXX-", 'O'), false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto board = ggf::ParseBoardString(c.board, &error);
    // Stops the test here on a text that does not parse, because the optional is dereferenced
    // next.
    ASSERT_TRUE(board) << c.what << ": " << error;
    const std::string_view why = WhyUnplayable(*board);
    if (c.playable)
      EXPECT_TRUE(why.empty()) << c.what << ": " << why;
    else
      EXPECT_EQ(why, kNoPlayableMoveMessage) << c.what;
  }
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl
