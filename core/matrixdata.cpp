#include "matrixdata.hpp"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "error.hpp"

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
  std::error_code ec;
  const auto abs = std::filesystem::absolute(path, ec);
  const std::string shown = ec ? path : abs.lexically_normal().string();
  if (std::filesystem::is_directory(path, ec)) Fail("Cannot open file " + Quoted(shown) + ". " + SystemMessage(EISDIR));
  errno = 0;
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) Fail("Cannot open file " + Quoted(shown) + ". " + SystemMessage(errno ? errno : ENOENT));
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

std::string LoadMatrixData(const std::string& path, const CodePage& page, std::size_t capacity) {
  std::string text;
  ReadMatrixDataLines(path, page, [&](std::string_view line, bool ended_by_break) {
    text.append(line);
    if (ended_by_break) text.append("\r\n");
    if (text.size() > capacity) Fail("Text exceeds memo capacity");
  });
  return text;
}

std::string FormatGeneralFloat(double value, char decimal_separator) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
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
