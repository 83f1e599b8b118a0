// What tests expect of the system beneath: its error texts, and the locale a
// child process of the command-line tool runs in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ombrivax::test {

enum class Failure {
  kNoFile,
  kNoFolder,
  kIsFolder,
  kDenied,
  kInUse,  // Windows: a file another program holds open without sharing it
};

// The system's text for a failure to open or create a file, as messages end
// in it (no full stop): strerror's on POSIX systems ("No such file or
// directory"), on Windows the system's own, in the user's language.
std::string SystemText(Failure failure);

// The environment entries that run a child in `locale` ("zh_CN.GBK",
// "de_DE.UTF-8"), or nothing where it cannot be had: on POSIX systems
// LC_ALL, when the locale is installed. A Windows process takes its code
// page and number format from the system, not from its environment, so a
// child runs in the test run's (under Wine the LANG it starts with sets
// them): the entries (none) come only when that is `locale`'s.
std::optional<std::vector<std::string>> LocaleEnvironment(const std::string& locale);

// The process in `locale` for the scope, where it can be: POSIX systems
// switch to it when it is installed; a Windows process stays in the
// system's locale, so there ok() only when that is `locale`'s.
class ScopedLocale {
 public:
  explicit ScopedLocale(const std::string& locale);
  ~ScopedLocale();
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

// The locale command-line tests run a child in when they need no other:
// C.UTF-8, on Windows the test run's own; and "主动操作矩阵:" as such a
// child writes it: UTF-8, on Windows in the run's code page (GBK bytes
// under 936, "??????:" under a code page without Han characters).
std::vector<std::string> DefaultEnvironment();
std::string DefaultLabel();

// `utf8` in the code page of such a child: itself, on Windows in the run's
// ANSI code page with "?" for what it lacks. Names and labels outside ASCII
// are given to the tool, and read back from it, in these bytes.
std::string InDefaultCodePage(const std::string& utf8);

}  // namespace ombrivax::test
