#include "commands/progress.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ombrivax::commands {

namespace {

std::string Duration(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  if (s >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  else std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

bool Quiet() {
  const char* ci = std::getenv("CI");
  const char* term = std::getenv("TERM");
  return (ci && *ci) || (term && std::strcmp(term, "dumb") == 0);
}

}  // namespace

std::string ProgressLine(std::size_t done, std::size_t total, std::size_t failed, double seconds, std::size_t width) {
  char rate[64] = "";
  std::string left;
  if (seconds > 0 && done > 0) {
    const double per_second = static_cast<double>(done) / seconds;
    std::snprintf(rate, sizeof rate, ", %.1f files/s", per_second);
    left = ", " + Duration(static_cast<double>(total - done) / per_second) + " left";
  }
  std::string line = std::to_string(done) + "/" + std::to_string(total) + " files, " + std::to_string(failed) + " failed" +
                     rate + left;
  if (line.size() + 3 < width) {
    const std::size_t bar = std::min<std::size_t>(30, width - line.size() - 3);
    const std::size_t full = total ? bar * done / total : bar;
    line.append(" [").append(full, '#').append(bar - full, '-').append("]");
  }
  return line;
}

Progress::Progress(std::size_t total, bool terminal)
    : total_(total), shown_(terminal && !Quiet()), start_(std::chrono::steady_clock::now()), last_(start_) {
  if (shown_) Draw();
}

void Progress::Add(bool failed) {
  ++done_;
  failed_ += failed ? 1 : 0;
  const auto now = std::chrono::steady_clock::now();
  if (shown_ && now - last_ >= std::chrono::milliseconds(100)) {
    last_ = now;
    Draw();
  }
}

void Progress::Draw() {
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  std::string line = "\r";
  line.append(ProgressLine(done_, total_, failed_, seconds, 79)).append("\033[K");
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  drawn_ = true;
}

void Progress::Finish() {
  if (!shown_ || !drawn_) return;
  Draw();
  std::fputc('\n', stderr);
}

}  // namespace ombrivax::commands
