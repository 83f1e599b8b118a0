// Load, count and query figures for generated data files of 4k, 100k and 1M
// lines, then the command-line query against grep on the same files.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalogue.hpp"
#include "combination.hpp"
#include "matrixdata.hpp"

using namespace ombrivax;

namespace {

const char* const kKey = "[111]=>3+";
const std::size_t kSizes[] = {4000, 100000, 1000000};

std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("ombrivax-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::string DataFile(std::size_t lines) { return (Folder() / ("b-" + std::to_string(lines) + ".txt")).string(); }

// Data files as a user makes them, every key with three rows, repeated to
// reach the number of lines.
void WriteDataFiles() {
  std::string block;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList) block += MakeQueryKey(d.label, e.label) + "\r\n0 -1 0\r\n1 0 0\r\n0 0 1\r\n";
  for (std::size_t lines : kSizes) {
    std::string text;
    std::size_t pos = 0;
    for (std::size_t count = 0; count < lines; ++count) {
      const std::size_t end = block.find("\r\n", pos) + 2;
      text.append(block, pos, end - pos);
      pos = end == block.size() ? 0 : end;
    }
    std::ofstream(DataFile(lines), std::ios::binary) << text;
  }
}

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
  long max_rss_kib = 0;
};

// Best wall time of `repeats` runs of a program that must find something,
// its standard output to a file (grep stops at the first match when it
// writes to /dev/null).
Run Measure(const std::vector<std::string>& argv, int repeats) {
  Run best;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
      if (!std::freopen((Folder() / "out.txt").c_str(), "w", stdout)) _exit(126);
      std::vector<char*> args;
      for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "%s failed\n", argv[0].c_str());
      return {};
    }
    if (s < best.seconds) best.seconds = s;
    best.max_rss_kib = std::max(best.max_rss_kib, usage.ru_maxrss);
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
                grep.seconds * 1e3, ours.seconds / grep.seconds, ours.max_rss_kib / 1024.0, 2 * file_mb + 20);
  }
  const Run idle = Measure({cli, "--version"}, 1);
  std::printf("(cli RSS of a run that reads nothing: %.1f MB)\n\n", idle.max_rss_kib / 1024.0);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Folder();
  std::fflush(stdout);
  if (const pid_t writer = fork(); writer == 0) {
    WriteDataFiles();
    _exit(0);
  } else {
    waitpid(writer, nullptr, 0);
  }
  CompareWithGrep(OMBRIVAX_CLI);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(Folder());
  return 0;
}
