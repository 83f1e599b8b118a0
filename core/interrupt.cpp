#include "core/interrupt.hpp"

#include <atomic>
#include <chrono>

namespace ombrivax {

namespace {

std::atomic<InterruptPoll> g_poll{nullptr};

}  // namespace

void SetInterruptPoll(InterruptPoll poll) { g_poll.store(poll); }

void PollInterrupt() {
  const InterruptPoll poll = g_poll.load(std::memory_order_relaxed);
  if (!poll) return;
  // The clock is read every 64th call, the poll run every 20 ms.
  thread_local unsigned calls = 0;
  thread_local std::chrono::steady_clock::time_point last{};
  if (++calls % 64 != 1) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last < std::chrono::milliseconds(20)) return;
  last = now;
  poll();
}

void PollInterruptNow() {
  if (const InterruptPoll poll = g_poll.load(std::memory_order_relaxed)) poll();
}

}  // namespace ombrivax
