// The game through its real windows, offscreen: a click on the board until the computer has
// replied, and a whole game of the computer against itself started from the Start command.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "game/random.h"
#include "offscreen.h"
#include "platform/platform.h"
#include "record/movelist.h"
#include "record/recordfile.h"
#include "ui/FormRecordSrc.h"
#include "ui/MainFormSrc.h"

namespace {

// Answers every box at once, as a user pressing OK would, and counts what was shown.
class CountingPrompts : public vtl::Prompts {
 public:
  void ShowMessage(const QString& text) override {
    ++messages;
    lastMessage = text;
  }
  void ShowError(const QString& text) override {
    ++errors;
    lastError = text;
  }
  std::optional<QString> OpenFileName(QWidget*, vtl::FileDialogState&) override {
    return openAnswer;
  }
  std::optional<QString> SaveFileName(QWidget*, vtl::FileDialogState&) override {
    return std::nullopt;
  }
  int messages = 0;
  QString lastMessage;
  int errors = 0;
  QString lastError;
  std::optional<QString> openAnswer;
};

// Both windows as the program makes them, in the current (temporary) folder.
struct Windows {
  Windows() {
    vtl::SetPrompts(&prompts);
    main = std::make_unique<vtl::TMainForm>(moves, random);
    record = std::make_unique<vtl::TFormRecord>(moves);
    main->SetFormRecord(record.get());
    main->show();
    QApplication::processEvents();
  }
  ~Windows() {
    main->hide();
    record->hide();
    record.reset();
    main.reset();
    vtl::SetPrompts(nullptr);
  }
  vtl::Game& game() { return main->game(); }

  CountingPrompts prompts;
  vtl::Random random;
  vtl::MoveList moves;
  std::unique_ptr<vtl::TMainForm> main;
  std::unique_ptr<vtl::TFormRecord> record;
};

// Centre of cell (x, y) in the board view's coordinates.
QPoint CellCentre(int x, int y) {
  return QPoint(32 * x + 16, 32 * y + 16);
}

// A person's click on (2,4), opening for Black, until the computer at level 1 has answered.
void BM_ClickToComputerReply(benchmark::State& state) {
  Windows w;
  w.main->ApplyPlayers(0, 1);
  const QPoint at = CellCentre(2, 4);
  for (auto _ : state) {
    state.PauseTiming();
    w.main->Game_StartExecute();
    QTest::mouseMove(w.main->O_Board_Paint, CellCentre(0, 0));
    state.ResumeTiming();

    QTest::mouseMove(w.main->O_Board_Paint, at);
    QTest::mouseClick(w.main->O_Board_Paint, Qt::LeftButton, {}, at);

    state.PauseTiming();
    vtl::Game& g = w.game();
    // Black's disc, the computer's reply and the turn back to the person: 3 + 3 discs.
    if (g.CountDiscs(vtl::CellState::Black) != 3 || g.CountDiscs(vtl::CellState::White) != 3 ||
        g.Turn != vtl::Side::Black || w.moves.RowCount() != 3) {
      state.SkipWithError("the click did not lead to the computer's reply");
      break;
    }
    state.ResumeTiming();
  }
  if (w.prompts.errors) state.SkipWithError(w.prompts.lastError.toUtf8().constData());
}
BENCHMARK(BM_ClickToComputerReply)->Unit(benchmark::kMicrosecond);

// Start with both sides played by the computer at the given level: the whole game runs inside
// the command, and the result box (and any pass box) is answered by the prompts. A game with
// many passes can use up the command's 64 turns before it is over; it then stays unfinished,
// without a result box, and is counted as such.
void BM_ComputerGame(benchmark::State& state) {
  Windows w;
  const int level = static_cast<int>(state.range(0));
  w.main->ApplyPlayers(level, level);
  long unfinished = 0;
  for (auto _ : state) {
    w.prompts.lastMessage.clear();
    w.main->Game_Start->trigger();

    state.PauseTiming();
    vtl::Game& g = w.game();
    const bool over = !g.CanPlace(vtl::Side::Black) && !g.CanPlace(vtl::Side::White);
    const QString& last = w.prompts.lastMessage;
    const bool boxShown = last == QStringLiteral("黒の勝ちです") ||
                          last == QStringLiteral("白の勝ちです") ||
                          last == QStringLiteral("同点です");
    if (!over) ++unfinished;
    if (over != boxShown || w.moves.RowCount() < 2) {
      state.SkipWithError("Start did not play the computer's game as expected");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["unfinished"] =
      benchmark::Counter(static_cast<double>(unfinished), benchmark::Counter::kAvgIterations);
  if (w.prompts.errors) state.SkipWithError(w.prompts.lastError.toUtf8().constData());
}
BENCHMARK(BM_ComputerGame)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

// A record file of a million moves loaded through the record window's button, shown and
// scrolled to its end: the grid reads the list through its model, with no widget per cell.
void BM_LoadMillionThroughRecordWindow(benchmark::State& state) {
  constexpr int kMoves = 1'000'000;
  const std::string path = (std::filesystem::current_path() / "million.vtl").string();
  {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < kMoves; ++i) {
      const auto bytes =
          vtl::EncodeMoveRecord({i + 1, static_cast<std::uint8_t>(i % 2), i % 8, (i / 8) % 8});
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  Windows w;
  w.prompts.openAnswer = QString::fromStdString(path);
  w.record->ShowRecord();
  QApplication::processEvents();
  for (auto _ : state) {
    w.record->Button1Click();
    QApplication::processEvents();
    w.record->StringGrid1->scrollToBottom();
    QApplication::processEvents();
    if (w.record->StringGrid1->model()->rowCount() != kMoves || w.prompts.errors) {
      state.SkipWithError("the file was not loaded whole");
      break;
    }
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_LoadMillionThroughRecordWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  vtl::bench::UseQuietOffscreen();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The main window reads and writes Vtl.ini in the current folder: keep it out of the repo.
  const std::filesystem::path home = std::filesystem::current_path();
  char pattern[] = "/tmp/vtl-uibench.XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) {
    std::perror("temporary folder");
    return 1;
  }

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::filesystem::current_path(home);
  std::filesystem::remove_all(pattern);
  return 0;
}
