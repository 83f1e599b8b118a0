// What every JSON formatter shares: the value type, and the text of a value
// as the command-line tool prints it (compact, UTF-8 as it is).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace ombrivax {

using Json = nlohmann::ordered_json;

// One line of compact JSON; text that is not valid UTF-8 is written with its
// bytes replaced by U+FFFD rather than refused.
std::string JsonText(const Json& value);

}  // namespace ombrivax
