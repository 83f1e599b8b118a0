#include "matrixdata.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "bytescan.hpp"
#include "error.hpp"

namespace ombrivax {

namespace {

// True when every CR is followed by LF and every LF follows a CR: the text
// needs no change (on a single-byte code page or UTF-8).
bool OnlyCrLfBreaks(std::string_view bytes) {
  bool regular = true;
  std::uint32_t carry = 0;  // 1 when the previous block ended in CR
  bytescan::ForEachBlock(bytes.data(), bytes.size(), [&](std::size_t, std::size_t width, std::uint32_t cr, std::uint32_t lf) {
    const std::uint32_t mask = (std::uint32_t{1} << width) - 1;
    regular &= lf == (((cr << 1) | carry) & mask);
    carry = (cr >> (width - 1)) & 1;
  });
  return regular && carry == 0;
}

}  // namespace

std::string NormalizeLineBreaks(std::string bytes, const CodePage& page) {
  if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
    bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
  if (!page.double_byte() && OnlyCrLfBreaks(bytes)) return bytes;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 64 + 16);
  const std::size_t n = bytes.size();
  const bool dbcs = page.double_byte();
  for (std::size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (dbcs && page.is_lead_byte(static_cast<unsigned char>(c))) {
      out += c;
      if (i + 1 < n) out += bytes[++i];
    } else if (c == '\r') {
      out += "\r\n";
      if (i + 1 < n && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

namespace {

std::string AbsolutePath(const std::string& path) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}

struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string LoadMatrixData(const std::string& path, const CodePage& page) {
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  struct stat st {};
  if (file.fd >= 0 && ::fstat(file.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(file.fd);
    file.fd = -1;
    errno = EISDIR;
  }
  if (file.fd < 0) {
    const int err = errno;
    Fail("Cannot open file " + Quoted(AbsolutePath(path)) + ". " + SystemMessage(err));
  }
  // Read straight into the string; the size is a hint, the file may change.
  std::string bytes;
  bytes.reserve(S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) + 1 : 1 << 16);
  bytescan::AdviseHugePages(bytes.data(), bytes.capacity());
  bytes.resize(bytes.capacity());
  std::size_t size = 0;
  for (;;) {
    if (size == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t got = ::read(file.fd, bytes.data() + size, bytes.size() - size);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Stream read error");
    }
    if (got == 0) break;
    size += static_cast<std::size_t>(got);
  }
  bytes.resize(size);
  return NormalizeLineBreaks(std::move(bytes), page);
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

std::size_t QueryMatrices(std::string_view key, const LineList& data, std::string_view label, LineSink& results,
                          ProgressSink* progress) {
  const std::size_t count = data.Count();
  if (progress) progress->SetMaximum(count);
  std::size_t matches = 0;
  std::string key_line;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = data.Line(i);
    if (SameText(line, key)) {
      ++matches;
      key_line.assign(line);
      key_line.append(label);
      results.Append(key_line);
      results.Append(data.Line(i + 1));
      results.Append(data.Line(i + 2));
      results.Append(data.Line(i + 3));
    }
    if (progress) progress->SetPosition(i);
  }
  return matches;
}

}  // namespace ombrivax
