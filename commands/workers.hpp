// Many jobs run at once, each in a worker process where the system has
// them (fork): a job that crashes, runs past its time or takes more memory
// than it may ends as a result of its own, never as the end of the run.
// Where the system has no fork (Windows, the web page), the jobs run one at a
// time in the calling process, without limits, and Isolated() says so.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrivax::commands {

struct WorkerLimits {
  std::size_t processes = 1;  // workers at once
  double seconds = 0;         // wall-clock time of one job; 0: no limit
  std::size_t bytes = 0;      // memory one job may take beyond what its worker holds at its start; 0: no limit
  // A job is started only while it is fewer than `ahead` places past the
  // first one that has not ended (a caller that puts results in order holds
  // no more than that many); 0: any.
  std::size_t ahead = 0;
};

enum class JobEnd {
  kDone,         // the job's output
  kFailed,       // the job threw Error: its message
  kTimeLimit,    // no output within the time limit: the worker was killed
  kMemoryLimit,  // the job ran out of memory under the limit
  kCrashed,      // the worker ended without an output (a signal): how it ended
};

struct JobResult {
  std::size_t index = 0;
  JobEnd end = JobEnd::kDone;
  std::string text;  // the output, the message, or what happened to the worker
};

// One job: its output for an index. It throws Error (or another std::exception)
// to fail with its message; std::bad_alloc is the memory limit.
using Job = std::function<std::string(std::size_t index)>;

class Workers {
 public:
  // Runs `job` for each of `indices`, at most limits.processes at once.
  Workers(std::vector<std::size_t> indices, Job job, WorkerLimits limits);
  ~Workers();  // ends every worker still running
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // The next job to end, in the order they end; none once every job has.
  std::optional<JobResult> Next();

  // Whether each job runs in a worker process under the limits.
  static bool Isolated();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The processors this process may run on.
std::size_t CoreCount();

// Whether the stream (stdout, stderr) is a terminal: a progress bar is drawn
// on standard error only then.
bool IsTerminal(std::FILE* stream);

}  // namespace ombrivax::commands
