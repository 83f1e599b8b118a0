// Start-up against an empty program and grep; load, count and query figures
// for generated data files of 4k, 100k and 1M
// lines, then the command-line query against grep on the same files.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "core/matrixdata.hpp"

using namespace ombrivax;
using namespace ombrivax::bench;

namespace {

const char* const kKey = "[111]=>3+";
const std::size_t kSizes[] = {4000, 100000, 1000000};

std::string DataFile(std::size_t lines) { return (Folder() / ("b-" + std::to_string(lines) + ".txt")).string(); }

class NullSink : public LineSink {
 public:
  void Append(std::string_view line) override { bytes += line.size(); }
  std::size_t bytes = 0;
};

void BM_LoadAndCount(benchmark::State& state) {
  const std::string path = DataFile(static_cast<std::size_t>(state.range(0)));
  const CodePage page = MakeCodePage("UTF-8");
  for (auto _ : state) {
    LineList data;
    data.SetText(LoadMatrixData(path, page));
    benchmark::DoNotOptimize(ComputeActualMatrixCount(data.Count(), "988", '.'));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_Query(benchmark::State& state) {
  const std::string path = DataFile(static_cast<std::size_t>(state.range(0)));
  LineList data;
  data.SetText(LoadMatrixData(path, MakeCodePage("UTF-8")));
  for (auto _ : state) {
    NullSink results;
    benchmark::DoNotOptimize(QueryMatrices(kKey, data, "label", results));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * data.Count()));
}

BENCHMARK(BM_LoadAndCount)->Arg(4000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Query)->Arg(4000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

struct Run {
  double seconds = 1e9;
  double max_rss_mb = 0;
};

// Best wall time of `repeats` runs of a program that must find something,
// its standard output to a file (grep stops at the first match when it
// writes to /dev/null).
Run Measure(const std::vector<std::string>& argv, int repeats) {
  Run best;
  for (int r = 0; r < repeats; ++r) {
    const Child child = RunProcess(argv);
    if (!child.ok) return {};
    best.seconds = std::min(best.seconds, child.wall_ms / 1e3);
    best.max_rss_mb = std::max(best.max_rss_mb, child.rss_mb);
  }
  return best;
}

// The figures of whole processes come first, while this process is still
// small: a child's peak memory counts the parent's at the fork.
void CompareWithGrep(const std::string& cli) {
  std::printf("query %s, whole process, best of 5 runs\n", kKey);
  std::printf("%9s %10s %10s %10s %7s %12s %12s\n", "lines", "file MB", "cli ms", "grep ms", "ratio", "cli RSS MB",
              "RSS limit MB");
  for (std::size_t lines : kSizes) {
    const std::string path = DataFile(lines);
    const double file_mb = static_cast<double>(std::filesystem::file_size(path)) / (1 << 20);
    const Run ours = Measure({cli, "query", kKey, "-d", path}, 5);
    // The lines end in CR LF; grep takes the CR as part of the line.
    const Run grep = Measure({"grep", "-i", "-x", "-F", "-A3", std::string(kKey) + "\r", path}, 5);
    std::printf("%9zu %10.1f %10.2f %10.2f %7.2f %12.1f %12.1f\n", lines, file_mb, ours.seconds * 1e3,
                grep.seconds * 1e3, ours.seconds / grep.seconds, ours.max_rss_mb, 2 * file_mb + 20);
  }
  const Run idle = Measure({cli, "--version"}, 1);
  std::printf("(cli RSS of a run that reads nothing: %.1f MB)\n\n", idle.max_rss_mb);
  std::fflush(stdout);
}

// Start-up: --version and a query on the shipped data file against an empty
// C++ program and grep, as medians of alternating runs and as instructions.
void StartUp(const std::string& cli) {
  const std::string data = OMBRIVAX_DATA_FILE;
  const std::vector<std::vector<std::string>> commands = {
      {OMBRIVAX_EMPTY_PROGRAM},
      {cli, "--version"},
      {cli, "query", kKey, "-d", data},
      {"grep", "-i", "-x", "-F", "-A3", std::string(kKey) + "\r", data},
  };
  const char* const names[] = {"empty C++ program", "ombrivax-cli --version", "query, shipped data file",
                               "grep, the same file"};
  const std::vector<double> ms = AlternatingMedians(commands, 101);
  std::printf("start-up, whole processes: median wall ms of 101 alternating runs, and instructions (callgrind)\n");
  std::printf("%-26s %8s %8s %13s %8s\n", "", "ms", "ratio", "instructions", "ratio");
  const double empty_instructions = Instructions(commands[0]);
  for (std::size_t c = 0; c < commands.size(); ++c) {
    const double n = Instructions(commands[c]);
    std::printf("%-26s %8.2f %8.2f %13.0f %8.2f\n", names[c], ms[c], ms[c] / ms[0], n,
                empty_instructions > 0 ? n / empty_instructions : 0.0);
  }
  std::printf("(ratios against the empty program; goal: --version and query at most 2; query/grep %.2f)\n\n",
              ms[2] / ms[3]);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  for (std::size_t lines : kSizes) WriteDataFile(DataFile(lines), lines);
  StartUp(OMBRIVAX_CLI);
  CompareWithGrep(OMBRIVAX_CLI);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
