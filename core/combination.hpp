// The combination list: every query key, the template for the data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lines.hpp"

namespace ombrivax {

inline constexpr const char* kCombinationFileName = "a.txt";

// Empties `view`, then appends MakeQueryKey(d, e) for each direction d and,
// within it, each element e (direction-major).
void BuildCombinationList(const std::vector<std::string>& directions, const std::vector<std::string>& elements,
                          LineList& view);
// The same over the two catalogues: 988 keys, each followed by CR LF.
std::string BuildCombinationList();

// Writes `bytes` as the whole of `path`, atomically: a temporary file in the
// same folder is written, flushed and renamed over `path`, so a failed save
// leaves an existing file as it was and no temporary file behind.
// Throws Error: Cannot create file "<absolute path>". <system message> when
// `path` or its temporary file cannot be created (a read-only file, a folder
// without write access, a missing folder), "Stream write error" when writing fails.
void SaveCombinationList(std::string_view bytes, const std::string& path);

}  // namespace ombrivax
