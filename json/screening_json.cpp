#include "json/screening_json.hpp"

#include <algorithm>
#include <vector>

#include "core/error.hpp"

namespace ombrivax {

Json FailureRecord(const std::string& file, std::string_view failure, const std::string& message) {
  Json out;
  out["file"] = file;
  out["failure"] = failure;
  out["error"] = message;
  return out;
}

std::optional<Json> RecordOfLine(std::string_view line) {
  Json value = Json::parse(line.begin(), line.end(), nullptr, false);
  if (!value.is_object()) return std::nullopt;
  const auto file = value.find("file");
  if (file == value.end() || !file->is_string()) return std::nullopt;
  return value;
}

namespace {

// The member `key` of an object; none for another value or a missing key.
const Json* Field(const Json& value, const char* key) {
  if (!value.is_object()) return nullptr;
  const auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

std::string Text(const Json& value, const char* key) {
  const Json* field = Field(value, key);
  return field && field->is_string() ? field->get<std::string>() : std::string();
}

// The message less its file: a leading quoted name with ", line N" and ": ",
// or the quoted name anywhere written as FILE.
std::string WithoutFile(std::string message, const std::string& file) {
  const std::string quoted = QuotedPath(file);
  if (message.starts_with(quoted)) {
    std::size_t at = quoted.size();
    if (message.compare(at, 7, ", line ") == 0) {
      at += 7;
      while (at < message.size() && message[at] >= '0' && message[at] <= '9') ++at;
    }
    if (message.compare(at, 2, ": ") == 0) return message.substr(at + 2);
  }
  for (std::size_t at; (at = message.find(quoted)) != std::string::npos;) message.replace(at, quoted.size(), "FILE");
  return message;
}

Json Counts(const std::map<std::string, std::size_t>& counts, const char* key) {
  std::vector<std::pair<std::string, std::size_t>> sorted(counts.begin(), counts.end());
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
  Json out = Json::array();
  for (const auto& [name, n] : sorted) out.push_back({{key, name}, {"files", n}});
  return out;
}

constexpr const char* kMagneticTypes[] = {"none", "I", "II", "III", "IV"};

}  // namespace

std::string FailureReason(const Json& record) {
  const std::string failure = Text(record, "failure");
  if (failure.empty()) return "";
  if (failure != "error" && failure != "crash") return failure;
  std::string reason = WithoutFile(Text(record, "error"), Text(record, "file"));
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  if (failure == "crash") return "crash: " + reason;
  const std::size_t colon = reason.find(": ");
  if (colon != std::string::npos) reason.resize(colon);
  if (!reason.empty() && reason.back() == '.') reason.pop_back();
  return Abbreviated(reason);
}

void AddRecord(ScreeningSummary& summary, const Json& record) {
  ++summary.files;
  if (record.contains("failure")) {
    ++summary.failures;
    ++summary.failure_reasons[FailureReason(record)];
    return;
  }
  const Json* group = Field(record, "space_group");
  const Json* number = group ? Field(*group, "number") : nullptr;
  const Json* point_group = Field(record, "point_group");
  const Json* magnetic = Field(record, "magnetic_space_group");
  const Json* type = magnetic ? Field(*magnetic, "type") : nullptr;
  const int n = number && number->is_number_integer() ? number->get<int>() : 0;
  const int t = type && type->is_number_integer() ? type->get<int>() : 0;
  ++summary.space_groups[{n, group ? Text(*group, "symbol") : ""}];
  ++summary.point_groups[point_group ? Text(*point_group, "symbol") : ""];
  ++summary.magnetic_types[t >= 1 && t <= 4 ? kMagneticTypes[t] : "none"];
}

Json ToJson(const ScreeningSummary& s) {
  Json groups = Json::array();
  for (const auto& [group, n] : s.space_groups) groups.push_back({{"number", group.first}, {"symbol", group.second}, {"files", n}});
  Json out;
  out["files"] = s.files;
  out["reports"] = s.files - s.failures;
  out["failures"] = s.failures;
  out["unreadable_lines"] = s.unreadable;
  out["space_groups"] = groups;
  out["point_groups"] = Counts(s.point_groups, "symbol");
  out["magnetic_types"] = Counts(s.magnetic_types, "type");
  out["failure_reasons"] = Counts(s.failure_reasons, "reason");
  return out;
}

}  // namespace ombrivax
