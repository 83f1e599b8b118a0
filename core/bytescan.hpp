// Scanning text for line-break bytes sixteen bytes at a time, so that
// loading a large data file costs little more than reading it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define OMBRIVAX_SSE2 1
#endif

namespace ombrivax::bytescan {

inline constexpr std::size_t kBlock = 16;

// Calls f(base, width, cr, lf) for each block of `width` (16, or fewer at the
// end) bytes from p + base; bit k of cr (lf) is set when byte base + k is CR (LF).
template <typename F>
void ForEachBlock(const char* p, std::size_t n, F f) {
  std::size_t base = 0;
#ifdef OMBRIVAX_SSE2
  const __m128i cr_bytes = _mm_set1_epi8('\r'), lf_bytes = _mm_set1_epi8('\n');
  for (; base + kBlock <= n; base += kBlock) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + base));
    const auto cr = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr_bytes)));
    const auto lf = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf_bytes)));
    f(base, kBlock, cr, lf);
  }
#endif
  for (; base < n; base += kBlock) {
    const std::size_t width = n - base < kBlock ? n - base : kBlock;
    std::uint32_t cr = 0, lf = 0;
    for (std::size_t k = 0; k < width; ++k) {
      cr |= static_cast<std::uint32_t>(p[base + k] == '\r') << k;
      lf |= static_cast<std::uint32_t>(p[base + k] == '\n') << k;
    }
    f(base, width, cr, lf);
  }
}

// Offset of the first CR or LF at or after `from` in p[0, n), or n.
inline std::size_t FindBreak(const char* p, std::size_t n, std::size_t from) {
  std::size_t i = from;
#ifdef OMBRIVAX_SSE2
  const __m128i cr_bytes = _mm_set1_epi8('\r'), lf_bytes = _mm_set1_epi8('\n');
  for (; i + kBlock <= n; i += kBlock) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr_bytes), _mm_cmpeq_epi8(v, lf_bytes)));
    if (hits) return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(hits)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n') return i;
  return n;
}

// Offset of the first place of `needle` in p[0, n), or n. Sixteen places at
// a time are tested for the needle's first and last byte together, and only
// the places that have both are compared whole.
inline std::size_t FindBytes(const char* p, std::size_t n, std::string_view needle) {
  const std::size_t k = needle.size();
  if (k == 0) return 0;
  if (k > n) return n;
  auto rest_equal = [&](std::size_t at) { return k < 2 || std::memcmp(p + at + 1, needle.data() + 1, k - 2) == 0; };
  std::size_t i = 0;
#ifdef OMBRIVAX_SSE2
  const __m128i first = _mm_set1_epi8(needle.front()), last = _mm_set1_epi8(needle.back());
  for (; i + (k - 1) + kBlock <= n; i += kBlock) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + k - 1));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
    for (; mask; mask &= mask - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(mask));
      if (rest_equal(at)) return at;
    }
  }
#endif
  for (; i + k <= n; ++i)
    if (p[i] == needle.front() && p[i + k - 1] == needle.back() && rest_equal(i)) return i;
  return n;
}

}  // namespace ombrivax::bytescan
