#include "commands/descent_text.hpp"

#include <algorithm>

#include "core/error.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

void WriteItems(const std::string& head, const std::vector<std::string>& items, const std::string& separator,
                std::size_t indent) {
  std::string line = head;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item = items[i] + (i + 1 < items.size() ? separator : "");
    std::string trimmed = item;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    if (Width(line) > indent && Width(line) + Width(trimmed) > kLineWidth) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      WriteText(line);
      line.assign(indent, ' ');
    }
    line += item;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  WriteText(line);
}

void WriteWrapped(const std::string& head, const std::string& text, std::size_t indent) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) words.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  WriteItems(head.empty() || head.back() == ' ' ? head : head + " ", words, " ", indent);
}

void WriteTable(const std::vector<std::vector<std::string>>& rows, const std::vector<bool>& right) {
  std::vector<std::size_t> width(right.size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], Width(row[c]));
  for (const auto& row : rows) {
    std::string line = " ";
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(width[c] - Width(row[c]), ' ');
      line += "  ";
      line += right[c] ? pad + row[c] : row[c] + pad;
    }
    while (line.back() == ' ') line.pop_back();
    WriteText(line);
  }
}

std::string Ranges(const std::vector<std::size_t>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!text.empty()) text += ",";
    text += std::to_string(numbers[i]);
    if (j > i) {
      text += j == i + 1 ? ',' : '-';
      text += std::to_string(numbers[j]);
    }
    i = j + 1;
  }
  return text;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += (text.empty() ? "" : ", ") + n;
  return text;
}

GroupArgument ParseGroupWord(const std::string& word) {
  if (!word.starts_with("[")) return ParseGroupArgument({word});
  std::vector<std::string> keys;
  for (std::size_t start = 0; start <= word.size();) {
    std::size_t end = word.find(',', start);
    if (end == std::string::npos) end = word.size();
    keys.push_back(word.substr(start, end - start));
    start = end + 1;
  }
  return ParseGroupArgument(keys);
}

std::string GroupLine(const GroupArgument& arg) { return GroupHeading(arg) + ", " + AxesText(arg.group.group); }

}  // namespace ombrivax::commands
