#include "measurement.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "error.hpp"
#include "symmetrize.hpp"

namespace ombrivax {

namespace {

struct Token {
  std::string text;
  std::size_t line;
};

std::vector<Token> Tokens(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t line = 1;
  bool comment = false;
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) tokens.push_back({word, line});
    word.clear();
  };
  for (char c : text) {
    if (c == '\n') {
      flush();
      comment = false;
      ++line;
      continue;
    }
    if (comment) continue;
    if (c == '#') {
      flush();
      comment = true;
    } else if (std::string_view(" \t\r,;[](){}|=:").find(c) != std::string_view::npos) {
      flush();
    } else {
      word += c;
    }
  }
  flush();
  return tokens;
}

enum class NumberStatus { kOk, kNotNumber, kOutOfRange, kNotFinite, kNaN };

NumberStatus ParseNumber(const std::string& s, double& value) {
  const char* end = s.data() + s.size();
  const char* start = s.data() + (s.starts_with('+') ? 1 : 0);
  double parsed = 0;
  const auto [ptr, ec] = std::from_chars(start, end, parsed);
  if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return NumberStatus::kNotNumber;
  if (ec == std::errc::result_out_of_range) return NumberStatus::kOutOfRange;
  if (std::isnan(parsed)) return NumberStatus::kNaN;
  if (!std::isfinite(parsed)) return NumberStatus::kNotFinite;
  value = parsed;
  return NumberStatus::kOk;
}

// Why a word that should be a number is not one.
std::string NotANumber(const std::string& word, NumberStatus status) {
  switch (status) {
    case NumberStatus::kOutOfRange:
      return Quoted(word) + " is out of range: numbers are 0 or of a size between about 2.2e-308 and 1.8e308";
    case NumberStatus::kNotFinite:
      return Quoted(word) + " is not a finite number";
    default:
      return Quoted(word) + " is not a number";
  }
}

}  // namespace

namespace {

// The matrix as symmetrize and tensor print it, with its labels: a first line
// "1 2 3 4 5 6" of column numbers, then each row led by its number (a vector's
// one row by none). Returns the numbers without the labels, or nullopt when
// the lines are not laid out so.
std::optional<std::vector<double>> WithoutLabels(const TensorForm& form, const std::vector<Token>& tokens,
                                                 const std::vector<double>& numbers) {
  const std::vector<std::vector<TensorPlace>> grid = TensorMatrix(form);
  if (grid.empty() || form.type.rank == 0) return std::nullopt;
  const std::size_t rows = grid.size(), cols = grid[0].size();
  const std::size_t lead = form.type.rank == 1 ? 0 : 1;
  if (numbers.size() != cols + rows * (cols + lead)) return std::nullopt;
  std::vector<double> cells;
  std::size_t k = 0;
  for (std::size_t row = 0; row <= rows; ++row) {
    const std::size_t width = row == 0 ? cols : cols + lead;
    const std::size_t line = tokens[k].line;
    for (std::size_t i = 0; i < width; ++i, ++k) {
      if (tokens[k].line != line) return std::nullopt;
      const bool label = row == 0 || i < lead;
      const std::string expected = std::to_string(row == 0 ? i + 1 : row);
      if (label && tokens[k].text != expected) return std::nullopt;
      if (!label) cells.push_back(numbers[k]);
    }
    if (k < tokens.size() && tokens[k].line == line) return std::nullopt;
  }
  return cells;
}

}  // namespace

std::vector<double> ReadMeasurement(const TensorForm& form, std::string_view text, const std::string& source,
                                    std::vector<std::string>* named_entries) {
  const std::vector<Token> tokens = Tokens(text);
  if (tokens.empty()) Fail("the measurement in " + source + " has no numbers");
  std::vector<double> numbers;
  std::vector<std::pair<std::string, double>> entries;
  double value = 0;
  // Entries by name when the first word is no number at all ("d11"); a first
  // word such as 1e400, inf or nan is a number that cannot be used.
  const bool named = ParseNumber(tokens.front().text, value) == NumberStatus::kNotNumber &&
                     std::string_view("+-.0123456789").find(tokens.front().text[0]) == std::string_view::npos;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    std::string where = source;
    where += ", line " + std::to_string(t.line);
    if (!named) {
      const NumberStatus status = ParseNumber(t.text, value);
      if (status != NumberStatus::kOk) Fail(where + ": " + NotANumber(t.text, status));
      numbers.push_back(value);
      continue;
    }
    const NumberStatus status = i + 1 < tokens.size() ? ParseNumber(tokens[i + 1].text, value) : NumberStatus::kNotNumber;
    if (status != NumberStatus::kOk && status != NumberStatus::kNotNumber) {
      std::string message = source;
      message += ", line " + std::to_string(tokens[i + 1].line) + ": the value of " + Quoted(t.text) + ", " +
                 NotANumber(tokens[i + 1].text, status);
      Fail(message);
    }
    if (status != NumberStatus::kOk)
      Fail(where + ": " + Quoted(t.text) + " needs a number after it (name value, as in " +
           form.components.front().name + " 1.5)");
    entries.emplace_back(t.text, value);
    ++i;
  }
  if (named_entries)
    for (const auto& e : entries) named_entries->push_back(e.first);
  if (named) return MeasuredFromEntries(form, entries);
  if (const auto cells = WithoutLabels(form, tokens, numbers)) return MeasuredFromNumbers(form, *cells);
  return MeasuredFromNumbers(form, numbers);
}

}  // namespace ombrivax
