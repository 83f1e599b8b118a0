// Numeric tensors: the full elastic analysis (a triclinic stiffness, whose
// Laue class is searched through all eleven; with and without the sound
// velocities), Young's modulus on 10^6 directions, and how precisely the
// search for the extremes finds them: against the closed formulas of cubic
// crystals and against 10^6 directions of a dense lattice for triclinic ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "numerical/directional.hpp"
#include "numerical/elastic.hpp"

using namespace ombrivax;

namespace {

Matrix6 Triclinic(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-20, 20);
  Matrix6 c{};
  for (int a = 0; a < 6; ++a)
    for (int b = a; b < 6; ++b) c[a][b] = c[b][a] = u(rng);
  for (int a = 0; a < 6; ++a) c[a][a] += a < 3 ? 200 : 80;
  return c;
}

Matrix6 Cubic(double c11, double c12, double c44) {
  Matrix6 c{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) c[i][j] = i == j ? c11 : c12;
    c[i + 3][i + 3] = c44;
  }
  return c;
}

void BM_AnalyzeElastic(benchmark::State& state) {
  const Matrix6 c = Triclinic(1);
  AnalyzeElastic(c);  // the eleven forms are solved once per process
  ElasticOptions options;
  if (state.range(0)) {
    options.density = 3.2;
    options.directions = {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}};
  }
  for (auto _ : state) benchmark::DoNotOptimize(AnalyzeElastic(c, options).young.max);
}
BENCHMARK(BM_AnalyzeElastic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_YoungOnMillionDirections(benchmark::State& state) {
  const ElasticReport r = AnalyzeElastic(Triclinic(2));
  const int n = 1000000;
  std::vector<Vector3> directions(n);
  for (int i = 0; i < n; ++i) directions[std::size_t(i)] = FibonacciDirection(i, n);
  for (auto _ : state) {
    double sum = 0;
    for (const Vector3& d : directions) sum += YoungModulus(r.compliance, d);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_YoungOnMillionDirections)->Unit(benchmark::kMillisecond);

void PrintPrecision() {
  std::printf("precision of the extremes found (relative error):\n");
  double worst_closed = 0;
  const double cubic[][3] = {{165.7, 63.9, 79.6}, {200, 150, 10}, {108.2, 61.3, 28.5}, {246.5, 147.3, 124.7}, {300, 100, 100.0001}};
  for (const auto& k : cubic) {
    const ElasticReport r = AnalyzeElastic(Cubic(k[0], k[1], k[2]));
    const Matrix6& s = r.compliance;
    const double j = s[0][0] - s[0][1] - s[3][3] / 2;
    const double e100 = 1 / s[0][0], e111 = 1 / (s[0][0] - 2 * j / 3);
    worst_closed = std::max({worst_closed, std::abs(r.young.min - std::min(e100, e111)) / std::min(e100, e111),
                             std::abs(r.young.max - std::max(e100, e111)) / std::max(e100, e111)});
  }
  std::printf("  E of 5 cubic crystals against E<100> and E<111> in closed form: %.2e at worst\n", worst_closed);
  // Triclinic: the extremes found against 10^6 directions; the search must
  // never be beaten, and by how much it beats the lattice tells its reach.
  double beaten = 0, ahead = 0;
  const int n = 1000000;
  for (unsigned seed = 10; seed < 20; ++seed) {
    const ElasticReport r = AnalyzeElastic(Triclinic(seed));
    double lo = 1e300, hi = -1e300;
    for (int i = 0; i < n; ++i) {
      const double e = YoungModulus(r.compliance, FibonacciDirection(i, n));
      lo = std::min(lo, e), hi = std::max(hi, e);
    }
    beaten = std::max({beaten, (r.young.min - lo) / lo, (hi - r.young.max) / hi});
    ahead = std::max({ahead, (lo - r.young.min) / lo, (r.young.max - hi) / hi});
  }
  std::printf("  E of 10 triclinic crystals against 10^6 directions: the lattice beats the search by %.2e at most;\n"
              "  the search goes beyond the lattice's best by up to %.2e\n\n",
              beaten, ahead);
}

}  // namespace

int main(int argc, char** argv) {
  PrintPrecision();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
