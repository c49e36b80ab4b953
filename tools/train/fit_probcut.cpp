// Fits the spread of Multi-ProbCut's prediction (src/search/probcut.h) for one evaluation and
// writes it as src/search/probcut_fit.inc expects.
//
// It plays its own games (selfplay.h) with depth-4 searches, and at every fourth position
// from 56 to 20 empties with a choice of moves searches depths 1 to MAXDEPTH without
// selectivity. For each depth d from kProbcutMinDepth up, the difference between the d-ply
// value and the ShallowDepth(d)-ply one is an error of the prediction; its standard deviation
// is fitted, by least squares over groups of depth and 8 empties, as base + perDepth * d +
// perEmpty * empties. The report shows each group's mean (the prediction's bias) and spread.
//
//   fit_probcut [--games N] [--max-depth D] [--model fitted|patterns] [--seed S]
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "search/patterns.h"
#include "search/probcut.h"
#include "search/search.h"
#include "selfplay.h"

namespace {

using vtl::ai::Position;

struct Group {
  double sum = 0, squares = 0;
  int count = 0;
};

// Solves the 3x3 normal equations of a weighted least-squares fit.
bool Solve3(std::array<std::array<double, 4>, 3> m, std::array<double, 3>& x) {
  for (int c = 0; c < 3; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    std::swap(m[c], m[pivot]);
    if (std::fabs(m[c][c]) < 1e-12) return false;
    for (int r = 0; r < 3; ++r) {
      if (r == c) continue;
      const double f = m[r][c] / m[c][c];
      for (int k = c; k < 4; ++k) m[r][k] -= f * m[c][k];
    }
  }
  for (int c = 0; c < 3; ++c) x[c] = m[c][3] / m[c][c];
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 80, maxDepth = 10;
  std::uint64_t seed = 0x5EEDCAFEULL;
  vtl::ai::EvalModel model = vtl::ai::EvalModel::kPatterns;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!v) {
      std::fprintf(stderr, "fit_probcut: %s needs a value\n", a);
      return 2;
    }
    ++i;
    if (!std::strcmp(a, "--games"))
      games = std::atoi(v);
    else if (!std::strcmp(a, "--max-depth"))
      maxDepth = std::atoi(v);
    else if (!std::strcmp(a, "--seed"))
      seed = std::strtoull(v, nullptr, 0);
    else if (!std::strcmp(a, "--model") && !std::strcmp(v, "fitted"))
      model = vtl::ai::EvalModel::kFitted;
    else if (!std::strcmp(a, "--model") && !std::strcmp(v, "patterns"))
      model = vtl::ai::EvalModel::kPatterns;
    else {
      std::fprintf(stderr,
                   "usage: fit_probcut [--games N] [--max-depth D] [--model fitted|patterns] "
                   "[--seed S]\n");
      return 2;
    }
  }
  if (model != vtl::ai::EvalModel::kFitted && !vtl::ai::patterns::Builtin()) return 1;
  constexpr int kBucket = 8;
  std::vector<std::array<Group, 64 / kBucket + 1>> groups(maxDepth + 1);
  vtl::ai::Searcher searcher(64);
  int positions = 0;
  for (int g = 0; g < games; ++g) {
    int ply = 0;
    vtl::train::SelfPlay(seed + 0x1000003ULL * g, [&](const Position& p, int empties) {
      vtl::ai::Limits limits;
      limits.eval = model;
      if (++ply % 4 == 0 && empties >= 20 && empties <= 56 &&
          std::popcount(vtl::ai::LegalMoves(p)) > 1) {
        std::vector<int> value(maxDepth + 1);
        for (int d = 1; d <= maxDepth; ++d) {
          limits.depth = d;
          value[d] = searcher.Search(p, limits).score;
        }
        for (int d = vtl::ai::kProbcutMinDepth; d <= maxDepth; ++d) {
          const double e = value[d] - value[vtl::ai::ShallowDepth(d)];
          Group& group = groups[d][empties / kBucket];
          group.sum += e;
          group.squares += e * e;
          ++group.count;
        }
        ++positions;
      }
      limits.depth = 4;
      return searcher.Search(p, limits).move;
    });
    std::fprintf(stderr, "\r%d games, %d positions", g + 1, positions);
  }
  std::fprintf(stderr, "\n");
  // Each group's spread, weighted by its size, against (1, depth, empties).
  std::array<std::array<double, 4>, 3> normal{};
  std::printf("// depth empties count mean spread\n");
  for (int d = vtl::ai::kProbcutMinDepth; d <= maxDepth; ++d)
    for (int b = 0; b <= 64 / kBucket; ++b) {
      const Group& group = groups[d][b];
      if (group.count < 5) continue;
      const double mean = group.sum / group.count;
      const double spread = std::sqrt(group.squares / group.count - mean * mean);
      const double e = b * kBucket + kBucket / 2.0;
      std::printf("// %5d %7.0f %5d %5.2f %6.2f\n", d, e, group.count, mean, spread);
      const std::array<double, 3> x{1.0, double(d), e};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) normal[r][c] += group.count * x[r] * x[c];
        normal[r][3] += group.count * x[r] * spread;
      }
    }
  std::array<double, 3> fit{};
  if (!Solve3(normal, fit)) {
    std::fprintf(stderr, "fit_probcut: too few positions to fit\n");
    return 1;
  }
  std::printf("// %d games, %d positions, depths to %d\n", games, positions, maxDepth);
  std::printf("constexpr SpreadFit k%sSpread{%.4f, %.4f, %.4f};\n",
              model == vtl::ai::EvalModel::kFitted ? "Fitted" : "Pattern", fit[0], fit[1], fit[2]);
  return 0;
}
