#include "combination.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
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

// Flushes the file's data to the disk, so that the rename below never puts a
// file in place whose data a crash could still lose.
bool SyncToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

}  // namespace

void SaveCombinationList(std::string_view bytes, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path abs = fs::absolute(path, ec);
  if (ec) abs = path;
  abs = abs.lexically_normal();

  const fs::file_status status = fs::status(abs, ec);
  const bool exists = fs::exists(status);
  if (fs::is_directory(status)) FailCreate(abs, EISDIR);
  if (exists) {
    // A file that may not be written stays as it is, as a plain create would
    // have failed on it (the rename alone would replace it).
    errno = 0;
    std::FILE* probe = std::fopen(abs.string().c_str(), "r+b");
    if (!probe) FailCreate(abs, errno ? errno : EACCES);
    std::fclose(probe);
  }

  std::random_device seed;
  std::mt19937 random(seed());
  fs::path temp;
  std::FILE* out = nullptr;
  for (int attempt = 0; !out; ++attempt) {
    temp = abs;
    temp += ".tmp" + std::to_string(random() % 1000000);
    errno = 0;
    out = std::fopen(temp.string().c_str(), "wbx");  // "x": never an existing file
    if (!out && (errno != EEXIST || attempt > 100)) FailCreate(abs, errno ? errno : EACCES);
  }
  // The new file keeps the permissions of the one it replaces.
  if (exists) fs::permissions(temp, status.permissions(), ec);

  bool saved = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && SyncToDisk(out);
  saved = std::fclose(out) == 0 && saved;
  if (saved) {
    fs::rename(temp, abs, ec);
    saved = !ec;
  }
  if (!saved) {
    fs::remove(temp, ec);
    Fail("Stream write error");
  }
}

}  // namespace ombrivax
