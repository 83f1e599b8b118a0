// Reading a file line by line without holding more than one line: the
// JSON Lines of a screening, a list of paths.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ombrivax::commands {

// A line is read up to 64 MiB (a record of the largest crystal is a few MiB).
inline constexpr std::size_t kMaxRecordLine = std::size_t{64} << 20;

// Gives each line of the file at `path` ("-": standard input) without its
// line feed, a last line without one too; returns the bytes of the lines
// that end in a line feed. Throws Error for a file that cannot be read and
// for a line above kMaxRecordLine.
std::uintmax_t ForEachLine(const std::string& path, const std::function<void(std::string_view line)>& each);

}  // namespace ombrivax::commands
