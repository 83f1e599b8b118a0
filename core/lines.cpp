#include "lines.hpp"

#include <algorithm>
#include <cstring>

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
  IndexFrom(0);
}

// Records the starts of the lines that begin at or after `offset`, which is
// the start of a line (or the end of the text).
void LineList::IndexFrom(std::size_t offset) {
  const std::size_t n = text_.size();
  std::size_t pos = offset;
  while (pos < n) {
    starts_.push_back(static_cast<std::uint32_t>(pos));
    const char* p = text_.data() + pos;
    const char* end = text_.data() + n;
    // Only CR LF breaks a line in a view.
    for (;;) {
      const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
      if (!cr) {
        pos = n;
        break;
      }
      if (cr + 1 < end && cr[1] == '\n') {
        pos = static_cast<std::size_t>(cr + 2 - text_.data());
        break;
      }
      p = cr + 1;
    }
  }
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
