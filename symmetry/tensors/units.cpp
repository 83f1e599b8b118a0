/*
 * Turns unit names and density texts into values the program can use, and refuses magnitudes that
 * no crystal has. A stress unit is looked up by name in StressUnitList and can then be handed,
 * with the largest matrix entry, to CheckStiffnessMagnitude, which returns silently or ends in
 * Fail. ReadDensity parses, converts and checks in one call. Both checks convert to one reference
 * unit before they compare, and on a refusal they try the same number in other units, so that the
 * message can name one that fits.
 */
#include "tensors/units.hpp"

#include <charconv>
#include <cmath>

#include "core/error.hpp"
#include "core/floatchars.hpp"
#include "core/nearest.hpp"

namespace ombrivax {

namespace {

// ASCII letters compared without case.
bool SameLetters(std::string_view a, std::string_view b) { return a.size() == b.size() && EditDistance(a, b) == 0; }

}  // namespace

std::string FigureText(double x) {
  char buffer[64];
  const auto [end, ec] = FloatToChars(buffer, buffer + sizeof buffer, x, 6);
  return ec == std::errc() ? std::string(buffer, end) : "?";
}

// The pointer leads into StressUnitList, which lives as long as the program: the caller may keep
// it and must not delete it.
const StressUnit* FindStressUnit(std::string_view name) {
  for (const StressUnit& u : StressUnitList)
    if (SameLetters(name, u.name)) return &u;
  return nullptr;
}

const StressUnit& GetStressUnit(std::string_view name) {
  if (const StressUnit* u = FindStressUnit(name)) return *u;
  Fail(ParameterMention("units") + " takes Pa, kPa, MPa, GPa, TPa, kbar or Mbar, not '" + Abbreviated(name) + "'");
}

void CheckStiffnessMagnitude(double largest, const StressUnit& unit, bool compliance) {
  largest = std::abs(largest);
  // Zero has no logarithm to measure a distance with, and an infinite or NaN entry fits no unit,
  // so these return without an error.
  if (largest == 0 || !std::isfinite(largest)) return;
  // Everything in GPa (stiffness) or 1/GPa (compliance).
  const double least = compliance ? 1 / kMostStiffnessGpa : kLeastStiffnessGpa;
  // Inverting the range swaps its ends: 0.1 to 5000 GPa becomes 0.0002 to 10 per GPa.
  const double most = compliance ? 1 / kLeastStiffnessGpa : kMostStiffnessGpa;
  // A compliance is per unit of stress, so it divides where a stiffness multiplies: 12.8 per TPa
  // is 12.8 / 1000 = 0.0128 per GPa.
  const auto in = [&](const StressUnit& u) { return compliance ? largest / u.gpa : largest * u.gpa; };
  if (in(unit) >= least && in(unit) <= most) return;
  const std::string per = compliance ? "1/" : "";
  std::string message = "the largest diagonal entry, " + FigureText(largest) + " " + per + unit.name + ", is no crystal's " +
                        (compliance ? "compliance" : "stiffness") + " (a crystal's largest diagonal entry lies between " +
                        FigureText(least) + " and " + FigureText(most) + " " + per + "GPa; diamond's C11 is 1079 GPa)";
  // The unit that puts it nearest the middle of the range, in logarithms.
  const StressUnit* fit = nullptr;
  // Several units can fit. A stiffness of 166000 given in GPa is 166 GPa if read in MPa and 0.166
  // GPa if read in kPa; the middle is sqrt(0.1 * 5000), about 22.4 GPa, and 166 is 7.4 times above
  // it but 0.166 is 135 times below, so MPa is named. If none fits, the message ends without a
  // suggestion.
  for (const StressUnit& u : StressUnitList) {
    const double v = in(u);
    if (v < least || v > most) continue;
    const auto distance = [&](double x) { return std::abs(std::log(x / std::sqrt(least * most))); };
    if (!fit || distance(v) < distance(in(*fit))) fit = &u;
  }
  if (fit)
    message += ": " + FigureText(largest) + " is a " + (compliance ? "compliance in 1/" : "stiffness in ") + fit->name +
               ", give " + ParameterMention("units") + " " + fit->name;
  Fail(message);
}

double ReadDensity(std::string_view text) {
  struct DensityUnit {
    const char* name;
    double g_per_cm3;
  };
  static const DensityUnit kUnits[] = {{"g/cm3", 1},       {"g/cm^3", 1},       {"g/cm\u00b3", 1},   {"g/cc", 1},
                                       {"kg/m3", 1e-3},    {"kg/m^3", 1e-3},    {"kg/m\u00b3", 1e-3}};
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [ptr, ec] = FloatFromChars(text.data(), text.data() + text.size(), value);
  // The unit is whatever follows the parsed number; an empty rest means a bare number.
  std::string_view unit_text = text.substr(std::size_t(ptr - text.data()));
  while (!unit_text.empty() && unit_text.front() == ' ') unit_text.remove_prefix(1);
  const std::string usage = " (a density is a number with g/cm3 or kg/m3 after it, as in 2.648g/cm3 or 2648kg/m3; a bare "
                            "number is in g/cm3)";
  if (ec != std::errc() || !std::isfinite(value))
    Fail(ParameterMention("density") + " takes a density: " + Quoted(text) + " is no number" + usage);
  // This has to come before the unit lookup: "2,648" parses as 2 with ",648" left over, which
  // would otherwise be reported as an unknown unit.
  if (unit_text.starts_with(',') && unit_text.size() > 1 && unit_text[1] >= '0' && unit_text[1] <= '9')
    Fail(ParameterMention("density") + " " + Quoted(text) +
         " has a decimal comma: write the decimal point, as in 2.648");
  const DensityUnit* unit = nullptr;
  for (const DensityUnit& u : kUnits)
    if (SameLetters(unit_text, u.name)) unit = &u;
  if (!unit_text.empty() && !unit)
    Fail(ParameterMention("density") + ": " + Quoted(unit_text) + " is no unit of density" + usage);
  const double g_per_cm3 = value * (unit ? unit->g_per_cm3 : 1);
  // One not positive is the analysis's to refuse.
  if (g_per_cm3 <= 0 || (g_per_cm3 >= kLeastDensity && g_per_cm3 <= kMostDensity)) return g_per_cm3;
  std::string message = ParameterMention("density") + " " + Quoted(text) +
                        " is no crystal's density (between " + FigureText(kLeastDensity) + " and " + FigureText(kMostDensity) +
                        " g/cm3: solid hydrogen's is 0.086, osmium's 22.6)";
  // For a bare 2648 the other reading is 2648 * 1e-3 = 2.648 g/cm3, which is in range, so kg/m3 is
  // suggested; for "2.648kg/m3" it is the number itself, read in g/cm3.
  const double other = unit && unit->g_per_cm3 != 1 ? value : value * 1e-3;  // the value in the other unit
  if (other >= kLeastDensity && other <= kMostDensity) {
    if (unit && unit->g_per_cm3 != 1)
      message += ": " + FigureText(value) + " is a density in g/cm3: write " + FigureText(value) + "g/cm3 or " + FigureText(value);
    else
      message += ": " + FigureText(value) + " is a density in kg/m3: write " + FigureText(value) + "kg/m3 or " + FigureText(other);
  }
  Fail(message);
}

}  // namespace ombrivax
