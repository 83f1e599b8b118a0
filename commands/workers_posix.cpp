// The workers on a POSIX system: each a forked process that runs jobs one at
// a time, an index in and a result out over a socket pair; killed at its time
// limit, replaced after a crash or after it ran out of memory.
#include "commands/workers.hpp"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>
#include <new>
#include <stdexcept>
#include <thread>

#include "core/error.hpp"
#include "core/interrupt.hpp"

namespace ombrivax::commands {

namespace {

using Clock = std::chrono::steady_clock;

struct Worker {
  pid_t pid = -1;  // -1: none running
  int socket = -1;
  bool busy = false;
  std::size_t position = 0;  // of its job in the list
  Clock::time_point deadline;
  std::string buffer;  // what has come of the current result
};

constexpr std::size_t kHeader = 9;  // the end (1 byte) and the text's length (8 bytes)

bool SendAll(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool ReceiveAll(int fd, void* data, std::size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = recv(fd, p, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The data memory the process holds now (VmData, what RLIMIT_DATA bounds), 0
// when the system does not tell.
std::size_t DataBytes() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  std::size_t kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmData: %zu kB", &kib) == 1) break;
  std::fclose(f);
  return kib * 1024;
}

void LimitMemory(std::size_t bytes) {
  if (bytes == 0) return;
  const rlim_t limit = static_cast<rlim_t>(DataBytes() + bytes);
  const rlimit data{limit, limit};
  setrlimit(RLIMIT_DATA, &data);
}

// A worker's life: an index in, its result out, until the socket closes.
[[noreturn]] void ServeJobs(int fd, const Job& job, std::size_t memory) {
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, SIG_DFL);
  SetInterruptPoll(nullptr);  // a front end's poll (Python's signal handlers) is the parent's
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  LimitMemory(memory);
  for (;;) {
    std::uint64_t index = 0;
    if (!ReceiveAll(fd, &index, sizeof index)) _exit(0);
    JobEnd end = JobEnd::kDone;
    std::string text;
    try {
      text = job(static_cast<std::size_t>(index));
    } catch (const std::bad_alloc&) {
      end = JobEnd::kMemoryLimit;
    } catch (const std::length_error&) {
      end = JobEnd::kMemoryLimit;
    } catch (const std::exception& e) {
      end = JobEnd::kFailed;
      text = e.what();
    }
    char header[kHeader];
    header[0] = static_cast<char>(end);
    const std::uint64_t size = text.size();
    std::memcpy(header + 1, &size, sizeof size);
    if (!SendAll(fd, header, sizeof header) || !SendAll(fd, text.data(), text.size())) _exit(1);
    // What is left of a heap that ran out is not to be trusted with the next file.
    if (end == JobEnd::kMemoryLimit) _exit(0);
  }
}

std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int s = WTERMSIG(status);
    const char* name = strsignal(s);
    return "signal " + std::to_string(s) + (name ? std::string(" (") + name + ")" : std::string());
  }
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  return "status " + std::to_string(status);
}

}  // namespace

struct Workers::State {
  std::vector<std::size_t> indices;
  std::size_t next = 0;        // the position of the next job to start
  std::vector<char> ended_at;  // by position
  std::size_t first_open = 0;  // the first position not ended
  Job job;
  WorkerLimits limits;
  std::vector<Worker> workers;
  std::deque<JobResult> ended;

  void Spawn(Worker& w) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
      Fail(std::string("Cannot start a worker process: ") + std::strerror(errno));
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t pid = fork();
    if (pid < 0) {
      const int error = errno;
      close(fds[0]);
      close(fds[1]);
      Fail(std::string("Cannot start a worker process: ") + std::strerror(error));
    }
    if (pid == 0) {
      for (const Worker& other : workers)
        if (other.socket >= 0) close(other.socket);
      close(fds[0]);
      ServeJobs(fds[1], job, limits.bytes);
    }
    close(fds[1]);
    w.pid = pid;
    w.socket = fds[0];
    w.busy = false;
    w.buffer.clear();
  }

  // Ends the worker (killing it first when `kill_it`), and gives its status.
  int Stop(Worker& w, bool kill_it) {
    if (kill_it) kill(w.pid, SIGKILL);
    close(w.socket);
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    w.pid = -1;
    w.socket = -1;
    w.busy = false;
    return status;
  }

  bool CanStart() const {
    return next < indices.size() && (limits.ahead == 0 || next < first_open + limits.ahead);
  }

  void End(std::size_t position, JobEnd end, std::string text) {
    ended.push_back({indices[position], end, std::move(text)});
    ended_at[position] = 1;
    while (first_open < indices.size() && ended_at[first_open]) ++first_open;
  }

  void Start(Worker& w) {
    const std::size_t position = next++;
    const std::uint64_t index = indices[position];
    for (int attempt = 0;; ++attempt) {
      if (w.pid < 0) Spawn(w);
      if (SendAll(w.socket, &index, sizeof index)) break;
      Stop(w, true);  // it died while idle: one new worker, then the job is its failure
      if (attempt == 1) return End(position, JobEnd::kCrashed, "the worker process could not take the job");
    }
    w.busy = true;
    w.position = position;
    w.buffer.clear();
    w.deadline = limits.seconds > 0 ? Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(limits.seconds))
                                    : Clock::time_point::max();
  }

  // Reads what the worker has sent; a whole result, or its end, is a result.
  void Read(Worker& w) {
    char chunk[65536];
    const ssize_t n = recv(w.socket, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0) {
      const std::size_t position = w.position;
      return End(position, JobEnd::kCrashed, HowItEnded(Stop(w, false)));
    }
    w.buffer.append(chunk, static_cast<std::size_t>(n));
    if (w.buffer.size() < kHeader) return;
    std::uint64_t size = 0;
    std::memcpy(&size, w.buffer.data() + 1, sizeof size);
    if (w.buffer.size() < kHeader + size) return;
    const JobEnd end = static_cast<JobEnd>(w.buffer[0]);
    End(w.position, end, w.buffer.substr(kHeader, size));
    w.busy = false;
    w.buffer.clear();
    if (end == JobEnd::kMemoryLimit) Stop(w, false);
  }

  void Wait() {
    std::vector<pollfd> fds;
    std::vector<Worker*> polled;
    Clock::time_point first = Clock::time_point::max();
    for (Worker& w : workers)
      if (w.busy) {
        fds.push_back({w.socket, POLLIN, 0});
        polled.push_back(&w);
        first = std::min(first, w.deadline);
      }
    int timeout = -1;
    if (first != Clock::time_point::max()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(first - Clock::now()).count() + 1;
      timeout = static_cast<int>(std::clamp<long long>(left, 0, 1 << 30));
    }
    if (poll(fds.data(), fds.size(), timeout) < 0) {
      if (errno != EINTR) Fail(std::string("Cannot wait for the worker processes: ") + std::strerror(errno));
      PollInterruptNow();  // Ctrl-C in Python: KeyboardInterrupt now, not after the run
    }
    for (std::size_t i = 0; i < fds.size(); ++i)
      if (fds[i].revents != 0) Read(*polled[i]);
    const Clock::time_point now = Clock::now();
    for (Worker& w : workers)
      if (w.busy && now >= w.deadline) {
        End(w.position, JobEnd::kTimeLimit, "");
        Stop(w, true);
      }
  }
};

Workers::Workers(std::vector<std::size_t> indices, Job job, WorkerLimits limits) : state_(new State) {
  state_->ended_at.assign(indices.size(), 0);
  state_->indices = std::move(indices);
  state_->job = std::move(job);
  state_->limits = limits;
  state_->workers.resize(std::max<std::size_t>(1, std::min(limits.processes, state_->indices.size())));
}

Workers::~Workers() {
  for (Worker& w : state_->workers)
    if (w.pid >= 0) state_->Stop(w, true);
}

std::optional<JobResult> Workers::Next() {
  State& s = *state_;
  for (;;) {
    if (!s.ended.empty()) {
      JobResult r = std::move(s.ended.front());
      s.ended.pop_front();
      return r;
    }
    for (Worker& w : s.workers)
      if (!w.busy && s.CanStart()) s.Start(w);
    if (!s.ended.empty()) continue;
    bool busy = false;
    for (const Worker& w : s.workers) busy = busy || w.busy;
    if (!busy) return std::nullopt;
    s.Wait();
  }
}

bool Workers::Isolated() { return true; }

std::size_t CoreCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<std::size_t>(CPU_COUNT(&set));
  return std::max(1u, std::thread::hardware_concurrency());
}

bool IsTerminal(std::FILE* stream) { return isatty(fileno(stream)) == 1; }

}  // namespace ombrivax::commands
