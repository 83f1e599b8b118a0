// The text of the elastic report's scalars beside its averages, and the
// reading of the parameters they take (pressure, atoms).
#pragma once

#include <string>
#include <vector>

#include "commands/command.hpp"
#include "numerical/elastic.hpp"

namespace ombrivax::commands {

// options.pressure from pressure (a number in the unit of C, `unit_gpa` GPa,
// or with its unit: "10GPa") and options.atoms_per_volume from atoms ("N,V":
// N atoms in a cell of V cubic angstroms, or a structure file whose cell's
// atoms, weighted by occupancy, and volume are read); UsageError for atoms
// without density.
void ReadElasticScalarOptions(const Args& args, double unit_gpa, ElasticOptions& options);

std::string PaddedText(std::string s, std::size_t width);
// Each condition in a column, its two sides evaluated and whether it holds.
void WriteConditions(const std::vector<StabilityCondition>& conditions);

// The bounds, derived quantities and anisotropy indices after the averages
// (or why they are not given), and why C is unstable where it is.
void WriteElasticScalars(const ElasticReport& r, const std::string& unit);
// Born's conditions under the pressure, where one is given.
void WritePressureStability(const ElasticReport& r, const std::string& unit);
// The averaged velocities, Debye temperature and minimum conductivities.
void WriteAcousticAverages(const ElasticReport& r);

}  // namespace ombrivax::commands
