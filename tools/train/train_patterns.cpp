// Fits the pattern evaluation's weights (src/search/patterns.h) and writes the weights file.
//
// It plays its own games: a random opening of 4 to 15 moves, then the best move of the
// labelling search with a random move one time in eight. Every position with a move is
// labelled: exactly by the solver up to EXACT empties, otherwise by a DEPTH-ply search of the
// fitted evaluation, or, with --label-weights, of an earlier table of pattern weights (above
// 20 empties, as level 5 searches). A first run from the fitted evaluation does not depend on
// the table built in; each later run from the previous table labels better than the fitted
// evaluation can. One game in ten is kept apart; the fit never sees those, and the report
// gives the mean error in discs on them, next to the fitted evaluation's and the labelling
// table's on the same positions.
//
// The fit: for each stage, least squares over the positions of that stage and two empties on
// either side, by full-batch Adam on the weights the positions use, with an L2 penalty worth
// PRIOR positions of a zero residual per weight, so that a rare configuration keeps a small
// weight.
//
//   train_patterns [--games N] [--threads T] [--depth D] [--exact E] [--epochs K] [--prior P]
//                  [--seed S] [--label-weights FILE [--label-everywhere on]] --out FILE
// (--label-everywhere on: the labelling table at every count, as level 5 weighs it, instead of
// above 20 empties only.)
#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "fit.h"
#include "search/eval.h"
#include "search/patterns.h"
#include "search/search.h"
#include "selfplay.h"

namespace {

namespace pat = vtl::ai::patterns;
using vtl::ai::Position;
using vtl::train::Encode;
using vtl::train::Encoded;
using vtl::train::FitStage;

struct Options {
  int games = 80000;
  int threads = 1;
  int depth = 6;
  int exact = 16;
  int epochs = 300;
  double prior = 5.0;
  std::uint64_t seed = 0x9A77E125ULL;
  std::string out;
  std::string labelWeights;
  // Where the labelling table's searches weigh it: above 20 empties, or at every count.
  vtl::ai::EvalModel labelModel = vtl::ai::EvalModel::kPatternsMidgame;
};

struct Sample {
  Position position;
  float label = 0;  // discs for the side to move
  int empties = 0;
};

std::vector<Sample> PlayGame(vtl::ai::Searcher& searcher, const Options& o,
                             const pat::Weights* labelWeights, std::uint64_t seed) {
  std::vector<Sample> out;
  vtl::train::SelfPlay(seed, [&](const Position& p, int empties) {
    vtl::ai::Result r;
    if (empties <= o.exact) {
      r = searcher.Solve(p);
    } else {
      vtl::ai::Limits limits;
      limits.depth = o.depth;
      if (labelWeights) {
        limits.eval = o.labelModel;
        limits.weights = labelWeights;
      }
      r = searcher.Search(p, limits);
    }
    out.push_back({p, static_cast<float>(r.score), empties});
    return r.move;
  });
  return out;
}

bool ParseArgs(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    const char* v = argv[i + 1];
    if (a == "--games")
      o.games = std::atoi(v);
    else if (a == "--threads")
      o.threads = std::max(1, std::atoi(v));
    else if (a == "--depth")
      o.depth = std::atoi(v);
    else if (a == "--exact")
      o.exact = std::atoi(v);
    else if (a == "--epochs")
      o.epochs = std::atoi(v);
    else if (a == "--prior")
      o.prior = std::atof(v);
    else if (a == "--seed")
      o.seed = std::strtoull(v, nullptr, 0);
    else if (a == "--out")
      o.out = v;
    else if (a == "--label-weights")
      o.labelWeights = v;
    else if (a == "--label-everywhere" && std::string(v) == "on")
      o.labelModel = vtl::ai::EvalModel::kPatterns;
    else
      return false;
  }
  return argc % 2 == 1 && !o.out.empty() && o.games > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseArgs(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: train_patterns [--games N] [--threads T] [--depth D] [--exact E] "
                 "[--epochs K] [--prior P] [--seed S] [--label-weights FILE [--label-everywhere "
                 "on]] --out FILE\n");
    return 2;
  }
  std::optional<pat::Weights> labelWeights;
  if (!o.labelWeights.empty()) {
    std::string error;
    labelWeights = pat::LoadFile(o.labelWeights, &error);
    if (!labelWeights) {
      std::fprintf(stderr, "train_patterns: %s: %s\n", o.labelWeights.c_str(), error.c_str());
      return 2;
    }
  }
  const pat::Weights* labelling = labelWeights ? &*labelWeights : nullptr;
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };

  std::vector<std::vector<Sample>> perGame(o.games);
  std::atomic<int> nextGame{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < o.threads; ++t)
    workers.emplace_back([&] {
      vtl::ai::Searcher searcher(16);
      for (int g; (g = nextGame++) < o.games;) {
        perGame[g] =
            PlayGame(searcher, o, labelling, o.seed + 0x1000003ULL * static_cast<std::uint64_t>(g));
        if (g % 200 == 0) std::fprintf(stderr, "game %d, %.0f s\n", g, elapsed());
      }
    });
  for (auto& w : workers) w.join();
  const double labelSeconds = elapsed();

  const int instances = static_cast<int>(pat::Instances().size());
  const int stageSize = pat::StageSize();
  pat::Weights weights;
  weights.w.assign(static_cast<std::size_t>(pat::kStages) * stageSize, 0);
  std::size_t total = 0;
  for (const auto& game : perGame) total += game.size();
  std::printf("%d games, %zu positions, labelled in %.0f s (depth %d, exact from %d empties)\n",
              o.games, total, labelSeconds, o.depth, o.exact);
  std::printf("stage  empties  train  held-out  error: patterns  %s  fitted (discs)\n",
              labelling ? "labelling table" : "");
  // Held-out errors of the new weights, the labelling table's and the fitted evaluation's.
  std::array<double, 3> sum{};
  std::size_t heldTotal = 0;
  for (int s = 0; s < pat::kStages; ++s) {
    const int lo = s * 5 + 1, hi = s * 5 + 5;
    Encoded train;
    for (int g = 0; g < o.games; ++g) {
      if (g % 10 == 0) continue;
      for (const Sample& smp : perGame[g])
        if (smp.empties >= lo - 2 && smp.empties <= hi + 2)
          Encode(smp.position, smp.label, train, instances);
    }
    const std::vector<double> w = FitStage(train, instances, stageSize, {o.epochs, o.prior});
    for (int i = 0; i < stageSize; ++i)
      weights.w[static_cast<std::size_t>(s) * stageSize + i] = static_cast<std::int16_t>(
          std::clamp(std::lround(w[i] * pat::kWeightScale), -32767L, 32767L));
    pat::Symmetrize(weights);
    std::fprintf(stderr, "stage %d fitted, %.0f s\n", s, elapsed());
    // Through the same code the search uses, with the rounded weights.
    std::array<double, 3> err{};
    std::size_t held = 0;
    for (int g = 0; g < o.games; g += 10)
      for (const Sample& smp : perGame[g]) {
        if (smp.empties < lo || smp.empties > hi) continue;
        const Position& p = smp.position;
        auto off = [&](int eval) {
          return std::fabs(eval / double(vtl::ai::kEvalScale) - smp.label);
        };
        err[0] += off(pat::Evaluate(weights, p.own, p.opp));
        if (labelling) err[1] += off(pat::Evaluate(*labelling, p.own, p.opp));
        err[2] += off(vtl::ai::Evaluate(p.own, p.opp));
        ++held;
      }
    const double k = held ? 1.0 / held : 0.0;
    std::printf("%5d  %2d-%-2d  %7zu  %8zu  %15.2f  ", s, lo, hi, train.labels.size(), held,
                err[0] * k);
    if (labelling) std::printf("%15.2f  ", err[1] * k);
    std::printf("%6.2f\n", err[2] * k);
    for (int i = 0; i < 3; ++i) sum[i] += err[i];
    heldTotal += held;
  }
  const double k = heldTotal ? 1.0 / heldTotal : 0.0;
  std::printf("all held-out positions: %zu, mean error %.2f discs (fitted evaluation %.2f",
              heldTotal, sum[0] * k, sum[2] * k);
  if (labelling) std::printf(", labelling table %.2f", sum[1] * k);
  std::printf(")\n");
  const std::string bytes = pat::Serialize(weights);
  std::ofstream out(o.out, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "train_patterns: cannot write %s\n", o.out.c_str());
    return 1;
  }
  std::printf("wrote %s, %zu bytes, in %.0f s in all\n", o.out.c_str(), bytes.size(), elapsed());
  return 0;
}
