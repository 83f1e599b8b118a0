// summary: counts of a screening's records by space group, point group,
// magnetic type and failure reason.
#include "commands/summary_command.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "commands/command.hpp"
#include "commands/jsonlines.hpp"
#include "commands/terminal.hpp"

namespace ombrivax::commands {

namespace {

// A heading and its rows: each name, then its count of files aligned.
void WriteCounts(const std::string& heading, const Json& rows, const std::vector<const char*>& keys) {
  if (rows.empty()) return;
  WriteText(heading);
  std::vector<std::pair<std::string, std::string>> lines;
  std::size_t width = 0, count_width = 0;
  for (const Json& row : rows) {
    std::string name;
    for (const char* key : keys) {
      const Json& v = row[key];
      if (!name.empty()) name += ' ';
      name.append(v.is_string() ? v.get<std::string>() : v.dump());
    }
    lines.emplace_back(name, std::to_string(row["files"].get<std::size_t>()));
    width = std::max(width, Width(name));
    count_width = std::max(count_width, lines.back().second.size());
  }
  for (const auto& [name, count] : lines)
    WriteText("  " + name + std::string(width - Width(name) + 2 + count_width - count.size(), ' ') + count);
}

}  // namespace

ScreeningSummary ReadScreeningSummary(const std::string& path) {
  ScreeningSummary summary;
  ForEachLine(path, [&](std::string_view line) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return;
    if (const std::optional<Json> record = RecordOfLine(line)) AddRecord(summary, *record);
    else ++summary.unreadable;
  });
  return summary;
}

void WriteSummary(const std::string& path, bool json) {
  const Json s = ToJson(ReadScreeningSummary(path));
  if (json) return WriteLine(JsonText(s));
  const auto n = [&](const char* key) { return s[key].get<std::size_t>(); };
  WriteText(std::to_string(n("files")) + " files: " + std::to_string(n("reports")) + " reports, " +
            std::to_string(n("failures")) + (n("failures") == 1 ? " failure" : " failures") +
            (n("unreadable_lines") == 0   ? ""
             : n("unreadable_lines") == 1 ? ", and 1 line that is no record"
                                          : ", and " + std::to_string(n("unreadable_lines")) + " lines that are no record"));
  WriteCounts("space groups:", s["space_groups"], {"number", "symbol"});
  WriteCounts("point groups:", s["point_groups"], {"symbol"});
  WriteCounts("magnetic types (none: no moments in the file):", s["magnetic_types"], {"type"});
  WriteCounts("failures by reason:", s["failure_reasons"], {"reason"});
}

namespace {

int RunSummary(const Args& args) {
  WriteSummary(args.positional[0], args.has("json"));
  return 0;
}

const Parameter kSummaryParameters[] = {
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: files, reports, failures, unreadable_lines, space_groups [{number,\n"
     "symbol, files}], point_groups [{symbol, files}], magnetic_types [{type, files}],\n"
     "failure_reasons [{reason, files}]"},
};

}  // namespace

extern const Command kSummaryCommand = {
    "summary",
    "summary FILE [--json]",
    "Counts the records of the JSON Lines that crystal writes for many files (FILE, or - for standard\n"
    "input): the files read and failed, the files of each space group (in the order of their numbers) and\n"
    "point group, of each magnetic type (I to IV by the magnetic space group found; none without moments),\n"
    "and the failures by reason: time limit, memory limit, crash, or the message of the error without the\n"
    "file's name and line, up to its first colon; all but the space groups the most files first.\n",
    kSummaryParameters, 1, 1, RunSummary};

}  // namespace ombrivax::commands
