// A list of text lines as a multi-line view holds them: bytes with CR LF line
// breaks, counted and read by the view's rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrivax {

// A view reads a line as at most this many bytes.
inline constexpr std::size_t kMaxLineBytes = 4096;

// The most text a view holds: 256 MiB, far above any real data file (the full
// reference file is 30 KB) and small enough that line offsets fit 32 bits.
// Loading or appending beyond it fails with "Text exceeds memo capacity".
inline constexpr std::size_t kMemoCapacity = std::size_t{256} << 20;

// Where appended lines go: a view, a line list or standard output.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual void Append(std::string_view line) = 0;
};

class LineList : public LineSink {
 public:
  explicit LineList(std::size_t capacity = kMemoCapacity) : capacity_(capacity) {}

  // Replaces the whole text (line breaks are CR LF).
  void SetText(std::string text);
  const std::string& Text() const { return text_; }
  void Clear() { SetText({}); }

  // A line break at the very end starts no further line; empty text counts 0.
  std::size_t Count() const { return starts_.size(); }
  // Line i without its line break, at most kMaxLineBytes; "" at or past Count().
  std::string_view Line(std::size_t i) const;

  // Empty text or text ending in a line break: line + CR LF; else CR LF + line.
  void Append(std::string_view line) override;

 private:
  void IndexFrom(std::size_t offset);

  std::string text_;
  std::vector<std::uint32_t> starts_;  // offset of each line's first byte
  std::size_t capacity_;
};

}  // namespace ombrivax
