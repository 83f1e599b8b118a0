// The names nearest a mistyped word, for messages that suggest what was
// meant ("did you mean piezoelectric?").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivax {

// The number of single-character insertions, deletions, substitutions and
// exchanges of two neighbours that turn a into b (the optimal string
// alignment distance), ASCII letters compared without case.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The names nearest `word`, in their order among `names`, each once: those
// at the smallest distance, when it is small for the word's length (none but
// case up to 2 characters, 1 up to 4, 2 up to 8, 3 beyond), and of those the
// ones at least as long as the word when there are such (a character left
// out is the commoner slip); none when the word is one of them.
inline constexpr std::size_t kLongestMistypedName = 64;  // longer words have none
std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names);

// "a", "a or b", "a, b or c": the names as a message lists them.
std::string OrList(const std::vector<std::string>& names);

// "did you mean X?" for the nearest names (at most three); "" when none is near.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& names);

}  // namespace ombrivax
