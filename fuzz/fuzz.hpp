// What the harnesses share: reading the fuzzer's bytes, and stopping on a
// disagreement so that libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepage.hpp"

namespace ombrivax::fuzz {

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The bytes as command-line words: split at every space (empty words kept).
inline std::vector<std::string> Words(std::string_view bytes) {
  std::vector<std::string> words(1);
  for (const char c : bytes) {
    if (c == ' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  return words;
}

// One of the code pages whose rules differ: UTF-8, GBK (one lead range), Shift_JIS (two).
inline CodePage PageOf(unsigned char selector) {
  static const CodePage pages[] = {MakeCodePage("UTF-8"), MakeCodePage("GBK"), MakeCodePage("SHIFT_JIS")};
  return pages[selector % 3];
}

#define OMBRIVAX_FUZZ_CHECK(condition)                                                 \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (0)

}  // namespace ombrivax::fuzz
