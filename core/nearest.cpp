#include "core/nearest.hpp"

#include <algorithm>
#include <cctype>

namespace ombrivax {

namespace {

char Folded(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::size_t Allowed(std::size_t length) { return length <= 2 ? 0 : length <= 4 ? 1 : length <= 8 ? 2 : 3; }

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the table: d[i][j] is the distance of a's first i
  // characters to b's first j.
  std::vector<std::size_t> before(b.size() + 1), last(b.size() + 1), row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) last[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
      row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (same ? 0 : 1)});
      if (i > 1 && j > 1 && Folded(a[i - 1]) == Folded(b[j - 2]) && Folded(a[i - 2]) == Folded(b[j - 1]))
        row[j] = std::min(row[j], before[j - 2] + 1);
    }
    before.swap(last);
    last.swap(row);
  }
  return last[b.size()];
}

std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names) {
  // A long text is no mistyped name (and would cost time for nothing).
  if (word.size() > kLongestMistypedName) return {};
  std::size_t best = Allowed(word.size());
  std::vector<std::string> nearest;
  for (const std::string& name : names) {
    if (name == word) return {};
    const std::size_t d = EditDistance(word, name);
    if (d > best) continue;
    if (d < best) nearest.clear();
    best = d;
    if (std::find(nearest.begin(), nearest.end(), name) == nearest.end()) nearest.push_back(name);
  }
  // A character left out is the commoner slip than one typed too many:
  // 6mmm is 6/mmm rather than 6mm or mmm, when a name that long is as near.
  const auto shorter = [&](const std::string& name) { return name.size() < word.size(); };
  if (!std::all_of(nearest.begin(), nearest.end(), shorter)) std::erase_if(nearest, shorter);
  return nearest;
}

std::string OrList(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i)
    text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
  return text;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& names) {
  std::vector<std::string> nearest = NearestNames(word, names);
  if (nearest.empty()) return {};
  if (nearest.size() > 3) nearest.resize(3);
  return "did you mean " + OrList(nearest) + "?";
}

}  // namespace ombrivax
