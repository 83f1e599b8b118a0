// The JSON Lines of a screening of many structure files: one record a file
// (the crystal's report, or the file's failure), and the summary of them.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "json/json.hpp"

namespace ombrivax {

// A file that gave no report: {"file", "failure", "error"}, where failure is
// "error" (the file refused, with the message crystal FILE gives), "time
// limit", "memory limit" or "crash".
Json FailureRecord(const std::string& file, std::string_view failure, const std::string& message);

// The record a line of JSON Lines holds: an object with a string "file";
// none for anything else (a line cut short, text that is no record).
std::optional<Json> RecordOfLine(std::string_view line);

// What the failure of a record comes to, for counting: "time limit", "memory
// limit", "crash: signal 11 (...)", or the message of an error without the
// file's name and line, cut at its first colon ("atoms overlap", "not valid
// CIF"); "" for a report.
std::string FailureReason(const Json& record);

struct ScreeningSummary {
  std::size_t files = 0, failures = 0;
  std::size_t unreadable = 0;  // lines that are no record
  std::map<std::pair<int, std::string>, std::size_t> space_groups;  // (number, symbol)
  std::map<std::string, std::size_t> point_groups;                  // the class, "4/mmm"
  std::map<std::string, std::size_t> magnetic_types;                // "none" (no moments), "I" to "IV"
  std::map<std::string, std::size_t> failure_reasons;
};

void AddRecord(ScreeningSummary& summary, const Json& record);

// {"files", "reports", "failures", "unreadable_lines", "space_groups"
// [{"number", "symbol", "files"}] by number, "point_groups" [{"symbol",
// "files"}], "magnetic_types" [{"type", "files"}] and "failure_reasons"
// [{"reason", "files"}], the most files first}.
Json ToJson(const ScreeningSummary& summary);

}  // namespace ombrivax
