// Measures what each evaluation is worth to the search: searches every position of an Othello
// Board Format file to a fixed depth or node budget, once per evaluation model, and counts the
// positions where the move found is one of the best listed, and the mean loss in discs of the
// moves found against the best listed score. Fixed limits make the figures repeatable.
//
//   accuracy FILE.obf [--depth D] [--nodes N] [--seconds S] [--models fitted,midgame,patterns]
//            [--probcut on|off] [--weights FILE] [--threads T] [--verbose]
// (--weights tries a pattern table other than the built-in one.)
// (--seconds gives level 5's own kind of limit, which is not repeatable.)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/obf.h"
#include "rules/notation.h"
#include "search/eval.h"
#include "search/patterns.h"
#include "search/search.h"

namespace {

struct Model {
  const char* name;
  vtl::ai::EvalModel model;
};

constexpr Model kModels[] = {
    {"fitted", vtl::ai::EvalModel::kFitted},
    {"midgame", vtl::ai::EvalModel::kPatternsMidgame},
    {"patterns", vtl::ai::EvalModel::kPatterns},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr,
                 "usage: accuracy FILE.obf [--depth D] [--nodes N] [--seconds S] "
                 "[--models fitted,midgame,patterns] [--probcut on|off] [--weights FILE] "
                 "[--threads T] [--verbose]\n");
    return 2;
  }
  vtl::ai::Limits limits = vtl::ai::LevelLimits(5);
  limits.seconds = 0;
  limits.depth = 10;
  std::string models = "fitted,midgame,patterns";
  bool verbose = false;
  std::optional<vtl::ai::patterns::Weights> weights;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--depth" && i + 1 < argc)
      limits.depth = std::atoi(argv[++i]);
    else if (a == "--seconds" && i + 1 < argc)
      limits.seconds = std::atof(argv[++i]);
    else if (a == "--nodes" && i + 1 < argc)
      limits.nodes = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--threads" && i + 1 < argc)
      limits.threads = std::atoi(argv[++i]);
    else if (a == "--probcut" && i + 1 < argc)
      limits.probcut = std::string(argv[++i]) == "on";
    else if (a == "--models" && i + 1 < argc)
      models = argv[++i];
    else if (a == "--weights" && i + 1 < argc) {
      std::string error;
      weights = vtl::ai::patterns::LoadFile(argv[++i], &error);
      if (!weights) {
        std::fprintf(stderr, "accuracy: %s: %s\n", argv[i], error.c_str());
        return 2;
      }
      limits.weights = &*weights;
    } else if (a == "--verbose")
      verbose = true;
    else {
      std::fprintf(stderr, "accuracy: unknown argument %s\n", a.c_str());
      return 2;
    }
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::fprintf(stderr, "accuracy: cannot open %s\n", argv[1]);
    return 2;
  }
  std::vector<vtl::ai::ObfLine> lines;
  for (std::string text; std::getline(in, text);) {
    if (text.empty()) continue;
    std::string error;
    auto line = vtl::ai::ParseObfLine(text, &error);
    if (!line) {
      std::fprintf(stderr, "accuracy: %s\n", error.c_str());
      return 2;
    }
    lines.push_back(*line);
  }
  std::printf("%zu positions, depth %d, nodes %llu, probcut %s\n", lines.size(), limits.depth,
              static_cast<unsigned long long>(limits.nodes), limits.probcut ? "on" : "off");
  for (const Model& m : kModels) {
    if (models.find(m.name) == std::string::npos) continue;
    if (m.model != vtl::ai::EvalModel::kFitted && !weights && !vtl::ai::patterns::Builtin())
      return 1;  // the reason is already on stderr
    limits.eval = m.model;
    vtl::ai::Searcher searcher(64);
    int best = 0, loss = 0;
    unsigned long long nodes = 0;
    double seconds = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const vtl::ai::ObfLine& line = lines[k];
      searcher.Clear();
      const vtl::ai::Result r = searcher.Search(line.position, limits);
      const int top = line.moves.front().score;
      int score = -65;  // a move the file does not list counts as the worst listed
      for (const auto& mv : line.moves)
        if (mv.square == r.move) score = mv.score;
      if (score == -65) score = line.moves.back().score;
      best += score == top;
      loss += top - score;
      nodes += r.nodes;
      seconds += r.seconds;
      if (verbose)
        std::printf("  %-8s #%zu move %s score %d (best %d), search says %d, depth %d\n", m.name, k,
                    vtl::ai::SquareName(r.move).c_str(), score, top, r.score, r.depth);
    }
    std::printf("%-8s best move %2d / %zu, mean loss %.2f discs, %llu nodes, %.1f s\n", m.name,
                best, lines.size(), double(loss) / lines.size(), nodes, seconds);
  }
  return 0;
}
