#include "commands/jsonlines.hpp"

#include <cstdio>

#include "core/error.hpp"
#include "core/filename.hpp"
#include "core/readfile.hpp"

namespace ombrivax::commands {

std::uintmax_t ForEachLine(const std::string& path, const std::function<void(std::string_view line)>& each) {
  std::FILE* in = OpenInputFile(path);
  std::string line;
  std::uintmax_t whole = 0, lines = 0;
  char buffer[65536];
  std::size_t got = 0;
  bool too_long = false;
  while (!too_long && (got = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    std::string_view chunk(buffer, got);
    for (std::size_t lf; (lf = chunk.find('\n')) != std::string_view::npos; chunk.remove_prefix(lf + 1)) {
      line.append(chunk.substr(0, lf));
      whole += line.size() + 1;
      ++lines;
      each(line);
      line.clear();
    }
    line.append(chunk);
    too_long = line.size() > kMaxRecordLine;
  }
  const bool failed = std::ferror(in);
  if (in != stdin) std::fclose(in);
  if (too_long)
    Fail(QuotedPath(path) + ", line " + std::to_string(lines + 1) + ": longer than " + std::to_string(kMaxRecordLine >> 20) +
         " MiB, the most a line is read");
  if (failed) Fail("Cannot read file " + QuotedPath(path) + ".");
  if (!line.empty()) each(line);
  return whole;
}

}  // namespace ombrivax::commands
