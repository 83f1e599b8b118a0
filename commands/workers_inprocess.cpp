// The workers where the system has no fork (Windows, the web page's
// WebAssembly): the jobs run one at a time in the calling process, without a
// time or memory limit, and a crash in one ends the run (Workers::Isolated()
// is false, and the front ends say so).
#include "commands/workers.hpp"

#ifdef _WIN32
#include <io.h>
#endif

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <thread>

namespace ombrivax::commands {

struct Workers::State {
  std::vector<std::size_t> indices;
  std::size_t next = 0;
  Job job;
};

Workers::Workers(std::vector<std::size_t> indices, Job job, WorkerLimits) : state_(new State) {
  state_->indices = std::move(indices);
  state_->job = std::move(job);
}

Workers::~Workers() = default;

std::optional<JobResult> Workers::Next() {
  State& s = *state_;
  if (s.next == s.indices.size()) return std::nullopt;
  JobResult r;
  r.index = s.indices[s.next++];
  try {
    r.text = s.job(r.index);
  } catch (const std::bad_alloc&) {
    r.end = JobEnd::kMemoryLimit;
  } catch (const std::length_error&) {
    r.end = JobEnd::kMemoryLimit;
  } catch (const std::exception& e) {
    r.end = JobEnd::kFailed;
    r.text = e.what();
  }
  return r;
}

bool Workers::Isolated() { return false; }

std::size_t CoreCount() { return std::max(1u, std::thread::hardware_concurrency()); }

#ifdef _WIN32
bool IsTerminal(std::FILE* stream) { return _isatty(_fileno(stream)) != 0; }
#else
bool IsTerminal(std::FILE*) { return false; }  // the web page's output pane
#endif

}  // namespace ombrivax::commands
