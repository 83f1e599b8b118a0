// A small input file read whole, with a bound on its size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace ombrivax {

// The file at `path` opened for reading in binary ("-": standard input,
// which the caller leaves open). Throws Error with the system's reason for
// an empty name, a folder or a file that cannot be opened.
std::FILE* OpenInputFile(const std::string& path);

// The bytes of the file at `path` ("-": standard input). Throws Error with
// the system's reason for a file that cannot be opened or read, and with
// too_large(size) once more than `limit` bytes have come (size: the file's
// size when it can be told, else 0).
std::string ReadBoundedFile(const std::string& path, std::size_t limit,
                            const std::function<std::string(std::uintmax_t size)>& too_large);

}  // namespace ombrivax
