// The workers that read many files: every job ends as a result of its own,
// a crash, a hang or memory beyond the limit too, and the workers that
// ended are replaced for the jobs after them; the progress line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "commands/progress.hpp"
#include "commands/workers.hpp"
#include "core/error.hpp"
#include "tests/support/sanitized.hpp"

using ombrivax::commands::JobEnd;
using ombrivax::commands::JobResult;
using ombrivax::commands::Workers;
using ombrivax::commands::WorkerLimits;
using ombrivax::test::kSanitized;

namespace {

// Each index a behaviour of a job; the index of its worker's process in the output.
std::string Job(std::size_t index) {
  switch (index % 5) {
    case 1:
      ombrivax::Fail("job " + std::to_string(index) + " fails");
    case 2:
      std::abort();
    case 3:
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    case 4: {
      std::vector<char> big(std::size_t{1} << 30, 1);  // 1 GiB, written: beyond the limit
      return std::to_string(big[12345]);
    }
  }
  return "job " + std::to_string(index);
}

}  // namespace

TEST(Workers, EndEveryJobAsAResultOfItsOwn) {
  if (!Workers::Isolated()) GTEST_SKIP() << "this system runs the jobs in its own process";
  WorkerLimits limits;
  limits.processes = 3;
  limits.seconds = 0.5;
  limits.bytes = std::size_t{64} << 20;
  std::vector<std::size_t> indices;
  // The sanitizers' own memory does not fit a small limit: no memory jobs there.
  for (std::size_t i = 0; i < 10; ++i)
    if (!kSanitized || i % 5 != 4) indices.push_back(i);
  Workers workers(indices, Job, limits);
  std::map<std::size_t, JobResult> results;
  while (std::optional<JobResult> r = workers.Next()) EXPECT_TRUE(results.emplace(r->index, *r).second) << r->index;
  ASSERT_EQ(results.size(), indices.size());
  for (std::size_t i : {0u, 5u}) {
    EXPECT_EQ(results[i].end, JobEnd::kDone);
    EXPECT_EQ(results[i].text, "job " + std::to_string(i));
  }
  for (std::size_t i : {1u, 6u}) {
    EXPECT_EQ(results[i].end, JobEnd::kFailed);
    EXPECT_EQ(results[i].text, "job " + std::to_string(i) + " fails");
  }
  for (std::size_t i : {2u, 7u}) {
    EXPECT_EQ(results[i].end, JobEnd::kCrashed);
    EXPECT_EQ(results[i].text.substr(0, 9), "signal 6 ") << results[i].text;  // SIGABRT
  }
  for (std::size_t i : {3u, 8u}) EXPECT_EQ(results[i].end, JobEnd::kTimeLimit);
  if (!kSanitized) {
    for (std::size_t i : {4u, 9u}) EXPECT_EQ(results[i].end, JobEnd::kMemoryLimit);
  }
}

// With `ahead`, no job starts more than that many places past the first
// that has not ended: behind a job that hangs, at most `ahead` - 1 others end.
TEST(Workers, StartNoJobFarAheadOfTheFirstNotEnded) {
  if (!Workers::Isolated()) GTEST_SKIP() << "this system runs the jobs in its own process";
  WorkerLimits limits;
  limits.processes = 2;
  limits.seconds = 1;
  limits.ahead = 4;
  Workers workers({3, 0, 5, 10, 15, 20, 25, 30}, Job, limits);
  std::vector<std::size_t> order;
  while (std::optional<JobResult> r = workers.Next()) order.push_back(r->index);
  ASSERT_EQ(order.size(), 8u);
  EXPECT_EQ(std::vector<std::size_t>(order.begin(), order.begin() + 4), (std::vector<std::size_t>{0, 5, 10, 3}));
}

// 120 of 500 files in 3 s: 40 a second, 380 left in 9.5 s (rounded to 10);
// the bar fills 120/500 of its 30 places (7), or of fewer to fit the width
// (40 less the 21 characters and 3 of the brackets: 16), and a line too
// narrow has none; 99,999 s are 27 h 46 min 39 s.
TEST(Progress, LineTellsTheRateAndTheTimeLeft) {
  using ombrivax::commands::ProgressLine;
  EXPECT_EQ(ProgressLine(120, 500, 2, 3.0, 100),
            "120/500 files, 2 failed, 40.0 files/s, 0:10 left [#######-----------------------]");
  EXPECT_EQ(ProgressLine(120, 500, 2, 3.0, 40), "120/500 files, 2 failed, 40.0 files/s, 0:10 left");
  EXPECT_EQ(ProgressLine(0, 500, 0, 0.0, 40), "0/500 files, 0 failed [----------------]");
  EXPECT_EQ(ProgressLine(1, 100000, 0, 1.0, 0), "1/100000 files, 0 failed, 1.0 files/s, 27:46:39 left");
}
