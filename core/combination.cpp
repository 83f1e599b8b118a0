#include "combination.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "catalogue.hpp"
#include "error.hpp"

namespace ombrivax {

void BuildCombinationList(const std::vector<std::string>& directions, const std::vector<std::string>& elements,
                          LineList& view) {
  view.Clear();
  for (const auto& d : directions)
    for (const auto& e : elements) view.Append(MakeQueryKey(d, e));
}

std::string BuildCombinationList() {
  std::vector<std::string> directions, elements;
  for (const auto& d : AxisDirectionList) directions.emplace_back(d.label);
  for (const auto& e : SymmetryElementList) elements.emplace_back(e.label);
  LineList view;
  BuildCombinationList(directions, elements, view);
  return view.Text();
}

namespace {

[[noreturn]] void FailCreate(const std::filesystem::path& abs, int err) {
  Fail("Cannot create file " + Quoted(abs.string()) + ". " + SystemMessage(err));
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

void SaveCombinationList(std::string_view bytes, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  if (ec) abs = path;
  abs = abs.lexically_normal();

  // An existing file that we may not write stays as it is, as a plain create
  // would have failed on it.
  struct stat st {};
  const bool exists = ::stat(abs.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) FailCreate(abs, EISDIR);
    const int probe = ::open(abs.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) FailCreate(abs, errno);
    ::close(probe);
  }

  std::random_device seed;
  std::mt19937 random(seed());
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temp = abs;
    temp += ".tmp" + std::to_string(random() % 1000000);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt > 100)) FailCreate(abs, errno);
  }
  // The new file keeps the permissions of the one it replaces.
  if (exists) ::fchmod(fd, st.st_mode & 07777);

  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || ::rename(temp.c_str(), abs.c_str()) != 0) {
    ::unlink(temp.c_str());
    Fail("Stream write error");
  }
}

}  // namespace ombrivax
