#include "commands/key_spelling.hpp"

#include "core/catalogue.hpp"
#include "core/error.hpp"

namespace ombrivax::commands {

std::string KeySignMeaning() {
  return "in a key the sign after the digit is + for a rotation and - for a rotoinversion (\"3-\" is the "
         "Tables' -3), and (k) counts how often it is performed (\"3+(2)\" is 3+ twice, the Tables' 3-)";
}

std::string CatalogueSpelling(std::string_view element) {
  if (FindSymmetryElement(element)) return "";
  std::string_view rest = element;
  const bool hexagonal = rest.starts_with('H') || rest.starts_with('h');
  if (hexagonal) rest.remove_prefix(1);
  if (rest == "m" || rest == "-2") return std::string(hexagonal ? "H2-" : "2-(m)");
  const bool bar = rest.starts_with('-');
  if (bar) rest.remove_prefix(1);
  if (rest.empty() || std::string_view("12346").find(rest[0]) == std::string_view::npos) return "";
  const int n = rest[0] - '0';
  rest.remove_prefix(1);
  const bool clockwise = rest == "-";
  if (!rest.empty() && rest != "+" && rest != "-") return "";
  // The inverse of an operation of order q is it performed q - 1 times; a
  // rotoinversion -n has the order n for even n and 2n for odd n.
  const int order = bar ? (n % 2 == 0 ? n : 2 * n) : n;
  const int times = clockwise ? order - 1 : 1;
  std::string label = hexagonal ? "H" : "";
  label.append(1, char('0' + n)).append(1, bar ? '-' : '+');
  if (times > 1) label.append(1, '(').append(1, char('0' + times)).append(1, ')');
  if (!bar && n == 2 && !hexagonal) label = "2+";
  return FindSymmetryElement(label) ? label : "";
}

std::string KeyOutsideCatalogue(std::string_view key) {
  if (CombinationIndex(key)) return "";
  try {
    GetQueryKey(key);
  } catch (const Error& e) {
    std::string why = e.what();
    const auto close = key.find("]=>");
    if (close != std::string_view::npos) {
      const std::string_view element = key.substr(close + 3);
      const std::string label = CatalogueSpelling(element);
      if (!label.empty())
        why = Quoted(element) + " is the International Tables' spelling: the catalogue writes it " + label + ", " +
              MakeQueryKey(key.substr(1, close - 1), label) + "; " + KeySignMeaning();
    }
    return why;
  }
  return "";
}

}  // namespace ombrivax::commands
