// summary of JSON Lines from anywhere: each line a record or not, never an
// exception; the counts add up (every report has one space group, point
// group and magnetic type, every failure one reason).
#include <algorithm>
#include <string_view>

#include "fuzz/fuzz.hpp"
#include "json/screening_json.hpp"

using namespace ombrivax;

namespace {

std::size_t Sum(const Json& rows) {
  std::size_t n = 0;
  for (const Json& row : rows) n += row["files"].get<std::size_t>();
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Bytes(data, size);
  ScreeningSummary summary;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t lf = std::min(rest.find('\n'), rest.size());
    if (const std::optional<Json> record = RecordOfLine(rest.substr(0, lf))) AddRecord(summary, *record);
    else ++summary.unreadable;
    rest.remove_prefix(std::min(lf + 1, rest.size()));
  }
  const Json json = ToJson(summary);
  const std::size_t reports = json["reports"].get<std::size_t>();
  OMBRIVAX_FUZZ_CHECK(reports + json["failures"].get<std::size_t>() == json["files"].get<std::size_t>());
  OMBRIVAX_FUZZ_CHECK(Sum(json["space_groups"]) == reports && Sum(json["point_groups"]) == reports &&
                      Sum(json["magnetic_types"]) == reports);
  OMBRIVAX_FUZZ_CHECK(Sum(json["failure_reasons"]) == json["failures"].get<std::size_t>());
  (void)JsonText(json);
  return 0;
}
