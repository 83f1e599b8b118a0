// The combination list: every query key, the template for the data file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/lines.hpp"

namespace ombrivax {

inline constexpr const char* kCombinationFileName = "a.txt";

// Empties `view`, then appends MakeQueryKey(d, e) for each direction d and,
// within it, each element e (direction-major).
void BuildCombinationList(const std::vector<std::string>& directions, const std::vector<std::string>& elements,
                          LineList& view);
// The same over the two catalogues: 988 keys, each followed by CR LF.
std::string BuildCombinationList();

// Saves the list's text `bytes` as `path`, with WriteFileAtomically (its
// messages and guarantees).
void SaveCombinationList(std::string_view bytes, const std::string& path);

}  // namespace ombrivax
