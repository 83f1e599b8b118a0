// Tensor forms: `ombrivax-cli tensor PRESET GROUP` as whole processes for
// every preset of rank up to 6 in each of the 40 settings of the point-group
// list, best of 3, with wall time, processor time and peak memory; per
// preset its slowest setting, then the slowest and largest run of all. Then
// rank 8 with no index symmetry in 6/mmm and m-3m, best of 3, and last
// in-process (Google Benchmark) the solver alone on the largest cases. The
// processes run first: a child's peak memory counts this process's at the
// fork, which the solver's work would raise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "groups/pointgroup.hpp"
#include "tensors/tensor.hpp"
#include "tensors/tensortype.hpp"

using namespace ombrivax;
using namespace ombrivax::bench;

namespace {

void BM_Solve(benchmark::State& state, const char* type_text, const char* group_symbol) {
  const TensorType type = GetTensorType(type_text);
  const PointGroup group = GeneratePointGroup(GetPointGroup(group_symbol));
  for (auto _ : state) benchmark::DoNotOptimize(SolveTensorForm(type, group).free.size());
}

BENCHMARK_CAPTURE(BM_Solve, third_order_elastic/-1, "third-order-elastic", "-1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, third_order_elastic/6/mmm, "third-order-elastic", "6/mmm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, rank=8/6/mmm, "rank=8", "6/mmm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Solve, rank=8/m-3m, "rank=8", "m-3m")->Unit(benchmark::kMillisecond);

struct Run {
  std::string group;
  double wall_ms = 0, cpu_ms = 0, rss_mb = 0;
};

Run TimeTensor(const std::string& type, const std::string& group, int repeats) {
  Run run{group, 1e9, 1e9, 0};
  for (int i = 0; i < repeats; ++i) {
    const Child c = RunProcess({OMBRIVAX_CLI, "tensor", type, group});
    if (!c.ok) return Run{group, -1, -1, -1};
    run.wall_ms = std::min(run.wall_ms, c.wall_ms);
    run.cpu_ms = std::min(run.cpu_ms, c.cpu_ms);
    run.rss_mb = std::max(run.rss_mb, c.rss_mb);
  }
  return run;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  std::printf("ombrivax-cli tensor PRESET GROUP, each of the %zu settings, best of 3 runs as whole processes\n"
              "(peak RSS counts this program's %.1f MB at the fork)\n",
              std::size(PointGroupList), static_cast<double>(self.ru_maxrss) / 1024.0);
  std::printf("  %-27s %-5s %9s %-7s %9s %-7s %12s %-7s\n", "preset", "rank", "wall ms", "(group)", "cpu ms",
              "(group)", "peak RSS MB", "(group)");
  std::string worst_wall, worst_cpu, worst_rss;
  Run top_wall, top_cpu, top_rss;
  int runs = 0, failed = 0;
  for (const TensorPreset& preset : TensorPresetList) {
    const int rank = GetTensorType(preset.name).rank;
    if (rank > 6) continue;
    Run slow_wall, slow_cpu, big;
    for (const PointGroupSymbol& g : PointGroupList) {
      const Run r = TimeTensor(preset.name, g.symbol, 3);
      ++runs;
      if (r.wall_ms < 0) {
        ++failed;
        continue;
      }
      if (r.wall_ms > slow_wall.wall_ms) slow_wall = r;
      if (r.cpu_ms > slow_cpu.cpu_ms) slow_cpu = r;
      if (r.rss_mb > big.rss_mb) big = r;
    }
    std::printf("  %-27s %-5d %9.1f %-7s %9.1f %-7s %12.1f %-7s\n", preset.name, rank, slow_wall.wall_ms,
                slow_wall.group.c_str(), slow_cpu.cpu_ms, slow_cpu.group.c_str(), big.rss_mb, big.group.c_str());
    if (slow_wall.wall_ms > top_wall.wall_ms) top_wall = slow_wall, worst_wall = preset.name;
    if (slow_cpu.cpu_ms > top_cpu.cpu_ms) top_cpu = slow_cpu, worst_cpu = preset.name;
    if (big.rss_mb > top_rss.rss_mb) top_rss = big, worst_rss = preset.name;
  }
  std::printf("  %d runs, %d failed\n", runs, failed);
  std::printf("  slowest (wall):  %8.1f ms  tensor %s %s\n", top_wall.wall_ms, worst_wall.c_str(),
              top_wall.group.c_str());
  std::printf("  slowest (cpu):   %8.1f ms  tensor %s %s\n", top_cpu.cpu_ms, worst_cpu.c_str(), top_cpu.group.c_str());
  std::printf("  largest:         %8.1f MB  tensor %s %s\n", top_rss.rss_mb, worst_rss.c_str(),
              top_rss.group.c_str());

  std::printf("\n  %-40s %8s %8s %12s\n", "rank 8, no index symmetry (best of 3)", "wall ms", "cpu ms",
              "peak RSS MB");
  for (const char* group : {"6/mmm", "m-3m"}) {
    const Run r = TimeTensor("rank=8", group, 3);
    const std::string line = std::string("ombrivax-cli tensor rank=8 ") + group;
    std::printf("  %-40s %8.1f %8.1f %12.1f\n", line.c_str(), r.wall_ms, r.cpu_ms, r.rss_mb);
  }
  std::filesystem::remove_all(Folder());
  std::printf("\n");
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
