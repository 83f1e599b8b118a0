#include "tests/support/process.hpp"

#ifdef _WIN32
#include <random>
#else
#include <stdlib.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/filename.hpp"

namespace ombrivax::test {

TempDir::TempDir() {
#ifdef _WIN32
  std::random_device seed;
  for (int attempt = 0; path_.empty(); ++attempt) {
    const auto folder = std::filesystem::temp_directory_path() / ("ombrivax-test-" + std::to_string(seed()));
    if (std::filesystem::create_directory(folder)) path_ = NameOfPath(folder);
    if (attempt > 100) throw std::runtime_error("cannot make a temporary folder");
  }
#else
  std::string templ = (std::filesystem::temp_directory_path() / "ombrivax-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  path_ = templ;
#endif
}

std::string TempDir::file(const std::string& name) const {
#ifdef _WIN32
  std::string native = name;
  for (char& c : native)
    if (c == '/') c = '\\';
  return path_ + "\\" + native;
#else
  return path_ + "/" + name;
#endif
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::permissions(PathOfName(path_), std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(PathOfName(path_), ec);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream f(file(name), std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + file(name));
}

std::string TempDir::read(const std::string& name) const {
  std::ifstream f(file(name), std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + file(name));
  return std::string(std::istreambuf_iterator<char>(f), {});
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace ombrivax::test
