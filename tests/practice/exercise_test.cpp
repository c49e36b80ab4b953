// Judging an answer, the repetition schedule on a fake clock, and the exercises file: its
// round trip, merged positions, damaged lines kept aside, links and over-large files refused.
#include "practice/exercise.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "practice/exercise_file.h"
#include "rules/notation.h"
#include "support/test_support.h"

namespace vtl::test {
namespace VTL_TEST_FILE {

namespace fs = std::filesystem;
using practice::Origin;

int Sq(const char* name) {
  return *ai::ParseSquare(name);
}

// The opening position (d3, c4, f5 and e6 legal) with made-up values, f5 played.
practice::Exercise Opening(std::vector<practice::Value> values, Origin origin = Origin::kExact) {
  practice::Exercise e;
  e.position = ai::OpeningPosition();
  e.played = Sq("f5");
  // One origin is stamped over every value, whatever the caller passed in. A test that needs mixed
  // origins has to set them on the result, as Sample does.
  for (practice::Value& v : values) v.origin = origin;
  e.values = std::move(values);
  // Sorting puts the best value first; tests rely on this when they take front() or index 0 as the
  // best move.
  practice::SortValues(e.values);
  return e;
}

TEST(PracticeJudgeTest, RightIsWithinOneDiscOfTheBestAndBetterThanTheMovePlayed) {
  // Values are given in the order d3, c4, f5, e6, so the third is always that of the move played.
  // In values(4, 3, 3, -8), c4 is one below the best 4 but only equals f5's 3, and is therefore
  // wrong.
  const auto values = [](int d3, int c4, int f5, int e6) {
    return std::vector<practice::Value>{
        {Sq("d3"), d3, {}}, {Sq("c4"), c4, {}}, {Sq("f5"), f5, {}}, {Sq("e6"), e6, {}}};
  };
  struct Case {
    const char* name;
    practice::Exercise exercise;
    const char* move;
    bool right;
    int value, best, played;
    bool exact;
  };
  const Case cases[] = {
      {"the best move", Opening(values(4, 3, -4, -8)), "d3", true, 4, 4, -4, true},
      {"one disc below the best", Opening(values(4, 3, -4, -8)), "c4", true, 3, 4, -4, true},
      {"two discs below the best", Opening(values(4, 2, -4, -8)), "c4", false, 2, 4, -4, true},
      {"the move played", Opening(values(4, 3, -4, -8)), "f5", false, -4, 4, -4, true},
      {"as bad as the move played", Opening(values(4, 3, -4, -4)), "e6", false, -4, 4, -4, true},
      {"worse than the move played", Opening(values(4, 3, -4, -8)), "e6", false, -8, 4, -4, true},
      // Never right when no better than the move played, however close to the best.
      {"within one disc but equal to the played", Opening(values(4, 3, 3, -8)), "c4", false, 3, 4,
       3, true},
      {"an estimated exercise, right", Opening(values(6, 5, 0, -2), Origin::kEstimated), "c4", true,
       5, 6, 0, false},
      {"an estimated exercise, wrong", Opening(values(6, 5, 0, -2), Origin::kEstimated), "e6",
       false, -2, 6, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<practice::Verdict> v =
        practice::Judge(c.exercise, Sq(c.move), {Sq("c3"), ai::kPass});
    ASSERT_TRUE(v);
    EXPECT_EQ(v->right, c.right);
    EXPECT_EQ(v->move, Sq(c.move));
    EXPECT_EQ(v->value, c.value);
    EXPECT_EQ(v->best, c.best);
    EXPECT_EQ(v->played, c.played);
    EXPECT_EQ(v->exact, c.exact);
    EXPECT_EQ(v->line, (std::vector<int>{Sq("c3"), ai::kPass}));
  }
  // A book value of the best makes the verdict not exact; a move not legal has no verdict.
  practice::Exercise mixed = Opening(values(4, 3, -4, -8));
  // The move asked about, c4, keeps its exact value. The verdict still loses exactness, because it
  // also rests on the best value, which now comes from a book.
  mixed.values.front().origin = Origin::kBook;
  EXPECT_FALSE(practice::Judge(mixed, Sq("c4"))->exact);
  EXPECT_FALSE(practice::Judge(mixed, Sq("a1")));
}

TEST(PracticeScheduleTest, RightMovesOnABoxWrongGoesBackToTheFirst) {
  // The fields are the box, the day it falls due, and the counts of right and wrong answers. An
  // exercise is due on its day and after it, not the day before.
  practice::Schedule s{0, 100, 0, 0};
  EXPECT_TRUE(practice::Due(s, 100));
  EXPECT_FALSE(practice::Due(s, 99));
  struct Step {
    bool right;
    int box;
    std::int64_t due;  // from the answer's day
  };
  std::int64_t today = 100;
  // The wait depends on the box just reached: 1, 3, 7, 21 and 60 days for boxes 1 to 5. A right
  // answer in box 5 stays there, and a wrong one from any height goes to box 0 and is due the next
  // day.
  for (const Step& step : {Step{true, 1, 1},
                           {true, 2, 3},
                           {true, 3, 7},
                           {true, 4, 21},
                           {true, 5, 60},
                           {true, 5, 60},
                           {false, 0, 1},
                           {true, 1, 1}}) {
    practice::Answer(s, step.right, today);
    EXPECT_EQ(s.box, step.box) << "on day " << today;
    // The wait runs from the day of the answer, not from the day it was due. The first answer on
    // day 100 makes it due on 101; the second comes on 103, so the next due day is 106 and not
    // 104.
    EXPECT_EQ(s.due, today + step.due) << "on day " << today;
    EXPECT_FALSE(practice::Due(s, s.due - 1));
    EXPECT_TRUE(practice::Due(s, s.due));
    today = s.due + 2;  // answered a little late
  }
  // Going back to the first box does not clear the counts: seven right and one wrong over the
  // eight steps.
  EXPECT_EQ(s.right, 7);
  EXPECT_EQ(s.wrong, 1);
  EXPECT_EQ(practice::DateText(0), "1970-01-01");
  EXPECT_EQ(practice::DateText(20805), "2026-12-18");
  // Days count from 1970-01-01 and may be negative, so the day before the start must come out as a
  // proper date.
  EXPECT_EQ(practice::DateText(-1), "1969-12-31");
}

// The sample mixes all three origins and has an empty source field and a negative due day, so that
// the text form must carry each of them.
practice::Exercise Sample() {
  practice::Exercise e =
      Opening({{Sq("d3"), 4, {}}, {Sq("c4"), 3, {}}, {Sq("f5"), -4, {}}, {Sq("e6"), -8, {}}});
  e.values[1].origin = Origin::kBook;
  e.values[3].origin = Origin::kEstimated;
  e.source = {"2026.01.02 10:00", "alice", "", 17};
  e.schedule = {3, -5, 4, 2};
  return e;
}

TEST(PracticeFileTest, ARoundTripKeepsEveryExerciseAndTheSamePositionIsOne) {
  TempDir dir;
  practice::ExerciseSet set;
  practice::Exercise a = Sample();
  practice::Exercise b = Sample();
  b.position = ai::Play(a.position, Sq("f5"));
  b.black = false;
  b.played = Sq("f4");
  // Every legal move of this position has a value, and f4, the move played, is one of them; a line
  // lacking either would be read back as damaged.
  b.values = {
      {Sq("d6"), 0, Origin::kExact}, {Sq("f6"), 0, Origin::kExact}, {Sq("f4"), -5, Origin::kExact}};
  // A line holds one exercise with tabs between its fields, so a tab or line end inside a name
  // would break the record if it were written as it is.
  b.source = {"", "tab\there", "line\nend", 2};
  b.schedule = {1, 0, 1, 0};
  EXPECT_TRUE(set.Add(a));
  EXPECT_TRUE(set.Add(b));
  // The folder "sub" does not exist yet, so writing has to create it.
  const std::string path = (dir.path() / "sub" / "exercises.txt").string();
  EXPECT_TRUE(practice::WriteFile(path, set).empty());
  const std::string text = ReadFile(path);
  EXPECT_EQ(text.substr(0, text.find('\n')), "vantoli-exercises 1");
  // Each value is written as the move, a signed number and a mark: x for exact, b for book, e for
  // estimated.
  EXPECT_NE(text.find("d3:+4x c4:+3b f5:-4x e6:-8e"), std::string::npos) << text;

  practice::ExerciseSet read = practice::ReadFile(path);
  b.source = {"", "tab here", "line end", 2};  // control bytes become blanks
  EXPECT_EQ(read.exercises, (std::vector<practice::Exercise>{a, b}));
  EXPECT_TRUE(read.damaged.empty());

  // The same position again: the new move, values and source, the old schedule.
  practice::Exercise newer = Sample();
  newer.played = Sq("e6");
  newer.values[0].value = 6;
  newer.source.number = 40;
  // The new exercise gets an empty schedule on purpose: if Add took it over, the progress kept in
  // a's box 3 would be lost and the comparison below would fail.
  newer.schedule = {};
  EXPECT_FALSE(read.Add(newer));
  ASSERT_EQ(read.exercises.size(), 2u);
  EXPECT_EQ(read.exercises[0].played, Sq("e6"));
  EXPECT_EQ(read.exercises[0].Best(), 6);
  EXPECT_EQ(read.exercises[0].source.number, 40);
  EXPECT_EQ(read.exercises[0].schedule, a.schedule);
  EXPECT_EQ(read.DueCount(-5), 1u);  // a is due from day -5, b from day 0
  EXPECT_EQ(read.DueCount(0), 2u);

  // Nothing there is an empty set; the empty file too.
  EXPECT_TRUE(practice::ReadFile((dir.path() / "none.txt").string()).exercises.empty());
  WriteFile(dir.path() / "empty.txt", "");
  // An empty file is accepted although it has no header line, while other text without the header
  // is refused.
  EXPECT_TRUE(practice::ReadFile((dir.path() / "empty.txt").string()).exercises.empty());
}

TEST(PracticeFileTest, ADamagedLineIsSkippedByNumberAndKeptAside) {
  TempDir dir;
  const std::string good = practice::FormatLine(Sample());
  // Splits the good line at its tabs, replaces the field at the index and joins it again, so each
  // case is wrong in one place only. Index 0 is the board, 1 the move played, 2 the values, 6 the
  // source number, 7 the box and 9 the count of right answers.
  auto with = [&](std::string field, std::size_t index) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t end; (end = good.find('\t', at)) != std::string::npos; at = end + 1)
      fields.push_back(good.substr(at, end - at));
    // The loop stops when no tab is left, so the last field is added here. Empty fields are kept
    // as empty strings, or the indexes after them would shift.
    fields.push_back(good.substr(at));
    fields[index] = std::move(field);
    std::string line;
    for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
    return line;
  };
  struct Case {
    const char* name;
    std::string line;
  };
  const Case cases[] = {
      {"a field short", good.substr(0, good.rfind('\t'))},
      {"a bad board", with("XO-", 0)},
      {"a move played that is not legal", with("a1", 1)},
      {"a legal move without a value", with("d3:+4x c4:+3b f5:-4x", 2)},
      {"an illegal move's value", with("d3:+4x c4:+3b f5:-4x e6:-8e a1:0x", 2)},
      {"a value twice", with("d3:+4x c4:+3b f5:-4x e6:-8e d3:+4x", 2)},
      {"an unknown mark", with("d3:+4q c4:+3b f5:-4x e6:-8e", 2)},
      {"a value past 64", with("d3:+65x c4:+3b f5:-4x e6:-8e", 2)},
      {"a box past the last", with("6", 7)},
      {"a count below 0", with("-1", 9)},
      {"a number with junk", with("17x", 6)},
  };
  // Line ends with a carriage return and a blank line must be read without complaint. The blank
  // one still counts, so the first damaged line is number 4.
  std::string text = "vantoli-exercises 1\r\n" + good + "\r\n\n";
  for (const Case& c : cases) text += c.line + "\n";
  const std::string path = (dir.path() / "exercises.txt").string();
  WriteFile(path, text);

  practice::ExerciseSet set = practice::ReadFile(path);
  ASSERT_EQ(set.exercises.size(), 1u);
  EXPECT_EQ(set.exercises[0], Sample());
  ASSERT_EQ(set.damaged.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(set.damaged[i].number, static_cast<int>(i + 4));  // after the header, good, blank
    EXPECT_EQ(set.damaged[i].text, cases[i].line);
    EXPECT_FALSE(set.damaged[i].why.empty());
  }
  // Written back, the damaged lines go to the side file as they were, each named in a message.
  const std::vector<std::string> report = practice::WriteFile(path, set);
  ASSERT_EQ(report.size(), std::size(cases));
  EXPECT_NE(report[0].find("line 4 of " + path), std::string::npos) << report[0];
  EXPECT_NE(report[0].find(path + ".damaged"), std::string::npos) << report[0];
  std::string aside;
  for (const Case& c : cases) aside += c.line + "\n";
  EXPECT_EQ(ReadFile(path + ".damaged"), aside);
  // The rewritten file has plain line ends, no blank line and only the good exercise.
  EXPECT_EQ(ReadFile(path), "vantoli-exercises 1\n" + good + "\n");
  // WriteFile empties the list once the lines are set aside, so that saving the same set again
  // does not set them aside twice.
  EXPECT_TRUE(set.damaged.empty());
}

TEST(PracticeFileTest, LinksOtherFilesAndOverLargeFilesAreRefusedAndLeftAlone) {
  TempDir dir;
  const std::string path = (dir.path() / "exercises.txt").string();
  const std::string target = (dir.path() / "target.txt").string();
  WriteFile(target, "vantoli-exercises 1\n");
  practice::ExerciseSet set;
  set.Add(Sample());
  struct Case {
    const char* name;
    std::string content;  // the file's, or the link's target's
    bool link;
    const char* message;
  };
  const Case cases[] = {
      {"a symbolic link", "vantoli-exercises 1\n", true, "symbolic link"},
      {"an over-large file", std::string(practice::kMaxFileBytes + 1, '\n'), false, "too large"},
      {"not an exercises file", "my notes\n", false, "not an exercises file"},
      {"another version", "vantoli-exercises 2\n", false, "another version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing a symbolic link takes away the link itself and not its target, so each case starts
    // with nothing at the path.
    fs::remove(path);
    WriteFile(c.link ? target : path, c.content);
    if (c.link) fs::create_symlink(target, path);
    try {
      practice::ReadFile(path);
      // Reached only if no exception came; the failure is not fatal, so the other cases still run.
      ADD_FAILURE() << "read";
    } catch (const practice::FileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    if (c.link) {
      EXPECT_THROW(practice::WriteFile(path, set), practice::FileError);
      // The link must still be a link: a save that put a regular file in its place would also have
      // gone around the refusal.
      EXPECT_TRUE(fs::is_symlink(path));
    }
    EXPECT_EQ(ReadFile(c.link ? target : path), c.content);
  }
  // A link where the damaged lines would go: nothing is written.
  fs::remove(path);
  WriteFile(path, "vantoli-exercises 1\nbad\n");
  fs::create_symlink(target, path + ".damaged");
  practice::ExerciseSet damaged = practice::ReadFile(path);
  ASSERT_EQ(damaged.damaged.size(), 1u);
  // The added exercise makes the set differ from the file, so a save that went halfway would show
  // in the comparison below.
  damaged.Add(Sample());
  // The refusal has to come before the main file is touched. Otherwise the bad line would vanish
  // from there without having reached the side file.
  EXPECT_THROW(practice::WriteFile(path, damaged), practice::FileError);
  EXPECT_EQ(ReadFile(path), "vantoli-exercises 1\nbad\n");
  EXPECT_EQ(ReadFile(target), "vantoli-exercises 1\n");
  // A folder in the file's place is not a file.
  fs::remove(path);
  fs::create_directory(path);
  EXPECT_THROW(practice::ReadFile(path), practice::FileError);
  EXPECT_THROW(practice::WriteFile(path, set), practice::FileError);
}

TEST(PracticeFileTest, TheDefaultFileIsInTheUsersDataFolder) {
  // Both values are copied into strings at once, because a later setenv may invalidate the
  // pointers getenv returned. The test runner sets both variables, so neither is null.
  const std::string data = std::getenv("XDG_DATA_HOME");
  const std::string home = std::getenv("HOME");
  struct Case {
    const char* xdg;  // nullptr: unset
    std::string path;
  };
  // A relative XDG_DATA_HOME counts as unset, and both cases fall back to .local/share under HOME.
  for (const Case& c : {Case{"/d", "/d/vantoli/exercises.txt"},
                        Case{"relative", home + "/.local/share/vantoli/exercises.txt"},
                        Case{nullptr, home + "/.local/share/vantoli/exercises.txt"}}) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(practice::DefaultFilePath(), c.path);
  }
  // The environment belongs to the whole process and the last case leaves the variable unset, so
  // it is put back for the tests that follow. The loop uses EXPECT, so a failed case still gets
  // here.
  setenv("XDG_DATA_HOME", data.c_str(), 1);
}

}  // namespace VTL_TEST_FILE
}  // namespace vtl::test
