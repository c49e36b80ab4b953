// The game list over 100 000 games, offscreen: the rows filled from a file's games and shown,
// sorted again by a column as a click on its header does, and filtered by a player's name.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "offscreen.h"
#include "random_games.h"
#include "record/gamerows.h"
#include "ui/GameListDialog.h"
#include "ui/GameListModel.h"

namespace {

std::shared_ptr<const vtl::GameRows> Games() {
  static const auto games = [] {
    std::vector<vtl::ggf::Game> made = vtl::bench::MakeRandomGames();
    // Results as servers write them, a resignation now and then, a few games without one.
    std::string text;
    for (std::size_t i = 0; i < made.size(); ++i) {
      const int margin = static_cast<int>((i * 7919) % 129) - 64;
      if (i % 50 != 0) {
        char result[24];
        std::snprintf(result, sizeof result, "%+d.00%s", margin, i % 17 == 0 ? ":r" : "");
        made[i].result = result;
      }
      text += vtl::ggf::WriteGame(made[i]) + "\n";
    }
    vtl::GameRowsRead read = vtl::ReadGameRows(std::move(text));
    return std::make_shared<const vtl::GameRows>(std::move(read.rows));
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
    ->Arg(vtl::GameListModel::kDate)
    ->Arg(vtl::GameListModel::kMoves)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A name typed into the filter, a letter at a time, then cleared: each round filters the
// 100 000 games four times ("p", "pl", "pla", "player1"-like texts) and shows them all again.
void BM_GameListFilter(benchmark::State& state) {
  vtl::GameListDialog dialog;
  dialog.ShowGames(Games(), QStringLiteral("games.ggf"));
  dialog.show();
  QApplication::processEvents();
  const QString typed[] = {QStringLiteral("P"), QStringLiteral("pL"), QStringLiteral("plAyer1"),
                           QStringLiteral("player17"), QString()};
  for (auto _ : state) {
    for (const QString& text : typed) {
      dialog.PlayerFilter->setText(text);
      QApplication::processEvents();
    }
  }
  state.counters["games"] = vtl::bench::kGames;
}
BENCHMARK(BM_GameListFilter)->Unit(benchmark::kMillisecond)->UseRealTime();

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
