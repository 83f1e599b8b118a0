#include "core/lines.hpp"

#include <algorithm>
#include <bit>

#include "core/bytescan.hpp"
#include "core/error.hpp"

namespace ombrivax {

namespace {

void CheckCapacity(std::size_t size, std::size_t capacity) {
  if (size > capacity) Fail("Text exceeds memo capacity");
}

bool EndsInLineBreak(std::string_view text) { return text.size() >= 2 && text.ends_with("\r\n"); }

}  // namespace

std::size_t CountLines(std::string_view text) {
  std::size_t breaks = 0;
  std::uint32_t carry = 0;  // 1 when the previous block ended in CR
  bytescan::ForEachBlock(text.data(), text.size(), [&](std::size_t, std::size_t width, std::uint32_t cr, std::uint32_t lf) {
    for (std::uint32_t pairs = lf & ((cr << 1) | carry); pairs; pairs &= pairs - 1) ++breaks;
    carry = (cr >> (width - 1)) & 1;
  });
  if (text.empty()) return 0;
  return EndsInLineBreak(text) ? breaks : breaks + 1;
}

bool LineCursor::Next(std::string_view& line) {
  const std::size_t n = text_.size();
  if (line_start_ >= n) return false;
  const char* p = text_.data();
  for (;;) {
    if (!block_loaded_ || lf_ == 0) {
      if (block_loaded_) block_ += bytescan::kBlock;
      if (block_ >= n) {
        line = text_.substr(line_start_);
        line_start_ = n;
        return true;
      }
      std::uint32_t lf = 0;
      bytescan::ForEachBlock(p + block_, std::min(bytescan::kBlock, n - block_),
                             [&](std::size_t, std::size_t, std::uint32_t, std::uint32_t block_lf) { lf = block_lf; });
      lf_ = lf;
      block_loaded_ = true;
      continue;
    }
    const std::size_t i = block_ + static_cast<std::size_t>(std::countr_zero(lf_));
    lf_ &= lf_ - 1;
    if (i > line_start_ && p[i - 1] == '\r') {
      line = text_.substr(line_start_, i - 1 - line_start_);
      line_start_ = i + 1;
      return true;
    }
  }
}

void LineList::SetText(std::string text) {
  CheckCapacity(text.size(), capacity_);
  text_ = std::move(text);
  count_ = CountLines(text_);
  starts_.clear();
  starts_.shrink_to_fit();
}

std::string_view LineList::Line(std::size_t i) const { return ShownLine(i).substr(0, kMaxLineBytes); }

std::string_view LineList::ShownLine(std::size_t i) const {
  if (i >= count_) return {};
  if (starts_.size() != count_) {
    starts_.clear();
    starts_.reserve(count_);
    LineCursor cursor(text_);
    for (std::string_view line; cursor.Next(line);)
      starts_.push_back(static_cast<std::uint32_t>(line.data() - text_.data()));
  }
  const std::size_t begin = starts_[i];
  std::size_t end = i + 1 < count_ ? starts_[i + 1] - 2 : text_.size();
  if (i + 1 == count_ && EndsInLineBreak(std::string_view(text_).substr(begin))) end -= 2;
  return std::string_view(text_).substr(begin, end - begin);
}

void LineList::Append(std::string_view line) {
  const bool at_line_start = text_.empty() || EndsInLineBreak(text_);
  CheckCapacity(text_.size() + line.size() + (at_line_start || !line.empty() ? 2 : 4), capacity_);
  const bool indexed = starts_.size() == count_ && count_ > 0;
  if (at_line_start) {
    if (indexed) starts_.push_back(static_cast<std::uint32_t>(text_.size()));
    text_.append(line);
    text_.append("\r\n");
  } else {
    // The last line goes on; the new line begins after the break. An empty
    // line there takes its own break, for a break at the very end starts no
    // further line.
    if (indexed) starts_.push_back(static_cast<std::uint32_t>(text_.size() + 2));
    text_.append("\r\n");
    text_.append(line);
    if (line.empty()) text_.append("\r\n");
  }
  ++count_;
}

}  // namespace ombrivax
