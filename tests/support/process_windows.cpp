#include "tests/support/process.hpp"

#include <windows.h>

#include <cctype>
#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace ombrivax::test {

namespace {

// One argument as the C library of the child splits its command line again:
// in double quotes, a quote escaped with a backslash, and backslashes doubled
// where a quote follows them.
std::string Quote(const std::string& arg) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

// The current environment with `env` added, as CreateProcess takes it: sorted
// by name, case ignored, each entry ended by a NUL, and a NUL after the last.
std::string EnvironmentBlock(const std::vector<std::string>& env) {
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  std::map<std::string, std::string> entries;
  auto add = [&](const std::string& entry) {
    const std::size_t eq = entry.find('=', 1);  // "=C:=C:\\folder" names start with "="
    entries[upper(entry.substr(0, eq))] = entry;
  };
  char* current = GetEnvironmentStringsA();
  for (const char* p = current; *p; p += std::strlen(p) + 1) add(p);
  FreeEnvironmentStringsA(current);
  for (const auto& e : env) add(e);
  std::string block;
  for (const auto& [name, entry] : entries) block.append(entry).push_back('\0');
  block.push_back('\0');
  return block;
}

struct Handle {
  HANDLE h = nullptr;
  ~Handle() { Close(); }
  void Close() {
    if (h) CloseHandle(h);
    h = nullptr;
  }
};

// A pipe whose one end the child inherits.
void MakePipe(Handle& read, Handle& write, bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  if (!CreatePipe(&read.h, &write.h, &inherit, 0)) throw std::runtime_error("CreatePipe failed");
  SetHandleInformation(child_reads ? write.h : read.h, HANDLE_FLAG_INHERIT, 0);
}

void ReadAll(HANDLE from, std::string& into) {
  char buf[65536];
  DWORD n = 0;
  while (ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) into.append(buf, n);
}

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
                         const std::vector<std::string>& env, const std::string& input) {
  Handle in_read, in_write, out_read, out_write, err_read, err_write;
  MakePipe(in_read, in_write, true);
  MakePipe(out_read, out_write, false);
  MakePipe(err_read, err_write, false);

  std::string command = Quote(program);
  for (const auto& a : args) {
    command += ' ';
    command += Quote(a);
  }
  std::string environment = EnvironmentBlock(env);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in_read.h;
  startup.hStdOutput = out_write.h;
  startup.hStdError = err_write.h;
  PROCESS_INFORMATION process{};
  // Wine now and then fails to start a process while others start at the same
  // time (two tests at once); a few tries with a pause get past it.
  DWORD error = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(200 * attempt));
    if (CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                       cwd.empty() ? nullptr : cwd.c_str(), &startup, &process)) {
      error = 0;
      break;
    }
    error = GetLastError();
  }
  if (error != 0) throw std::runtime_error("cannot start " + program + " (error " + std::to_string(error) + ")");
  CloseHandle(process.hThread);
  in_read.Close();
  out_write.Close();
  err_write.Close();

  ProcessResult result;
  std::thread err_reader(ReadAll, err_read.h, std::ref(result.err));
  DWORD written = 0;
  // The child may not read its input; that is its business.
  if (!input.empty()) WriteFile(in_write.h, input.data(), static_cast<DWORD>(input.size()), &written, nullptr);
  in_write.Close();
  ReadAll(out_read.h, result.out);
  err_reader.join();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  result.status = static_cast<int>(status);
  return result;
}

}  // namespace ombrivax::test
