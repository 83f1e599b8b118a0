#include "lines.hpp"

#include <algorithm>

#include <bit>

#include "bytescan.hpp"
#include "error.hpp"

namespace ombrivax {

namespace {
void CheckCapacity(std::size_t size, std::size_t capacity) {
  if (size > capacity) Fail("Text exceeds memo capacity");
}
}  // namespace

void LineList::SetText(std::string text) {
  CheckCapacity(text.size(), capacity_);
  text_ = std::move(text);
  starts_.clear();
  std::size_t line_feeds = 0;
  bytescan::ForEachBlock(text_.data(), text_.size(), [&](std::size_t, std::size_t, std::uint32_t, std::uint32_t lf) {
    for (; lf; lf &= lf - 1) ++line_feeds;
  });
  starts_.reserve(line_feeds + 1);
  bytescan::AdviseHugePages(starts_.data(), starts_.capacity() * sizeof starts_[0]);
  IndexFrom(0);
}

// Records the starts of the lines that begin at or after `offset`, which is
// the start of a line (or the end of the text). Only CR LF breaks a line.
void LineList::IndexFrom(std::size_t offset) {
  const char* text = text_.data();
  const std::size_t n = text_.size();
  if (offset >= n) return;
  starts_.push_back(static_cast<std::uint32_t>(offset));
  bytescan::ForEachBlock(text + offset, n - offset, [&](std::size_t base, std::size_t, std::uint32_t, std::uint32_t lf) {
    for (; lf; lf &= lf - 1) {
      const std::size_t i = offset + base + static_cast<std::size_t>(std::countr_zero(lf));
      if (i > offset && text[i - 1] == '\r' && i + 1 < n) starts_.push_back(static_cast<std::uint32_t>(i + 1));
    }
  });
}

std::string_view LineList::Line(std::size_t i) const {
  if (i >= starts_.size()) return {};
  const std::size_t begin = starts_[i];
  std::size_t end;
  if (i + 1 < starts_.size()) {
    end = starts_[i + 1] - 2;
  } else {
    end = text_.size();
    if (end - begin >= 2 && text_[end - 2] == '\r' && text_[end - 1] == '\n') end -= 2;
  }
  return std::string_view(text_).substr(begin, std::min(end - begin, kMaxLineBytes));
}

void LineList::Append(std::string_view line) {
  const bool at_line_start = text_.empty() || text_.ends_with("\r\n");
  CheckCapacity(text_.size() + line.size() + 2, capacity_);
  const std::size_t old_size = text_.size();
  if (at_line_start) {
    text_.append(line);
    text_.append("\r\n");
    IndexFrom(old_size);
  } else {
    // The last line goes on; its start stays, and the new line begins after the break.
    text_.append("\r\n");
    text_.append(line);
    IndexFrom(old_size + 2);
  }
}

}  // namespace ombrivax
