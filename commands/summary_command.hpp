// summary: the counts of a screening's JSON Lines, for the command and for
// crystal --summary at the end of a run.
#pragma once

#include <string>

#include "json/screening_json.hpp"

namespace ombrivax::commands {

// The summary of the records of the JSON Lines at `path` ("-": standard input).
ScreeningSummary ReadScreeningSummary(const std::string& path);

// Writes it on standard output, as text or as one JSON object.
void WriteSummary(const std::string& path, bool json);

}  // namespace ombrivax::commands
