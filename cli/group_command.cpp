// group: a point group's operations, and the magnetic point groups that allow
// a tensor type.
#include <limits>
#include <string>
#include <vector>

#include "allowsreport.hpp"
#include "cli.hpp"
#include "group_json.hpp"
#include "group_output.hpp"
#include "json.hpp"
#include "tensor_json.hpp"

namespace ombrivax::cli {

namespace {

constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

// The symbols wrapped before 100 columns, two spaces before each.
void WriteAllowingGroups(const AllowsReport& report) {
  const TensorType& type = report.type;
  std::string head = type.name + " tensor " + type.symbol + " (" + DescribeTensorType(type) + "): a nonzero form in " +
                     std::to_string(report.allowing.size()) + " of the " + std::to_string(report.groups);
  head += report.settings ? " magnetic point groups of the settings, each orientation once:"
                          : " types of magnetic point groups:";
  WriteLine(head);
  std::string line;
  for (const std::string& symbol : report.allowing) {
    if (line.size() + 1 + symbol.size() > 98) {
      WriteLine(line);
      line.clear();
    }
    line += "  " + symbol;
  }
  if (!line.empty()) WriteLine(line);
}

}  // namespace

int RunGroup(const std::vector<std::string>& words) {
  const Args args = ParseArgs(words, {{"--json", false}, {"--allows", true}, {"--settings", false}}, 0, kAnyNumber);
  if (args.has("--allows")) {
    if (!args.positional.empty()) throw UsageError("--allows lists groups and takes no GROUP");
    const AllowsReport report = MakeAllowsReport(GetTensorType(args.get("--allows", "")), args.has("--settings"));
    if (args.has("--json"))
      WriteLine(JsonText(ToJson(report)));
    else
      WriteAllowingGroups(report);
    return 0;
  }
  if (args.has("--settings")) throw UsageError("--settings goes with --allows TYPE");
  if (args.positional.empty()) throw UsageError("missing argument");
  const GroupArgument group = ParseGroupArgument(args.positional);
  if (args.has("--json")) {
    WriteLine(JsonText(ToJson(group)));
    return 0;
  }
  WriteGroupHeading(group);
  WriteOperations(group);
  return 0;
}

}  // namespace ombrivax::cli
