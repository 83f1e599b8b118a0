// File names as the system writes them. A name from the command line or the
// window is bytes in the process's code page; on Windows that is the ANSI
// code page, where std::filesystem would read a narrow name as UTF-8.
#pragma once

#include <filesystem>
#include <string>

namespace ombrivax {

std::filesystem::path PathOfName(const std::string& name);
std::string NameOfPath(const std::filesystem::path& path);

// The absolute, normalised form of `name` as messages name a file:
// "/home/me/b.txt", or on Windows "C:\data\b.txt"; `name` itself when the
// current folder cannot be had.
std::string AbsoluteName(const std::string& name);

// Throws Error "Cannot open file "NAME". The file name holds a NUL
// character, ..." for a name with a NUL byte, which the system would cut
// there and so open another file than the one named.
void RequireNoNul(const std::string& name);

}  // namespace ombrivax
