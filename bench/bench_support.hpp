// What both benchmark programs share: a folder of their own, the data files
// users make, and whole processes timed with their peak memory.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/catalogue.hpp"

namespace ombrivax::bench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A temporary folder of this process, made on the first call.
inline std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("ombrivax-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

// A data file as a user makes one, every key with its three rows, repeated
// to reach the number of lines (or as many as `max_bytes` hold); written line
// by line so that this process stays small (a child's peak memory counts its
// parent's at the fork). Returns the number of lines.
inline std::size_t WriteDataFile(const std::filesystem::path& path, std::size_t lines,
                                 std::size_t max_bytes = std::size_t(-1)) {
  std::vector<std::string> block;
  for (const auto& d : AxisDirectionList)
    for (const auto& e : SymmetryElementList)
      for (const char* line : {"", "0 -1 0", "1 0 0", "0 0 1"})
        block.push_back(*line ? std::string(line) : MakeQueryKey(d.label, e.label));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < lines; ++i) {
    const std::string& line = block[i % block.size()];
    bytes += line.size() + 2;
    if (bytes > max_bytes) return i;
    out << line << "\r\n";
  }
  return lines;
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Child {
  bool ok = false;  // exited with status 0
  double wall_ms = 0;
  double rss_mb = 0;  // peak resident memory
  double cpu_ms = 0;  // processor time, user and system
  std::string out;    // its standard output
};

// Runs argv (a name is looked up in PATH) in `cwd`, standard output and
// error to files of the folder, and waits for it. Standard error is shown
// only when the child fails.
inline Child RunProcess(const std::vector<std::string>& argv, const std::filesystem::path& cwd = Folder()) {
  const std::filesystem::path out_path = Folder() / "out.txt";
  const std::filesystem::path err_path = Folder() / "err.txt";
  std::fflush(stdout);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0 || !std::freopen(out_path.c_str(), "w", stdout) ||
        !std::freopen(err_path.c_str(), "w", stderr))
      _exit(126);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  Child child;
  child.wall_ms = Ms(start, Clock::now());
  child.rss_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  child.cpu_ms = ms(usage.ru_utime) + ms(usage.ru_stime);
  child.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  child.out = ReadFile(out_path);
  if (!child.ok)
    std::fprintf(stderr, "%s %s failed (status %d):\n%s", argv[0].c_str(), argv.size() > 1 ? argv[1].c_str() : "",
                 status, ReadFile(err_path).c_str());
  return child;
}

// The instructions argv runs (callgrind's count, the same from run to run on
// a noisy machine); 0 when valgrind is missing or the run fails.
// With `only`, callgrind's --toggle-collect patterns, the instructions
// within those functions alone.
inline double Instructions(const std::vector<std::string>& argv, const std::vector<std::string>& only = {}) {
  const std::filesystem::path out = Folder() / "callgrind.out";
  std::vector<std::string> run = {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
  for (const std::string& pattern : only) run.push_back("--toggle-collect=" + pattern);
  run.insert(run.end(), argv.begin(), argv.end());
  if (!RunProcess(run).ok) return 0;
  std::ifstream in(out);
  std::string line;
  double total = 0;
  while (std::getline(in, line))
    if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0) total = std::stod(line.substr(line.find(' ') + 1));
  std::filesystem::remove(out);
  return total;
}

// The median wall time of runs of each command, the commands taking turns
// so that a slow spell of the machine falls on all of them alike.
inline std::vector<double> AlternatingMedians(const std::vector<std::vector<std::string>>& commands, int runs,
                                              const std::filesystem::path& cwd = Folder()) {
  std::vector<std::vector<double>> times(commands.size());
  for (int r = 0; r < runs; ++r)
    for (std::size_t c = 0; c < commands.size(); ++c) times[c].push_back(RunProcess(commands[c], cwd).wall_ms);
  std::vector<double> medians;
  for (auto& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

}  // namespace ombrivax::bench
