#include "error.hpp"

#include <cstring>

namespace ombrivax {

void Fail(std::string message) { throw Error(std::move(message)); }

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

std::string SystemMessage(int err) {
  std::string text = std::strerror(err);
  if (text.size() + 2 > 255) return {};
  while (!text.empty() &&
         (static_cast<unsigned char>(text.back()) <= 32 || text.back() == '.'))
    text.pop_back();
  return text;
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

}  // namespace ombrivax
