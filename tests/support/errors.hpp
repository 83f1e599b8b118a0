// The message of the Error a call to the library throws, for tests.
#pragma once

#include <string>

#include "core/error.hpp"

namespace ombrivax::test {

// What `call()` throws as ombrivax::Error, or "(no error)".
std::string ErrorOf(const auto& call) {
  try {
    call();
  } catch (const Error& e) {
    // A parameter the message mentions, as <key>.
    return WordParameters(e.what(), [](std::string_view key) { return std::string(1, '<').append(key).append(1, '>'); });
  }
  return "(no error)";
}

}  // namespace ombrivax::test
