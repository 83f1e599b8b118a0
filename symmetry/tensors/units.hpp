// The units of a measurement: stress for stiffness and compliance, mass per
// volume for density, each named in any case, and the magnitudes a crystal
// has in them, so that a number given in another unit than the one taken is
// refused with the unit it fits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ombrivax {

// x to 6 significant digits, as messages quote a measured value.
std::string FigureText(double x);

struct StressUnit {
  const char* name;  // as printed: "GPa"
  double gpa;        // its size in GPa
};

inline const StressUnit StressUnitList[] = {
    {"Pa", 1e-9}, {"kPa", 1e-6}, {"MPa", 1e-3}, {"GPa", 1}, {"TPa", 1e3}, {"kbar", 0.1}, {"Mbar", 100}};

// nullptr when `name` is no stress unit (letters compared without case).
const StressUnit* FindStressUnit(std::string_view name);
// The unit of `name`; Error naming the units parameter and the choices otherwise.
const StressUnit& GetStressUnit(std::string_view name);

// The largest diagonal entry of a stiffness matrix, in GPa, lies in this
// range for every crystal: the alkali metals' and solid rare gases' are a few
// GPa (Cs C11 = 2.5 GPa), the softest molecular crystals' above 0.1, and
// diamond's C11 = 1079 GPa is the largest at ambient pressure; the upper
// bound leaves room for the stiffening under the pressures of planets'
// cores. A compliance's largest diagonal entry lies in the inverse range.
inline constexpr double kLeastStiffnessGpa = 0.1;
inline constexpr double kMostStiffnessGpa = 5000;

// Error when `largest`, the largest |C_II| (or |S_II|) of a matrix given in
// `unit`, is no crystal's: the message names the unit it fits. A matrix
// whose diagonal is 0 is left to the analysis.
void CheckStiffnessMagnitude(double largest, const StressUnit& unit, bool compliance);

// Densities of crystals lie between those of solid hydrogen (0.086 g/cm^3)
// and osmium (22.6 g/cm^3), a little more under pressure.
inline constexpr double kLeastDensity = 0.05;  // g/cm^3
inline constexpr double kMostDensity = 30;

// A density with its unit written after the number ("2648kg/m3", "2.648
// g/cm^3", "2.648 g/cm³") or a bare number in g/cm^3; returns g/cm^3. Error
// for a value no crystal has in its unit, naming the unit it fits.
double ReadDensity(std::string_view text);

}  // namespace ombrivax
