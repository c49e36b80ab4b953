// The trainer's fit on synthetic sets whose weights are known.
#include "fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>

namespace VTL_TEST_FILE {

namespace pat = vtl::ai::patterns;
using vtl::train::Encoded;
using vtl::train::FitStage;

constexpr int kTables = 12;
constexpr int kStage = kTables + pat::kGlobals;
constexpr int kInstances = 3;

// Positions of a small linear model: kInstances table weights each, a mobility difference and
// a parity bit, labelled by `truth` exactly.
Encoded Synthetic(const std::vector<double>& truth, int count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> entry(0, kTables - 1), mobility(-10, 10), parity(0, 1);
  Encoded e;
  for (int k = 0; k < count; ++k) {
    double label = 0;
    for (int i = 0; i < kInstances; ++i) {
      e.entries.push_back(entry(rng));
      label += truth[e.entries.back()];
    }
    e.globals.push_back({1, mobility(rng), parity(rng)});
    for (int g = 0; g < pat::kGlobals; ++g) label += truth[kTables + g] * e.globals.back()[g];
    e.labels.push_back(static_cast<float>(label));
  }
  return e;
}

double Predict(const std::vector<double>& w, const Encoded& e, int k) {
  double pred = 0;
  for (int i = 0; i < kInstances; ++i) pred += w[e.entries[k * kInstances + i]];
  for (int g = 0; g < pat::kGlobals; ++g) pred += w[kTables + g] * e.globals[k][g];
  return pred;
}

TEST(PatternFit, RecoversAKnownLinearModel) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> weight(-3, 3);
  std::vector<double> truth(kStage);
  for (double& w : truth) w = weight(rng);
  truth[kTables] = 9;  // the constant, far from the labels' mean of the tables' part
  const std::vector<double> w = FitStage(Synthetic(truth, 2000, 1), kInstances, kStage, {300, 0});
  // The tables and the constant trade a shift; the whole-board features cannot.
  EXPECT_NEAR(w[kTables + 1], truth[kTables + 1], 0.05);
  EXPECT_NEAR(w[kTables + 2], truth[kTables + 2], 0.05);
  const Encoded fresh = Synthetic(truth, 500, 2);
  double error = 0;
  for (int k = 0; k < 500; ++k) error += std::fabs(Predict(w, fresh, k) - fresh.labels[k]);
  EXPECT_LT(error / 500, 0.05);
}

// One position has a configuration of its own, 6 discs above the rest: alone it would be
// predicted exactly, but the prior, worth five positions of a zero residual, keeps its own
// weight to a sixth of the difference.
TEST(PatternFit, ThePriorShrinksARareConfiguration) {
  Encoded e;
  for (int k = 0; k < 1000; ++k) {
    const bool rare = k == 0;
    e.entries.insert(e.entries.end(), {rare ? 1 : 0, 0, 0});
    e.globals.push_back({1, 0, 0});
    e.labels.push_back(rare ? 16.0f : 10.0f);
  }
  struct Case {
    double prior, rare;
  };
  for (const Case c : {Case{0, 16}, Case{5, 11}}) {
    SCOPED_TRACE(c.prior);
    const std::vector<double> w = FitStage(e, kInstances, kStage, {300, c.prior});
    EXPECT_NEAR(Predict(w, e, 0), c.rare, 0.25);
    EXPECT_NEAR(Predict(w, e, 1), 10, 0.05);
  }
}

}  // namespace VTL_TEST_FILE
