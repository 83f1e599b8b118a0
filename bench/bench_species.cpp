// The species list: `ombrivax-cli species --list` (text and JSON, with and
// without the domain pairs) as whole
// processes, best of 5 in wall and processor time with peak memory, beside
// the in-process work behind it (every subgroup class of the 32 groups,
// their domain states and ferroic numbers), and the largest single report,
// m-3m > 1, and spontaneous tensors up to rank 8.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "transitions/species.hpp"

using namespace ombrivax;
using namespace ombrivax::bench;

namespace {

void BM_ListSpecies(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ListSpecies().size());
}

BENCHMARK(BM_ListSpecies)->Unit(benchmark::kMillisecond);

// The domain pairs and walls of all 212 species (species --list --pairs).
void BM_ListSpeciesWithPairs(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MakeSpeciesListReport(true).species.size());
}

BENCHMARK(BM_ListSpeciesWithPairs)->Unit(benchmark::kMillisecond)->Iterations(1);

// The best wall time in milliseconds; a negative one when the command failed.
double TimeCommand(const std::vector<std::string>& args) {
  std::vector<std::string> argv{OMBRIVAX_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  double best = 1e9, cpu = 1e9, rss = 0;
  std::size_t bytes = 0;
  for (int i = 0; i < 5; ++i) {
    const Child c = RunProcess(argv);
    if (!c.ok) return -1;
    best = std::min(best, c.wall_ms);
    cpu = std::min(cpu, c.cpu_ms);
    rss = std::max(rss, c.rss_mb);
    bytes = c.out.size();
  }
  std::string line = "ombrivax-cli";
  for (const auto& a : args) line += " " + a;
  std::printf("  %-56s %8.1f %8.1f %12.1f %10zu\n", line.c_str(), best, cpu, rss, bytes);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  std::printf("\n  %-56s %8s %8s %12s %10s\n", "command (best of 5)", "wall ms", "cpu ms", "peak RSS MB", "bytes out");
  TimeCommand({"species", "--list"});
  TimeCommand({"species", "--list", "--json"});
  const double pairs = TimeCommand({"species", "--list", "--pairs"});
  TimeCommand({"species", "--list", "--pairs", "--json"});
  TimeCommand({"species", "m-3m", "3m", "--pairs"});
  TimeCommand({"species", "m-3m", "4mm"});
  TimeCommand({"species", "m-3m", "1"});
  TimeCommand({"subgroups", "m-3m"});
  // Spontaneous tensors at high rank: the work per domain state follows the
  // tensor's size, not its size times its free components.
  for (const char* type : {"V6", "V8", "[[V2]2][V2]2"}) {
    TimeCommand({"species", "m-3m", "4mm", "--tensor", type});
    TimeCommand({"species", "m-3m", "1", "--tensor", type});
    TimeCommand({"species", "6/mmm", "6mm", "--tensor", type});
  }
  TimeCommand({"species", "m-3m", "1", "--tensor", "V8", "--json"});
  TimeCommand({"species", "6/mmm", "1", "--tensor", "V6"});
  std::printf("\n  species --list --pairs (212 species): %.0f ms, goal under 5000 ms: %s\n", pairs,
              pairs >= 0 && pairs < 5000 ? "met" : "missed");
  std::filesystem::remove_all(Folder());
  return 0;
}
