// The game list over 100 000 games, offscreen: the rows filled from a file's games and shown,
// and sorted again by the Black and Result columns as a click on their headers does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "offscreen.h"
#include "random_games.h"
#include "ui/GameListDialog.h"
#include "ui/GameListModel.h"

namespace {

std::shared_ptr<const std::vector<vtl::ggf::Game>> Games() {
  static const auto games = [] {
    auto made = std::make_shared<std::vector<vtl::ggf::Game>>(vtl::bench::MakeRandomGames());
    // Results as servers write them, a resignation now and then, a few games without one.
    for (std::size_t i = 0; i < made->size(); ++i) {
      const int margin = static_cast<int>((i * 7919) % 129) - 64;
      if (i % 50 == 0) continue;
      char result[24];
      std::snprintf(result, sizeof result, "%+d.00%s", margin, i % 17 == 0 ? ":r" : "");
      (*made)[i].result = result;
    }
    return std::shared_ptr<const std::vector<vtl::ggf::Game>>(std::move(made));
  }();
  return games;
}

void BM_GameListFill(benchmark::State& state) {
  Games();  // made before the clock starts
  vtl::GameListDialog dialog;
  dialog.show();
  QApplication::processEvents();
  for (auto _ : state) {
    dialog.ShowGames(Games(), QStringLiteral("games.ggf"));
    QApplication::processEvents();
    if (dialog.Sorted->rowCount() != vtl::bench::kGames) state.SkipWithError("rows missing");
    state.PauseTiming();
    dialog.ShowGames(nullptr, QString());
    QApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["games"] = vtl::bench::kGames;
}
BENCHMARK(BM_GameListFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each round sorts the other way, so that every round really sorts.
void BM_GameListSort(benchmark::State& state) {
  const int column = static_cast<int>(state.range(0));
  vtl::GameListDialog dialog;
  dialog.ShowGames(Games(), QStringLiteral("games.ggf"));
  dialog.show();
  QApplication::processEvents();
  bool ascending = false;
  for (auto _ : state) {
    dialog.Table->sortByColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    QApplication::processEvents();
    ascending = !ascending;
  }
  state.counters["games"] = vtl::bench::kGames;
}
BENCHMARK(BM_GameListSort)
    ->Arg(vtl::GameListModel::kBlack)
    ->Arg(vtl::GameListModel::kResult)
    ->Arg(vtl::GameListModel::kNumber)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  vtl::bench::UseQuietOffscreen();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
