// The frames of a move that turns, painted offscreen: every disc of a full board turning at
// once (more than any move captures) and a move's usual few, each frame painted whole. The
// slowest frame is reported as max_ms; it must stay far below 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "game/random.h"
#include "platform/platform.h"
#include "record/movelist.h"
#include "ui/MainFormSrc.h"
#include "ui/MoveAnimator.h"

namespace {

// Any box would wait for a user: none is shown.
class NoPrompts : public vtl::Prompts {
 public:
  void ShowMessage(const QString&) override {}
  void ShowError(const QString&) override {}
  std::optional<QString> OpenFileName(QWidget*, vtl::FileDialogState&) override { return {}; }
  std::optional<QString> SaveFileName(QWidget*, vtl::FileDialogState&) override { return {}; }
};

void Frames(benchmark::State& state) {
  NoPrompts prompts;
  vtl::SetPrompts(&prompts);
  // Until the window is gone too.
  const struct Restore {
    ~Restore() { vtl::SetPrompts(nullptr); }
  } restore;
  vtl::MoveList moves;
  vtl::Random random;
  vtl::TMainForm main(moves, random);
  main.show();
  QApplication::processEvents();
  // Every cell holds a white disc that turns black: the worst frame there can be.
  const int turning = static_cast<int>(state.range(0));
  const vtl::Move placed{0, 0};
  std::vector<vtl::TurningDisc> turns;
  for (int i = 1; i < vtl::kCells && static_cast<int>(turns.size()) < turning; ++i)
    turns.push_back({{i % vtl::kBoardSize, i / vtl::kBoardSize}, vtl::CellState::Black, 1});
  for (vtl::TShape* disc : main.Discs) {
    disc->setBrushColor(Qt::white);
    disc->show();
  }
  QImage image(main.O_Board->size(), QImage::Format_ARGB32_Premultiplied);
  double slowest = 0;
  int frame = 0;
  for (auto _ : state) {
    const auto begun = std::chrono::steady_clock::now();
    const double ms = (frame++ * vtl::MoveAnimator::kFrameMs) % vtl::MoveAnimator::kMoveMs;
    for (const vtl::TurningDisc& d : vtl::MoveAnimator::FrameAt(placed, turns, ms)) {
      vtl::TShape* disc = main.Discs[static_cast<std::size_t>(vtl::CellIndex(d.cell.x, d.cell.y))];
      disc->setBrushColor(d.colour == vtl::CellState::Black ? Qt::black : Qt::white);
      disc->setSqueeze(d.width);
    }
    main.O_Board->render(&image);
    benchmark::DoNotOptimize(image.constBits());
    slowest = std::max(
        slowest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun)
                     .count());
  }
  state.counters["max_ms"] = slowest;
}
BENCHMARK(Frames)->Arg(6)->Arg(63)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window reads Vtl.ini in the current folder and its options from the configuration
  // folder: both in a temporary one.
  const std::filesystem::path home = std::filesystem::current_path();
  char pattern[] = "/tmp/vtl-motionbench.XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) {
    std::perror("temporary folder");
    return 1;
  }
  setenv("XDG_CONFIG_HOME", pattern, 1);
  setenv("XDG_DATA_HOME", pattern, 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::current_path(home);
  std::filesystem::remove_all(pattern);
  return 0;
}
