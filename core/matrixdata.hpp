// The matrix data file "b.txt": loading, the actual matrix count, the query.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "codepage.hpp"
#include "lines.hpp"

namespace ombrivax {

inline constexpr const char* kMatrixDataFileName = "b.txt";

// The file's bytes as a view loads them: a NUL byte ends the data, every lone
// CR and lone LF becomes CR LF, no byte-order mark is recognised. On a
// double-byte code page a CR or LF directly after a lead byte is the second
// byte of that character, not a line break.
std::string NormalizeLineBreaks(std::string bytes, const CodePage& page);

// Reads `path` (relative to the current directory) and normalises it.
// Throws Error: Cannot open file "<absolute path>". <system message>
std::string LoadMatrixData(const std::string& path, const CodePage& page);

// The general float format: at most 15 significant digits, no trailing zeros,
// `decimal_separator` between the integer and fraction parts.
std::string FormatGeneralFloat(double value, char decimal_separator);

// (L - C) / 3 in floating point, C read from `combination_count_text` as a
// decimal integer (throws Error when it is not one).
std::string ComputeActualMatrixCount(std::size_t line_count, std::string_view combination_count_text,
                                     char decimal_separator);

// Equal lengths and equal bytes once ASCII "a".."z" are folded to upper case.
bool SameText(std::string_view a, std::string_view b);

// "主动操作矩阵:" in the code page.
std::string QueryLabel(const CodePage& page);

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetMaximum(std::size_t maximum) = 0;
  virtual void SetPosition(std::size_t position) = 0;
};

// Appends, for every line of `data` equal to `key` (SameText), the key line
// followed by `label`, then the next three lines ("" past the end). Progress:
// maximum L, position i after line i. Returns the number of matches.
std::size_t QueryMatrices(std::string_view key, const LineList& data, std::string_view label, LineSink& results,
                          ProgressSink* progress = nullptr);

}  // namespace ombrivax
