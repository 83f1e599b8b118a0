#include "core/matrixdata.hpp"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "core/error.hpp"
#include "core/filename.hpp"
#include "core/floatchars.hpp"

namespace ombrivax {

std::string NormalizeLineBreaks(std::string_view bytes, const CodePage& page) {
  std::string text;
  text.reserve(bytes.size() + 2);
  auto append = [&text](std::string_view line, bool ended_by_break) {
    text.append(line);
    if (ended_by_break) text.append("\r\n");
  };
  LoadingSplitter splitter(page);
  splitter.Feed(bytes, append);
  splitter.Finish(append);
  return text;
}

DataFileReader::DataFileReader(const std::string& path) {
  if (path.empty()) Fail("Cannot open file \"\". The file name is empty");
  RequireNoNul(path);
  std::error_code ec;
  if (std::filesystem::is_directory(PathOfName(path), ec))
    Fail("Cannot open file " + QuotedPath(AbsoluteName(path)) + ". " + SystemMessage(EISDIR));
  ClearSystemError();
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) Fail("Cannot open file " + QuotedPath(AbsoluteName(path)) + ". " + LastSystemMessage(ENOENT));
  std::setvbuf(file_, nullptr, _IONBF, 0);  // reads go straight into the caller's buffer
}

DataFileReader::~DataFileReader() {
  if (file_) std::fclose(file_);
}

std::size_t DataFileReader::Read(char* buffer, std::size_t size) {
  const std::size_t got = std::fread(buffer, 1, size, file_);
  if (got == 0 && std::ferror(file_)) Fail("Stream read error");
  return got;
}

void FailCapacity() { Fail("Text exceeds memo capacity"); }

void LoadingSplitter::Hold(const char* p, std::size_t n) {
  open_ += n;
  if (open_ > capacity_ - loaded_) FailCapacity();
  const std::size_t keep = std::min(n, hold_ - std::min(hold_, partial_.size()));
  if (keep == 0) return;
  // A long line takes its bound at once, so that it is never copied to grow
  // (a copy would hold it twice): the system gives pages as they are written.
  const std::size_t need = partial_.size() + keep;
  if (need > partial_.capacity() && need > (std::size_t{1} << 20) && (capacity_ != SIZE_MAX || hold_ != SIZE_MAX))
    partial_.reserve(std::min(hold_, capacity_ - loaded_));
  partial_.append(p, keep);
}

namespace {

const auto kEveryLine = [](const char*, std::size_t, std::size_t at) { return at; };

}  // namespace

std::size_t CountMatrixDataLines(const std::string& path, const CodePage& page, std::size_t capacity) {
  std::size_t lines = 0;
  ReadMatrixDataLines(path, page, capacity, [&](std::string_view, bool) { ++lines; }, kEveryLine, 0);
  return lines;
}

std::string LoadMatrixData(const std::string& path, const CodePage& page, std::size_t capacity) {
  std::string text;
  std::error_code ec;
  // The text's bound at once for a stream, whose size is unknown: growing
  // by copies would hold it twice; pages are taken as they are written.
  if (!std::filesystem::is_regular_file(PathOfName(path), ec)) text.reserve(capacity + 2);
  else if (const auto size = std::filesystem::file_size(PathOfName(path), ec); !ec && size <= capacity) text.reserve(size + 2);
  ReadMatrixDataLines(path, page, capacity, [&](std::string_view line, bool ended_by_break) {
    text.append(line);
    if (ended_by_break) text.append("\r\n");
  }, kEveryLine);
  return text;
}

std::string FormatGeneralFloat(double value, char decimal_separator) {
  char buf[64];
  const auto r = FloatToChars(buf, buf + sizeof buf, value, 15);
  std::string text(buf, r.ptr);
  if (text == "-0") text = "0";
  for (char& c : text)
    if (c == '.') c = decimal_separator;
  return text;
}

std::string ComputeActualMatrixCount(std::size_t line_count, std::string_view combination_count_text,
                                     char decimal_separator) {
  long long combinations = 0;
  const auto* end = combination_count_text.data() + combination_count_text.size();
  const auto r = std::from_chars(combination_count_text.data(), end, combinations);
  if (combination_count_text.empty() || r.ec != std::errc() || r.ptr != end)
    Fail(std::string("'").append(combination_count_text).append("' is not a valid integer value"));
  const long long difference = static_cast<long long>(line_count) - combinations;
  return FormatGeneralFloat(static_cast<double>(difference) / 3.0, decimal_separator);
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x == y) continue;
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

std::string QueryLabel(const CodePage& page) { return FromUtf8("主动操作矩阵:", page); }

void MatrixQuery::Line(std::string_view line) {
  line = line.substr(0, kMaxLineBytes);
  if (!pending_.empty()) TakeRow(line);
  if (SameText(line, key_)) {
    ++matches_;
    std::string key_line = std::string(line).append(label_);
    if (pending_.empty()) {
      results_.Append(key_line);
      pending_.emplace_back();
    } else {
      pending_.push_back({3, {std::move(key_line)}});
    }
  }
  if (progress_) progress_->SetPosition(count_);
  ++count_;
}

void MatrixQuery::TakeRow(std::string_view row) {
  results_.Append(row);
  for (std::size_t k = 1; k < pending_.size(); ++k) pending_[k].held.emplace_back(row);
  for (auto& p : pending_) --p.rows_left;
  while (!pending_.empty() && pending_.front().rows_left == 0) {
    pending_.pop_front();
    if (pending_.empty()) break;
    for (const auto& held : pending_.front().held) results_.Append(held);
    pending_.front().held.clear();
  }
}

void MatrixQuery::Finish() {
  while (!pending_.empty()) TakeRow({});
}

KeyLineFinder::KeyLineFinder(std::string_view key) {
  if (key.size() > kMaxLineBytes || key.find_first_of("\r\n") != std::string_view::npos) return;
  auto is_letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  for (std::size_t i = 0; i < key.size();) {
    if (is_letter(key[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < key.size() && !is_letter(key[end])) ++end;
    if (end - i > run_.size()) {
      run_ = std::string(key.substr(i, end - i));
      offset_ = i;
    }
    i = end;
  }
  usable_ = !run_.empty();
}

std::size_t KeyLineFinder::operator()(const char* p, std::size_t n, std::size_t at) const {
  if (!usable_) return at;
  for (std::size_t from = at + offset_; from < n;) {
    const std::size_t hit = from + bytescan::FindBytes(p + from, n - from, run_);
    if (hit >= n) break;
    const std::size_t s = hit - offset_;
    if (s == at || ((p[s - 1] == '\n' || p[s - 1] == '\r') && p[s] != '\n')) return s;
    from = hit + 1;
  }
  return n;
}

std::size_t QueryMatrixDataFile(std::string_view key, const std::string& path, const CodePage& page,
                                std::string_view label, LineSink& results, std::size_t capacity) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(PathOfName(path), ec)) {
    // A stream is read once: held as loaded, so that one that turns out
    // larger than the capacity gives no result at all.
    const std::string text = LoadMatrixData(path, page, capacity);
    return QueryMatrices(key, text, label, results);
  }
  // Loading at most doubles a file (a lone CR or LF becomes CR LF): a file
  // above half the capacity is measured before anything is given.
  const auto file_size = std::filesystem::file_size(PathOfName(path), ec);
  const bool small = !ec && file_size <= capacity / 2;
  if (!small) CountMatrixDataLines(path, page, capacity);
  MatrixQuery query(key, label, results, nullptr);
  const KeyLineFinder finder(key);
  auto on_line = [&](std::string_view line, bool) { query.Line(line); };
  // Lines passed over are not counted: only in a file that cannot pass the capacity.
  auto next_start = [&](const char* p, std::size_t n, std::size_t at) {
    return small && !query.WantsEveryLine() ? finder(p, n, at) : at;
  };
  // A line longer than the longest key is no key, and rows are cut to
  // kMaxLineBytes: no more of a line is needed.
  ReadMatrixDataLines(path, page, capacity, on_line, next_start, kMaxLineBytes + 1);
  query.Finish();
  return query.matches();
}

std::size_t QueryMatrices(std::string_view key, std::string_view data, std::string_view label, LineSink& results,
                          ProgressSink* progress) {
  if (progress) progress->SetMaximum(CountLines(data));
  MatrixQuery query(key, label, results, progress);
  LineCursor cursor(data);
  for (std::string_view line; cursor.Next(line);) query.Line(line);
  query.Finish();
  return query.matches();
}

}  // namespace ombrivax
