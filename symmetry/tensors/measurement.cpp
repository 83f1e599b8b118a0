#include "tensors/measurement.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "core/error.hpp"
#include "tensors/symmetrize.hpp"
#include "core/floatchars.hpp"
#include "tensors/units.hpp"

namespace ombrivax {

namespace {

struct Token {
  std::string text;
  std::size_t line;
  std::string before;  // what separates it from the word before on its line ("" at a line's start)
};

// "86,6": a comma between digits, with nothing else around it.
bool AfterDecimalComma(const Token& t, const Token& previous) {
  return t.before == "," && t.line == previous.line && !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9' &&
         !previous.text.empty() && previous.text.back() >= '0' && previous.text.back() <= '9';
}

[[noreturn]] void FailDecimalComma(const std::string& source, const Token& t, const Token& previous) {
  Fail(source + ", line " + std::to_string(t.line) + ": " + Quoted(previous.text + "," + t.text) +
       " has a decimal comma, which reads as two numbers: write the decimal point (" + previous.text + "." + t.text +
       "); commas separate numbers");
}

// The words of the text one at a time, so that reading can stop as soon as
// the words cannot fit the form: a measurement costs what the form takes,
// not what the file holds.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {
    // A byte-order mark that editors put at the start of UTF-8 text.
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
  }

  std::optional<Token> Next() {
    std::string word;
    for (; at_ < text_.size(); ++at_) {
      const char c = text_[at_];
      if (c == '\n' || c == '#' || std::string_view(" \t\r,;[](){}|=:").find(c) != std::string_view::npos) {
        if (!word.empty()) return Word(std::move(word));
        if (c == '#') at_ = std::min(text_.find('\n', at_), text_.size()) - 1;
        else if (c == '\n') ++line_, before_.clear();
        else before_ += c;
        continue;
      }
      // The minus sign of typeset text, U+2212 in UTF-8.
      if (text_.substr(at_).starts_with("\xE2\x88\x92")) {
        word += '-';
        at_ += 2;
      } else {
        word += c;
      }
    }
    if (!word.empty()) return Word(std::move(word));
    return std::nullopt;
  }

 private:
  Token Word(std::string word) {
    Token t{std::move(word), line_, std::move(before_)};
    before_.clear();
    return t;
  }

  std::string before_;
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t line_ = 1;
};

enum class NumberStatus { kOk, kNotNumber, kOutOfRange, kNotFinite, kNaN };

NumberStatus ParseNumber(const std::string& s, double& value) {
  const char* end = s.data() + s.size();
  const char* start = s.data() + (s.starts_with('+') ? 1 : 0);
  double parsed = 0;
  const auto [ptr, ec] = FloatFromChars(start, end, parsed);
  if (ptr != end || (ec != std::errc() && ec != std::errc::result_out_of_range)) return NumberStatus::kNotNumber;
  if (ec == std::errc::result_out_of_range) return NumberStatus::kOutOfRange;
  if (std::isnan(parsed)) return NumberStatus::kNaN;
  if (!std::isfinite(parsed)) return NumberStatus::kNotFinite;
  value = parsed;
  return NumberStatus::kOk;
}

// A stress unit written after a number, alone ("86.6 GPa") or glued to it
// ("86.6GPa"): the number's text without it, and the unit.
std::string WithoutUnit(const std::string& word, const StressUnit** unit) {
  *unit = nullptr;
  const std::size_t letters = word.find_first_not_of("0123456789.+-eE");
  if (letters == std::string::npos || letters == 0) return word;
  const StressUnit* u = FindStressUnit(std::string_view(word).substr(letters));
  if (!u) return word;
  *unit = u;
  return word.substr(0, letters);
}

// The unit the text writes, the same for every number.
struct WrittenUnit {
  const StressUnit* unit = nullptr;
  void Note(const StressUnit* u, const std::string& source, std::size_t line) {
    if (!u) return;
    if (unit && unit != u)
      Fail(source + ", line " + std::to_string(line) + ": the values are given in " + unit->name + " and in " + u->name +
           ": give every value in one unit");
    unit = u;
  }
};

// Why a word that should be a number is not one.
std::string NotANumber(const std::string& word, NumberStatus status) {
  switch (status) {
    case NumberStatus::kOutOfRange:
      return Quoted(word) + " is out of range: numbers are 0 or of a size between about 4.9e-324 and 1.8e308";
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

namespace {

std::vector<double> ReadNumbers(const TensorForm& form, Token first, Tokenizer& words, const std::string& source,
                                WrittenUnit& written) {
  const std::size_t most = MostMeasuredNumbers(form);
  std::vector<Token> tokens;
  std::vector<double> numbers;
  std::optional<Token> spaced;  // a number parted from the one before by space alone
  std::optional<std::pair<Token, Token>> comma;  // a comma between digits, and the word before it
  for (std::optional<Token> t = std::move(first); t; t = words.Next()) {
    const StressUnit* unit = FindStressUnit(t->text);
    if (unit && !tokens.empty()) {
      written.Note(unit, source, t->line);
      continue;
    }
    t->text = WithoutUnit(t->text, &unit);
    written.Note(unit, source, t->line);
    if (!tokens.empty() && AfterDecimalComma(*t, tokens.back())) comma.emplace(*t, tokens.back());
    if (!tokens.empty() && tokens.back().line == t->line && !t->before.empty() &&
        t->before.find_first_not_of(" \t\r") == std::string::npos)
      spaced = *t;
    // Numbers parted by spaces and commas between digits on one line: the
    // commas are decimal commas.
    if (comma && spaced && comma->first.line == spaced->line) FailDecimalComma(source, comma->first, comma->second);
    double value = 0;
    const NumberStatus status = ParseNumber(t->text, value);
    if (status != NumberStatus::kOk)
      Fail(source + ", line " + std::to_string(t->line) + ": " + NotANumber(t->text, status));
    if (numbers.size() == most)
      Fail("the measurement has more than " + std::to_string(most) + " numbers; " + MeasuredCountsText(form));
    numbers.push_back(value);
    tokens.push_back(std::move(*t));
  }
  if (const auto cells = WithoutLabels(form, tokens, numbers)) return MeasuredFromNumbers(form, *cells);
  return MeasuredFromNumbers(form, numbers);
}

// Name and value pairs; more entries than the form has components hold a
// name twice or one it lacks, which MeasuredFromEntries names.
std::vector<double> ReadEntries(const TensorForm& form, Token first, Tokenizer& words, const std::string& source,
                                std::vector<std::string>* named_entries, WrittenUnit& written) {
  std::vector<std::pair<std::string, double>> entries;
  std::optional<Token> last;  // the last value read
  for (std::optional<Token> t = std::move(first); t && entries.size() <= form.components.size(); t = words.Next()) {
    if (last) {
      // A unit after the value ("c11 = 86.6 GPa"), or a decimal comma.
      if (const StressUnit* unit = FindStressUnit(t->text)) {
        written.Note(unit, source, t->line);
        last.reset();
        continue;
      }
      if (AfterDecimalComma(*t, *last)) FailDecimalComma(source, *t, *last);
    }
    std::optional<Token> number = words.Next();
    if (number) {
      const StressUnit* unit = nullptr;
      number->text = WithoutUnit(number->text, &unit);
      written.Note(unit, source, number->line);
    }
    last = number;
    double value = 0;
    const NumberStatus status = number ? ParseNumber(number->text, value) : NumberStatus::kNotNumber;
    if (status != NumberStatus::kOk && status != NumberStatus::kNotNumber)
      Fail(source + ", line " + std::to_string(number->line) + ": the value of " + Quoted(t->text) + ", " +
           NotANumber(number->text, status));
    if (status != NumberStatus::kOk)
      Fail(source + ", line " + std::to_string(t->line) + ": " + Quoted(t->text) +
           " needs a number after it (name value, as in " + form.components.front().name + " 1.5)");
    entries.emplace_back(std::move(t->text), value);
  }
  if (named_entries)
    for (const auto& e : entries) named_entries->push_back(e.first);
  return MeasuredFromEntries(form, entries);
}

}  // namespace

std::vector<double> ReadMeasurement(const TensorForm& form, std::string_view text, const std::string& source,
                                    std::vector<std::string>* named_entries, const StressUnit** unit) {
  RequireComponents(form);
  Tokenizer words(text);
  std::vector<Token> tokens;
  if (auto first = words.Next()) tokens.push_back(std::move(*first));
  if (tokens.empty()) Fail("the measurement in " + source + " has no numbers");
  double value = 0;
  // Entries by name when the first word is no number at all ("d11"); a first
  // word such as 1e400, inf or nan is a number that cannot be used.
  const bool named = ParseNumber(tokens.front().text, value) == NumberStatus::kNotNumber &&
                     std::string_view("+-.0123456789").find(tokens.front().text[0]) == std::string_view::npos;
  WrittenUnit written;
  std::vector<double> t = named ? ReadEntries(form, tokens.front(), words, source, named_entries, written)
                                : ReadNumbers(form, tokens.front(), words, source, written);
  if (unit) *unit = written.unit;
  return t;
}

}  // namespace ombrivax
