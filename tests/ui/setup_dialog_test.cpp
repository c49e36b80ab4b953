// The set-up window: discs placed by clicks, the side to move, the board string through the
// clipboard, and a start refused where neither side could place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <bit>
#include <string>
#include <vector>

#include "record/position_check.h"
#include "rules/notation.h"
#include "ui/SetupBoard.h"
#include "ui/SetupDialog.h"
#include "ui/ui_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// The square must be a valid name, because the parse result is dereferenced unchecked. The shift
// uses the same index that ClickCell takes and SquareAt returns, so the mask can be compared
// directly with a position's discs.
std::uint64_t Bit(const char* square) {
  return std::uint64_t{1} << *ai::ParseSquare(square);
}

// A text that does not parse marks the test as failed and prints the parser's reason, but the test
// runs on with a default board, which is the standard start and not an empty one.
ggf::BoardString Parsed(const std::string& text) {
  std::string error;
  const auto board = ggf::ParseBoardString(text, &error);
  EXPECT_TRUE(board) << text << ": " << error;
  return board.value_or(ggf::BoardString{});
}

// Black's and White's discs, whichever side is to move.
std::uint64_t BlackDiscs(const ggf::BoardString& b) {
  // The position stores discs as own and opp, relative to the side to move, so Black's discs are
  // in own only while Black is to move. Comparing own directly would mix up the colours in the
  // tests where White moves.
  return b.blackToMove ? b.position.own : b.position.opp;
}
std::uint64_t WhiteDiscs(const ggf::BoardString& b) {
  return b.blackToMove ? b.position.opp : b.position.own;
}

// Registers this fixture's scripted prompts for the length of one test, so that messages land in a
// list the test can read. The destructor body runs before the members are destroyed, so the
// pointer is withdrawn while prompts still exists.
struct Setup : ::testing::Test, EnglishOff {
  Setup() { SetPrompts(&prompts); }
  ~Setup() { SetPrompts(nullptr); }
  ScriptedPrompts prompts;
  const ggf::BoardString empty = Parsed(std::string(64, '-') + " X");
};

TEST_F(Setup, OpensOnTheBoardItIsGiven) {
  // Black on a1, White on b1 and White to move. This differs from the standard start in both discs
  // and side, so a dialog that ignored its argument would fail.
  const ggf::BoardString given = Parsed("XO" + std::string(62, '-') + " O");
  SetupDialog dialog(given);
  EXPECT_EQ(dialog.Position(), given);
  EXPECT_TRUE(dialog.WhiteToMove->isChecked());
  EXPECT_EQ(dialog.Counts->text(), "黒 1  白 1");
  EXPECT_TRUE(dialog.isModal());
}

TEST_F(Setup, ClicksTurnASquareRoundItsThreeStates) {
  // The left button steps empty, Black, White, empty and the right button steps the other way. The
  // mixed cases show that both share one state: left, left, right goes Black, White and back to
  // Black.
  enum State { kEmpty, kBlack, kWhite };
  const struct {
    std::vector<bool> clicks;  // true: the right button
    State state;
  } cases[] = {
      {{false}, kBlack},       {{false, false}, kWhite},       {{false, false, false}, kEmpty},
      {{true}, kWhite},        {{true, true}, kBlack},         {{true, true, true}, kEmpty},
      {{false, true}, kEmpty}, {{false, false, true}, kBlack},
  };
  for (const auto& c : cases) {
    SetupDialog dialog(empty);
    for (const bool right : c.clicks) dialog.ClickCell(*ai::ParseSquare("e3"), right);
    const ggf::BoardString b = dialog.Position();
    // The whole mask is compared, not just the bit of e3, so a click that also changed another
    // square fails here.
    EXPECT_EQ(BlackDiscs(b), c.state == kBlack ? Bit("e3") : 0) << c.clicks.size();
    EXPECT_EQ(WhiteDiscs(b), c.state == kWhite ? Bit("e3") : 0) << c.clicks.size();
    EXPECT_EQ(dialog.Counts->text().toStdString(), "黒 " + std::to_string(c.state == kBlack) +
                                                       "  白 " + std::to_string(c.state == kWhite));
  }
}

// The mouse lands on the square that the edges name: row 8 at the top, a1 bottom left.
TEST_F(Setup, TheMouseOnACellSetsThatSquare) {
  SetupDialog dialog(empty);
  dialog.show();
  // The window must be laid out on screen before Grid() is read, as every click point below is
  // computed from that rectangle.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QRect grid = dialog.Board->Grid();
  const int cell = grid.width() / 8;
  const struct {
    // Rows count downwards from 0, so the row's number is 8 - rowFromTop: column 5 with rowFromTop
    // 3 is f5, and rowFromTop 7 is row 1.
    int column, rowFromTop;
    const char* square;
    Qt::MouseButton button;
  } cases[] = {
      {0, 7, "a1", Qt::LeftButton},  {7, 0, "h8", Qt::LeftButton},  {0, 0, "a8", Qt::LeftButton},
      {5, 3, "f5", Qt::RightButton}, {7, 7, "h1", Qt::RightButton},
  };
  for (const auto& c : cases) {
    // The board is emptied in the same window instead of opening a new one, so the grid measured
    // above stays valid for each case.
    dialog.SetPosition(empty);
    // Half a cell is added to reach the middle. With cells 40 wide, column 5 gives 5 * 40 + 20 =
    // 220 from the grid's left edge, well away from the borders.
    const QPoint centre(grid.left() + cell * c.column + cell / 2,
                        grid.top() + cell * c.rowFromTop + cell / 2);
    EXPECT_EQ(dialog.Board->SquareAt(centre), *ai::ParseSquare(c.square));
    QTest::mouseClick(dialog.Board, c.button, {}, centre);
    const ggf::BoardString b = dialog.Position();
    const std::uint64_t want = Bit(c.square);
    EXPECT_EQ(c.button == Qt::LeftButton ? BlackDiscs(b) : WhiteDiscs(b), want) << c.square;
    // The check above looks at the expected colour alone; the union also catches a disc of the
    // other colour or on a second square.
    EXPECT_EQ(BlackDiscs(b) | WhiteDiscs(b), want) << c.square;
  }
  // The coordinates' margin is no square: the last case's disc stays alone.
  EXPECT_EQ(dialog.Board->SquareAt(QPoint(grid.left() - 2, grid.top() + 2)), -1);
  QTest::mouseClick(dialog.Board, Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(std::popcount(BlackDiscs(dialog.Position()) | WhiteDiscs(dialog.Position())), 1);
}

TEST_F(Setup, ClearEmptiesAndStandardRestoresTheStart) {
  // A full board with White to move lets both buttons show what they do to the side as well as to
  // the discs: Clear keeps White, Standard goes back to Black.
  SetupDialog dialog(Parsed(std::string(64, 'O') + " O"));
  dialog.ClearButton->click();
  EXPECT_EQ(dialog.Position(), Parsed(std::string(64, '-') + " O")) << "the side stays";
  EXPECT_EQ(dialog.Counts->text(), "黒 0  白 0");
  dialog.StandardButton->click();
  EXPECT_EQ(dialog.Position(), ggf::BoardString{});
  EXPECT_TRUE(dialog.BlackToMove->isChecked());
  EXPECT_EQ(dialog.Counts->text(), "黒 2  白 2");
}

TEST_F(Setup, TheSideToMoveComesFromTheRadioButtons) {
  SetupDialog dialog(ggf::BoardString{});
  dialog.WhiteToMove->click();
  const ggf::BoardString b = dialog.Position();
  EXPECT_FALSE(b.blackToMove);
  // Changing the side must exchange own and opp while each disc keeps its colour. If only the flag
  // changed, the two colours would appear swapped here.
  EXPECT_EQ(BlackDiscs(b), Bit("d5") | Bit("e4"));
  EXPECT_EQ(WhiteDiscs(b), Bit("d4") | Bit("e5"));
}

TEST_F(Setup, CopyThenPasteGivesTheSameBoard) {
  const ggf::BoardString set = Parsed("XO-X----" + std::string(48, '-') + "-------O O");
  SetupDialog dialog(set);
  dialog.CopyButton->click();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), ggf::FormatBoardString(set));
  // Another board is put in between, so the comparison after the paste cannot pass merely because
  // the dialog still held the copied one.
  dialog.StandardButton->click();
  dialog.PasteButton->click();
  EXPECT_EQ(dialog.Position(), set);
  EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(Setup, PasteReadsABoardStringOrChangesNothing) {
  const ggf::BoardString set = Parsed("XO" + std::string(62, '-') + " O");
  const struct {
    std::string clipboard;
    bool good;
    std::string named;  // what the message names
  } cases[] = {
      // GGF's rows with blanks, '*' for Black, lower case.
      {"******** oooooooo -------- -------- -------- -------- -------- -------- *", true, ""},
      {std::string(64, '-') + " O\n", true, ""},
      // An FForum file's first line: its answers after the side are left out.
      {"--XXXXX--OOOXX-O-OOOXXOX-OXOXOXXOXXXOXXX--XOXOXX-XXXOOO--OOOOO-- X; G8:+18; H1:+12; "
       "H7:+6; A2:+6;",
       true, ""},
      {"", false, "0 squares"},
      {"f5d6c3", false, "square a1 is 'f'"},
      {std::string(64, '-'), false, "side to move is missing"},
      {std::string(64, '-') + " X extra", false, "follows the side to move"},
      {std::string(100000, 'Z'), false, "square a1 is 'Z'"},
  };
  for (const auto& c : cases) {
    prompts.messages.clear();
    // Each case starts from the same two-disc board, which is what a refused paste must leave
    // behind.
    SetupDialog dialog(set);
    QApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
    dialog.PasteButton->click();
    if (c.good) {
      // The expected board comes from the parser itself, so the dialog must take the text exactly
      // as ParseBoardString reads it, the side to move included.
      EXPECT_EQ(dialog.Position(), Parsed(c.clipboard));
      EXPECT_TRUE(prompts.messages.empty());
      continue;
    }
    EXPECT_EQ(dialog.Position(), set) << c.clipboard.substr(0, 20);
    // Stops the test when there is no message, because the next line indexes the list. Only 20
    // characters are printed, since one case holds 100000.
    ASSERT_EQ(prompts.messages.size(), 1u) << c.clipboard.substr(0, 20);
    EXPECT_TRUE(prompts.messages[0].contains(QString::fromStdString(c.named)))
        << prompts.messages[0].toStdString();
  }
}

TEST_F(Setup, StartIsRefusedWhereNeitherSideCanPlace) {
  // One side able to place is enough, even if it is not the side to move. The refused boards have
  // no disc to turn, no empty square, or two discs on a1 and h1 that do not touch.
  const struct {
    std::string board;
    bool accepted;
  } cases[] = {
      {ggf::FormatBoardString({}), true},
      {"XO" + std::string(62, '-') + " O", true},  // White passes, Black takes c1
      {std::string(64, '-') + " X", false},
      {std::string(64, 'X') + " O", false},
      {"X------O" + std::string(56, '-') + " X", false},
  };
  for (const auto& c : cases) {
    prompts.messages.clear();
    SetupDialog dialog(Parsed(c.board));
    // The dialog is shown so that its visibility tells a closed window from one that stayed open.
    // Rejected alone would not, as it is also a dialog's result before it has finished.
    dialog.show();
    dialog.StartButton->click();
    if (c.accepted) {
      EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.board;
      EXPECT_FALSE(dialog.isVisible()) << c.board;
      EXPECT_TRUE(prompts.messages.empty()) << c.board;
    } else {
      EXPECT_TRUE(dialog.isVisible()) << c.board;
      EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.board;
      ASSERT_EQ(prompts.messages.size(), 1u) << c.board;
      EXPECT_EQ(prompts.messages[0].toStdString(), kNoPlayableMoveMessage);
      EXPECT_EQ(dialog.Position(), Parsed(c.board)) << "the board is kept to be changed";
    }
  }
}

TEST_F(Setup, InEnglish) {
  // The language is switched before the dialog is built, so the texts set during construction are
  // covered too.
  ASSERT_TRUE(SetEnglish(true));
  SetupDialog dialog(ggf::BoardString{});
  EXPECT_EQ(dialog.windowTitle(), "Set up position");
  EXPECT_EQ(dialog.Counts->text(), "Black 2  White 2");
  EXPECT_EQ(dialog.ToMove->title(), "To move");
  // The search goes through nested children as well, so radio buttons inside group boxes are
  // checked along with the push buttons.
  for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    EXPECT_FALSE(HasJapanese(b->text())) << b->text().toStdString();
  dialog.ClearButton->click();
  dialog.StartButton->click();
  ASSERT_EQ(prompts.messages.size(), 1u);
  EXPECT_EQ(prompts.messages[0], "Neither side has a legal move");
  // One character counts as one square, hence the "1 squares" below. The list is not cleared after
  // the refused start, so this message is the second.
  QApplication::clipboard()->setText("x");
  dialog.PasteButton->click();
  ASSERT_EQ(prompts.messages.size(), 2u);
  EXPECT_EQ(prompts.messages[1].toStdString(),
            "The text on the clipboard is not a position: the board has 1 squares instead of 64");
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
