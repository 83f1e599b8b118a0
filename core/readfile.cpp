#include "core/readfile.hpp"

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "core/error.hpp"
#include "core/filename.hpp"

namespace ombrivax {

std::FILE* OpenInputFile(const std::string& path) {
  if (path.empty()) Fail("Cannot open file \"\". The file name is empty");
  RequireNoNul(path);
  std::error_code ec;
  if (std::filesystem::is_directory(PathOfName(path), ec)) Fail("Cannot open file " + QuotedPath(path) + ". " + SystemMessage(EISDIR));
  errno = 0;
  std::FILE* in = path == "-" ? stdin : std::fopen(path.c_str(), "rb");
  if (!in) Fail("Cannot open file " + QuotedPath(path) + ". " + SystemMessage(errno ? errno : ENOENT));
  return in;
}

std::string ReadBoundedFile(const std::string& path, std::size_t limit,
                            const std::function<std::string(std::uintmax_t size)>& too_large) {
  std::FILE* in = OpenInputFile(path);
  std::error_code ec;
  std::string text;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    text.append(buffer, got);
    if (text.size() > limit) {
      if (in != stdin) std::fclose(in);
      const std::uintmax_t size = path == "-" ? 0 : std::filesystem::file_size(PathOfName(path), ec);
      Fail(too_large(ec ? 0 : size));
    }
  }
  const bool failed = std::ferror(in);
  if (in != stdin) std::fclose(in);
  if (failed) Fail("Cannot read file " + QuotedPath(path) + ".");
  return text;
}

}  // namespace ombrivax
