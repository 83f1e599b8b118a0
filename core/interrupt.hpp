// Stopping a long computation when its caller asks: the library's long loops
// poll, and a front end decides what a poll does (Python runs its signal
// handlers there, so that Ctrl-C raises KeyboardInterrupt mid-call).
#pragma once

namespace ombrivax {

// What a poll runs: it returns normally to go on, or throws to stop the
// computation (the exception leaves the library as any failure does).
using InterruptPoll = void (*)();

// Sets the poll of the whole process (nullptr: none, the default).
void SetInterruptPoll(InterruptPoll poll);

// Called by long loops once per step: runs the poll at most about every
// 20 ms of the calling thread's time, so that a step may be as small as
// one sample.
void PollInterrupt();

// Runs the poll now: for a wait that a signal has cut short.
void PollInterruptNow();

}  // namespace ombrivax
