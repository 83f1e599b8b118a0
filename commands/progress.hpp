// The progress of many files on a terminal's standard error: files done,
// failures, the rate and the time left, redrawn in place at most ten times a
// second. Nothing is drawn elsewhere (a pipe, a file, CI, TERM=dumb).
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace ombrivax::commands {

class Progress {
 public:
  // `terminal`: whether standard error is one, and the bar drawn there.
  Progress(std::size_t total, bool terminal);
  // One more file done, failed or not.
  void Add(bool failed);
  // The last state, and the line ended.
  void Finish();

 private:
  void Draw();
  std::size_t total_, done_ = 0, failed_ = 0;
  bool shown_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_, last_;
};

// The progress line of `done` of `total` files after `seconds`, `width`
// characters at most: "120/500 files, 2 failed, 40.0 files/s, 0:09 left [####----]".
std::string ProgressLine(std::size_t done, std::size_t total, std::size_t failed, double seconds, std::size_t width);

}  // namespace ombrivax::commands
