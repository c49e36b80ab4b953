/*
 * Turns positions into weight indices and fits one stage's weights to their labels by gradient
 * descent. Encode appends to parallel arrays, and FitStage reads them back by position number, so
 * both need the same `instances`.
 */
#include "fit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace vtl::train {

namespace pat = ai::patterns;

void Encode(const ai::Position& p, float label, Encoded& e, int instances) {
  const std::size_t at = e.entries.size();
  // Position k owns the `instances` indices starting at k * instances.
  e.entries.resize(at + instances);
  pat::Entries(p.own, p.opp, e.entries.data() + at);
  e.globals.push_back(pat::Globals(p.own, p.opp));
  e.labels.push_back(label);
}

std::vector<double> FitStage(const Encoded& data, int instances, int stageSize,
                             const FitOptions& o) {
  const int tables = stageSize - pat::kGlobals;
  const std::size_t n = data.labels.size();
  std::vector<double> w(stageSize, 0.0), m(stageSize, 0.0), v(stageSize, 0.0), grad(stageSize, 0.0);
  std::vector<int> uses(stageSize, 0);
  for (int e : data.entries) ++uses[e];
  for (int g = 0; g < pat::kGlobals; ++g) uses[tables + g] = static_cast<int>(n);
  // Weights no position uses stay at zero and are skipped in every epoch.
  std::vector<int> touched;
  for (int i = 0; i < stageSize; ++i)
    if (uses[i]) touched.push_back(i);
  if (n == 0) return w;
  double mean = 0;
  for (float y : data.labels) mean += y;
  w[tables] = mean / n;  // the constant starts at the mean label
  constexpr double kBeta1 = 0.9, kBeta2 = 0.999, kEps = 1e-8;
  for (int epoch = 1; epoch <= o.epochs; ++epoch) {
    // Also clears the last epoch's sums. The penalty joins the squared residuals before the
    // division by n, so it weighs less as data grows.
    for (int i : touched) grad[i] = o.prior * w[i];
    grad[tables] = 0;  // no penalty on the constant
    for (std::size_t k = 0; k < n; ++k) {
      const int* e = &data.entries[k * instances];
      double pred = 0;
      for (int i = 0; i < instances; ++i) pred += w[e[i]];
      for (int g = 0; g < pat::kGlobals; ++g) pred += w[tables + g] * data.globals[k][g];
      const double r = pred - data.labels[k];
      // An index occurring twice in a position counts twice here, as it did in pred.
      for (int i = 0; i < instances; ++i) grad[e[i]] += r;
      for (int g = 0; g < pat::kGlobals; ++g) grad[tables + g] += r * data.globals[k][g];
    }
    // Learning rate from 0.5 disc down to 0.01 over the run.
    const double lr = 0.5 * std::pow(0.02, double(epoch - 1) / std::max(1, o.epochs - 1));
    // Corrects for averages that start at zero: in epoch 1 m is 0.1 g and c1 is 0.1, giving back
    // g.
    const double c1 = 1 - std::pow(kBeta1, epoch), c2 = 1 - std::pow(kBeta2, epoch);
    for (int i : touched) {
      const double g = 2 * grad[i] / n;
      m[i] = kBeta1 * m[i] + (1 - kBeta1) * g;
      v[i] = kBeta2 * v[i] + (1 - kBeta2) * g * g;
      w[i] -= lr * (m[i] / c1) / (std::sqrt(v[i] / c2) + kEps);
    }
  }
  return w;
}

}  // namespace vtl::train
