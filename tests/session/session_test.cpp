// The session's scheduling of the thinking thread. Every answer to work that was replaced must
// be dropped.
#include "session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rules/notation.h"
#include "search/book.h"
#include "session/session_fixture.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

// The order of the thread's work: the computer's move, a hint, a review, the move values.
TEST(SessionSchedule, TheMoreUrgentWorkRunsFirstAndTheRestWaits) {
  // Each row asks for work through ask and names what must be running once the session has
  // settled. busy is the host's flag: a hint or a due computer move turns it on, while a review or
  // the values alone leave it off.
  const struct Case {
    const char* name;
    void (*ask)(Fixture&);
    Work running;
    bool busy;
  } cases[] = {
      {"values alone", [](Fixture& f) { f.session.SetMoveValues(true); }, Work::Values, false},
      {"a hint without values", [](Fixture& f) { f.session.RequestHint(); }, Work::Hint, true},
      {"a hint over values: the values run at its rank",
       [](Fixture& f) {
         // The values are already running when the hint is asked for, and they serve it, so
         // Running still says Values. What tells this row from the values alone is that busy turns
         // true.
         f.session.SetMoveValues(true);
         f.Settle();
         f.session.RequestHint();
       },
       Work::Values, true},
      {"a review over values",
       [](Fixture& f) {
         f.session.SetMoveValues(true);
         f.Settle();
         f.Review();
       },
       Work::Review, false},
      {"a hint over a review",
       [](Fixture& f) {
         // Nothing settles between the two requests, so the hint has to win by rank although the
         // review was asked for first.
         f.Review();
         f.session.RequestHint();
       },
       Work::Hint, true},
      {"the computer's move over a review",
       [](Fixture& f) {
         f.Click(2, 4);
         f.Review();
       },
       Work::Move, true},
      {"the computer's move over values",
       [](Fixture& f) {
         f.session.SetMoveValues(true);
         f.Settle();
         f.Click(2, 4);
         f.Settle();
       },
       Work::Move, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.session.Start();
    c.ask(f);
    f.Settle();
    EXPECT_EQ(f.session.Running(), c.running);
    EXPECT_EQ(f.host.busy, c.busy);
    ASSERT_NE(f.worker, nullptr);
    // Requests are numbered upwards and cancelled marks how far they have been withdrawn, so the
    // newest one is alive while its number lies above that mark.
    EXPECT_EQ(f.worker->cancelled < f.Latest(), true) << "the latest request runs";
  }
}

// The computer's move draws from the book within its level's margin, with a number from the
// program's generator; the hint asks for the book's best.
TEST(SessionSchedule, TheMoveAndTheHintAskWithTheBook) {
  // Declared outside the lambda because the limits carry a pointer to it, which is compared after
  // the fixture that made the request is gone.
  const ai::book::Book book;
  // Every call builds its own session and returns a copy of the newest request's limits, so two
  // calls differ in nothing but the clock value and the work asked for.
  const auto asked = [&](std::uint32_t millisecond, void (*ask)(Fixture&)) {
    Fixture f(0, 4);
    f.book = &book;
    f.millisecond = millisecond;
    f.session.Start();
    ask(f);
    f.Settle();
    return f.worker->requests.at(f.Latest()).limits;
  };
  const auto move = [](Fixture& f) { f.Click(2, 4); };
  const ai::Limits a = asked(1, move), b = asked(2, move);
  EXPECT_EQ(a.book, &book);
  EXPECT_EQ(a.bookMargin, ai::kLevel4BookMargin);
  EXPECT_NE(a.bookDraw, b.bookDraw) << "another millisecond, another draw";
  const ai::Limits hint = asked(1, [](Fixture& f) { f.session.RequestHint(); });
  EXPECT_EQ(hint.book, &book);
  // A margin of 0 leaves no room for a move below the best, unlike the margin of level 4 above.
  EXPECT_EQ(hint.bookMargin, 0);
}

// Whatever replaces the work under way, its late answer changes nothing.
TEST(SessionSchedule, AnAnswerToReplacedWorkIsNeverDelivered) {
  const struct Case {
    const char* name;
    int black, white;
    void (*ask)(Fixture&);      // leaves a search running
    void (*replace)(Fixture&);  // ends it, or replaces it
  } cases[] = {
      {"Start during the computer's move", 0, 4, [](Fixture& f) { f.Click(2, 4); },
       [](Fixture& f) { f.session.Start(); }},
      {"an undo during the computer's move", 0, 4, [](Fixture& f) { f.Click(2, 4); },
       [](Fixture& f) { f.session.Undo(); }},
      {"a replay during the computer's move", 0, 4, [](Fixture& f) { f.Click(2, 4); },
       [](Fixture& f) {
         // Row 0 is the position before the first move, so the replay removes the very move the
         // search was answering.
         f.moves.StringGrid1Click(0);
         f.session.RePlay();
       }},
      {"a load during the computer's move", 0, 4, [](Fixture& f) { f.Click(2, 4); },
       [](Fixture& f) {
         // ListReplaced takes no argument: the list must already hold its new content when the
         // session is told.
         f.moves.ReplaceMoves({});
         f.session.ListReplaced();
       }},
      {"a person's move during a hint", 0, 4, [](Fixture& f) { f.session.RequestHint(); },
       [](Fixture& f) { f.Click(2, 4); }},
      {"Start during a hint", 0, 4, [](Fixture& f) { f.session.RequestHint(); },
       [](Fixture& f) { f.session.Start(); }},
      {"a player change of the thinking side", 0, 5, [](Fixture& f) { f.Click(2, 4); },
       [](Fixture& f) {
         // White goes from level 5 to level 4, so it is still a computer and still to move on the
         // same board. The search asked for at the old level has to be given up all the same.
         f.game().WhiteLevel = 4;
         f.session.PlayersChanged(Side::White);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(c.black, c.white);
    f.session.Start();
    c.ask(f);
    f.Settle();
    // Kept because Latest may name a newer request after the replacement. The two asserts make
    // sure that something was asked for and that it is a search, which takes a move as its answer,
    // and not a task to be run.
    const std::uint64_t old = f.Latest();
    ASSERT_GT(old, 0u);
    ASSERT_FALSE(f.worker->IsTask(old));
    c.replace(f);
    f.Settle();
    // Read after the replacement, which may itself change the board and the rows. What must not
    // happen is a further change by the late answers.
    const auto after = f.game().Board;
    const int rows = f.Rows();
    // Legal for either side in the position after the replacement, as a stale answer may be.
    for (Move m : {Move{2, 3}, Move{2, 5}, Move{4, 5}, Move{3, 2}}) {
      f.worker->Answer(old, m);
      f.Settle();
    }
    EXPECT_EQ(f.game().Board, after);
    EXPECT_EQ(f.Rows(), rows);
    EXPECT_EQ(f.session.Hint(), kNoMove);
  }
}

// A round of values for a position no longer on the board is never shown, however late.
TEST(SessionSchedule, ALateRoundOfReplacedValuesIsNeverShown) {
  const struct Case {
    const char* name;
    void (*replace)(Fixture&);
  } cases[] = {
      {"a move",
       [](Fixture& f) {
         const Move m = LegalCells(f.game()).front();
         f.Click(m.x, m.y);
       }},
      {"Start", [](Fixture& f) { f.session.Start(); }},
      {"an undo", [](Fixture& f) { f.session.Undo(); }},
      {"a replay",
       [](Fixture& f) {
         f.moves.StringGrid1Click(0);
         f.session.RePlay();
       }},
      {"the option off", [](Fixture& f) { f.session.SetMoveValues(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With two persons no computer move competes with the values, and the one move made below
    // gives the undo and the replay something to take back.
    Fixture f(0, 0);
    f.session.Start();
    f.Click(2, 4);
    f.session.SetMoveValues(true);
    f.Settle();
    const std::uint64_t old = f.Latest();
    ASSERT_TRUE(f.worker->IsTask(old));
    c.replace(f);
    f.Settle();
    f.worker->RunTask(old, true);
    f.Settle();
    EXPECT_TRUE(f.session.Values().values.empty());
    // A count of 0 means the host was not even told of a change. Looking at the empty values alone
    // would miss a round that was shown and then cleared.
    EXPECT_EQ(f.host.valuesChanges, 0);
  }
}

// The computer's move is never lost to an interruption: it stays first, and a change of the
// other side's player leaves its search alone.
TEST(SessionSchedule, AnInterruptionLeavesTheComputerThinking) {
  const struct Case {
    const char* name;
    void (*interrupt)(Fixture&);
    bool askedAgain;
  } cases[] = {
      {"a review", [](Fixture& f) { f.Review(); }, false},
      {"a review cancelled",
       [](Fixture& f) {
         f.Review();
         f.session.CancelReview();
       },
       false},
      {"the other side's player", [](Fixture& f) { f.session.PlayersChanged(Side::Black); }, false},
      {"its own level",
       [](Fixture& f) {
         f.game().WhiteLevel = 4;
         f.session.PlayersChanged(Side::White);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f(0, 5);
    f.session.Start();
    f.Click(2, 4);
    // The click has already asked for the search, so its number can be read without settling. The
    // same number after the interruption means the search was left alone, another one that it was
    // asked again.
    const std::uint64_t move = f.Latest();
    c.interrupt(f);
    f.Settle();
    EXPECT_TRUE(f.game().Thinking());
    EXPECT_EQ(f.session.Running(), Work::Move);
    const std::uint64_t asked = f.Latest();
    EXPECT_EQ(asked != move, c.askedAgain);
    // The answer goes to the current request, so in each case the person's move in row 1 is
    // followed by one reply in row 2.
    f.worker->Answer(asked, {2, 5});
    f.Settle();
    EXPECT_EQ(f.Rows(), 2) << "the computer's reply is played";
    EXPECT_EQ(f.game().Turn, Side::Black);
    EXPECT_FALSE(f.game().Thinking());
  }
}

TEST(SessionSchedule, AReviewRunsOnceTheComputerHasMoved) {
  Fixture f(0, 5);
  f.session.Start();
  f.Click(2, 4);
  f.Review();
  f.Settle();
  EXPECT_EQ(f.reviewsRun, 0);
  // Latest still names the computer's search here, because the waiting review has not gone to the
  // worker. Once this answer is handled the review goes out as a newer request, and that is the
  // one RunTask is given below.
  f.worker->Answer(f.Latest(), {2, 5});
  f.Settle();
  ASSERT_EQ(f.session.Running(), Work::Review);
  f.worker->RunTask(f.Latest());
  f.Settle();
  EXPECT_EQ(f.reviewsDone, 1);
  EXPECT_FALSE(f.session.Reviewing());
}

// The values pick up where they were after the thread did something else, not from round 0.
TEST(SessionSchedule, ValuesComeBackAfterOtherWork) {
  const struct Case {
    const char* name;
    void (*other)(Fixture&);
  } cases[] = {
      {"a review cancelled",
       [](Fixture& f) {
         f.Review();
         f.Settle();
         f.session.CancelReview();
       }},
      {"a review finished",
       [](Fixture& f) {
         f.Review();
         f.Settle();
         f.worker->RunTask(f.Latest());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    f.session.Start();
    f.session.SetMoveValues(true);
    f.Settle();
    const std::uint64_t values = f.Latest();
    ASSERT_TRUE(f.worker->IsTask(values));
    // Round 0 comes, then the thread is taken before round 1.
    f.worker->RunTask(values);  // reports rounds 0 to 2, queued
    f.host.calls.resize(1);     // only round 0 reaches the session
    f.Settle();
    // The opening has four legal moves, and a round gives one value for each.
    ASSERT_EQ(f.session.Values().values.size(), 4u);
    // Kept to tell the rounds apart: the check at the end relies on the worker giving a deeper
    // round a greater first value than round 0.
    const int shown = f.session.Values().values.front().value;
    c.other(f);
    f.Settle();
    ASSERT_EQ(f.session.Running(), Work::Values);
    const std::uint64_t again = f.Latest();
    // The values resume under a new number; the request that was interrupted is not taken up
    // again.
    ASSERT_GT(again, values);
    f.worker->RunTask(again);
    f.Settle();
    EXPECT_GT(f.session.Values().values.front().value, shown) << "a deeper round came";
    EXPECT_TRUE(f.session.ValuesDone());
    EXPECT_EQ(f.session.Running(), Work::None);
  }
}

// With the values on, the hint is their best move, so the two never disagree.
TEST(SessionSchedule, TheHintIsTheValuesBestMove) {
  Fixture f;
  f.session.Start();
  f.session.SetMoveValues(true);
  f.Settle();
  f.session.RequestHint();
  EXPECT_TRUE(f.session.HintSearching());
  // RunTask serves here, not Answer, because the latest request is the values' task. The hint
  // comes out of its rounds and no search of its own is made.
  f.worker->RunTask(f.Latest());
  f.Settle();
  ASSERT_FALSE(f.session.Values().values.empty());
  EXPECT_EQ(f.session.Hint(), f.session.Values().values.front().cell);
  ASSERT_FALSE(f.session.Values().line.empty());
  EXPECT_EQ(f.session.Values().line.front(), f.session.Hint()) << "the line starts with it too";
  EXPECT_FALSE(f.session.HintSearching());
  EXPECT_FALSE(f.host.busy);
  f.host.Advance(Session::kHintMs);
  EXPECT_EQ(f.session.Hint(), kNoMove) << "shown for a moment only";
}

TEST(SessionSchedule, ThePauseHoldsTheMoveAndStartDropsIt) {
  // Level 1 finds its move without the worker, while level 4 has to be answered through it. The
  // pause must hold back both kinds of reply.
  for (int level : {1, 4}) {
    SCOPED_TRACE(level);
    Fixture f(0, level);
    f.session.SetPause(true);
    f.session.Start();
    f.Click(2, 4);
    if (level >= kStrongLevel) f.worker->Answer(f.Latest(), {2, 5});
    f.Settle();
    EXPECT_EQ(f.Rows(), 1) << "not before the pause ends";
    f.host.Advance(Session::kPauseMs);
    EXPECT_EQ(f.Rows(), 2);

    const Move next = LegalCells(f.game()).front();
    f.Click(next.x, next.y);
    ASSERT_TRUE(f.game().Thinking());
    // The reply is ready but still held by the pause when Start comes, so Start has to drop a
    // finished move and not just a running search.
    if (level >= kStrongLevel) f.worker->Answer(f.Latest(), LegalCells(f.game()).front());
    f.session.Start();
    const auto opening = f.game().Board;
    // Twice the pause, so that a timer left from the old game would have gone off before the board
    // is compared.
    f.host.Advance(2 * Session::kPauseMs);
    EXPECT_EQ(f.game().Board, opening) << "the old game's move never lands";
    EXPECT_EQ(f.Rows(), 0);
  }
}

// The order matters: the answer is queued before Shutdown and the queue is run after it. The
// person's move stays as row 1, the reply never becomes row 2, and busy is cleared although no
// answer was taken.
TEST(SessionSchedule, NothingIsDeliveredAfterShutdown) {
  Fixture f(0, 4);
  f.session.Start();
  f.Click(2, 4);
  EXPECT_TRUE(f.host.busy);
  f.worker->Answer(f.Latest(), {2, 5});  // posted, not yet run
  f.session.Shutdown();
  f.host.Run();
  EXPECT_EQ(f.Rows(), 1);
  EXPECT_FALSE(f.host.busy);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
