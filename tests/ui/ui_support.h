// Widget-test helpers: prompts that answer from a script, both windows in a temp folder, the
// options cleared around a case, and what the English texts are checked with.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/language.h"
#include "platform/platform.h"
#include "record/movelist.h"
#include "support/test_clock.h"
#include "support/test_support.h"
#include "ui/BoardPanel.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"
#include "ui/MainOptions.h"
#include "ui/Preferences.h"
#include "ui/StatusPanel.h"
#include "ui/WindowScale.h"

namespace vtl::test {

// Runs the event loop until `done` holds; false when it never did within `ms`. Use it in place
// of QTRY_VERIFY, whose failures never reach GoogleTest: the test would just return, passing.
template <typename Done>
bool WaitUntil(Done done, int ms = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return true;
}

class ScriptedPrompts : public Prompts {
 public:
  using Prompts::ShowMessage;
  void ShowMessage(const QString& text, QWidget* owner) override {
    messages.push_back(text);
    owners.push_back(owner);
  }
  void ShowError(const QString& text) override { errors.push_back(text); }
  std::optional<QString> OpenFileName(QWidget*, FileDialogState& state) override {
    return Answer(state);
  }
  std::optional<QString> SaveFileName(QWidget*, FileDialogState& state) override {
    return Answer(state);
  }

  std::vector<QString> messages;
  std::vector<QWidget*> owners;  // each message's
  std::vector<QString> errors;
  // Each file prompt takes the next answer; nullopt is a cancel.
  std::deque<std::optional<QString>> fileAnswers;
  int filePrompts = 0;

 private:
  std::optional<QString> Answer(FileDialogState& state) {
    ++filePrompts;
    if (fileAnswers.empty()) return std::nullopt;
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    if (answer) state.lastPath = *answer;
    return answer;
  }
};

// Which clock the session's pauses run on: the program's, or one that the test moves on.
enum class SessionTime { Real, Test };

// Both windows created in the program's order in a fresh current folder; destroyed in the
// program's order (record window first) unless the test does it itself.
class Windows {
 public:
  explicit Windows(const std::string& settings = {}, bool create = true,
                   SessionTime time = SessionTime::Real)
      : testTime_(time == SessionTime::Test) {
    SetPrompts(&prompts);
    if (!settings.empty()) WriteFile("Vtl.ini", settings);
    if (create) Create();
  }
  ~Windows() {
    Destroy();
    SetPrompts(nullptr);
  }
  void Create(Session::WorkerFactory worker = {}) {
    main = std::make_unique<TMainForm>(moves, random, nullptr, std::move(worker),
                                       testTime_ ? &clock : nullptr);
    record = std::make_unique<TFormRecord>(moves);
    main->SetFormRecord(record.get());
    main->show();  // as the message loop does; pointer events need a shown window
  }
  void Destroy() {
    if (main) main->hide();
    if (record) record->hide();
    record.reset();
    main.reset();
  }
  Game& game() { return main->game(); }
  // On the test's clock: lets `ms` milliseconds of the session's time pass, the events that
  // came meanwhile handled before each one, as the event loop would.
  void Advance(int ms) {
    EXPECT_TRUE(testTime_) << "the session's time is the program's";
    for (int i = 0; i < ms; ++i) {
      QCoreApplication::processEvents();
      clock.Advance(1);
    }
    QCoreApplication::processEvents();
  }

  TempDir dir;
  ScriptedPrompts prompts;
  std::uint32_t millisecond = 4242;
  Random random{[this] { return millisecond; }};
  MoveList moves;
  TestClock clock;  // the session's, with SessionTime::Test
  std::unique_ptr<TMainForm> main;
  std::unique_ptr<TFormRecord> record;

 private:
  const bool testTime_;
};

// Where the options are stored.
inline QString OptionsFile() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/vantoli/vantoli.conf");
}

// Every case starts and ends with all options off, so that no other test sees them on.
struct OptionsOff {
  OptionsOff() { Clear(); }
  ~OptionsOff() { Clear(); }
  static void Clear() {
    SavePreferences({});
    QFile::remove(OptionsFile());
  }
};

// Turns English off when a case that turned it on ends, passing or not.
struct EnglishOff {
  ~EnglishOff() { SetEnglish(false); }
};

// Kana, CJK punctuation and ideographs, full-width forms: what an English reader cannot read.
// The record's marks (U+25CF, U+25CB) and the arrow (U+2192) are not among them.
inline bool HasJapanese(const QString& text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x3400 && u <= 0x9FFF) ||
        (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF))
      return true;
  }
  return false;
}

// Two persons play c4 c3 d3 through the board, so the list has rows to work with.
inline void PlayOpening(Windows& w) {
  w.main->ApplyPlayers(0, 0);
  w.main->Menus().Game_Start->trigger();
  for (auto [x, y] : {std::pair{2, 4}, {2, 5}, {3, 5}}) {
    w.game().CellX = x;
    w.game().CellY = y;
    w.main->O_Board_PaintClick();
  }
  ASSERT_EQ(w.moves.RowCount(), 4);
}

}  // namespace vtl::test
