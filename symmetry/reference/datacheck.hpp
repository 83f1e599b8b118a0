// A data file made by hand, read and checked against the definitions.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/lines.hpp"
#include "groups/operation.hpp"

namespace ombrivax {

// The three integers of a matrix row as a user may type it: separated by
// spaces, tabs or one comma, with brackets anywhere ("[0, -1, 0]",
// "(1,0,0)"); nullopt for anything else.
std::optional<Row3i> ReadMatrixRow(std::string_view line);

// What a data file holds under a key, found as the query finds it.
struct StoredMatrix {
  std::size_t line = 0;             // 1-based line of the first match; 0 when the key is absent
  std::size_t occurrences = 0;
  std::vector<std::string> rows;    // the lines after it up to the next key, at most three
  std::optional<Matrix3i> matrix;   // when there are three rows and each reads as integers
};
StoredMatrix FindStoredMatrix(std::string_view data, std::string_view key);
inline StoredMatrix FindStoredMatrix(const LineList& data, std::string_view key) {
  return FindStoredMatrix(std::string_view(data.Text()), key);
}

enum class FindingKind {
  kUnknownKey,
  kKeyOutOfOrder,
  kRepeatedKey,
  kMissingKey,
  kStrayLine,
  kIncompleteMatrix,  // one or two lines under a key
  kUnreadableRow,
  kWrongMatrix,
  kNeedlessMatrix,    // rows under a key that has no matrix
  kMissingMatrix,
};

struct Finding {
  std::size_t line;  // 1-based; Count() + 1 for what is missing at the end
  FindingKind kind;
  std::string message;
};

inline constexpr std::size_t kFindingKinds = static_cast<std::size_t>(FindingKind::kMissingMatrix) + 1;

struct DataCheck {
  std::size_t findings = 0;
  std::array<std::size_t, kFindingKinds> by_kind{};  // findings of each kind
  std::size_t keys = 0;                              // distinct catalogue keys present
  std::size_t matrices = 0;                          // keys followed by three readable rows
};

// Checks a data file made from the template against the definitions: every
// catalogue key once and in catalogue order, each followed by the three rows
// of its matrix when it has one and by nothing when it has none. `text` is
// the file as loaded (lines end in CR LF). Each finding goes to `report` as
// it is found, in line order; nothing is kept per line or per finding, so
// the check needs little memory beside the text (two passes over it).
DataCheck CheckMatrixData(std::string_view text, const std::function<void(const Finding&)>& report);

}  // namespace ombrivax
