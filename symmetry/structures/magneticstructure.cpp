#include "structures/magneticstructure.hpp"

#include <spglib.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/error.hpp"
#include "groups/finitegroup.hpp"
#include "groups/spacegroup.hpp"
#include "structures/magneticspacegroupsymbol.hpp"
#include "structures/standardrotation.hpp"

namespace ombrivax {

namespace {

struct Part {
  std::string axis, plane;  // "4_2" and "n" of "4_2/n"; a lone letter is an axis-less plane
  bool axis_prime = false, plane_prime = false;
};

// The parts of a Hermann-Mauguin symbol after its lattice letter: an axis
// (-3, 4_2) with or without /plane, or a plane letter; primes after each.
std::vector<Part> Parts(std::string_view s) {
  std::vector<Part> parts;
  std::size_t i = 0;
  const auto prime = [&]() {
    if (i < s.size() && s[i] == '\'') {
      ++i;
      return true;
    }
    return false;
  };
  while (i < s.size()) {
    Part part;
    if (s[i] == ' ') {
      ++i;
      continue;
    }
    if (s[i] == '-' || std::isdigit(static_cast<unsigned char>(s[i]))) {
      if (s[i] == '-') part.axis += s[i++];
      if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return {};
      part.axis += s[i++];
      if (i + 1 < s.size() && s[i] == '_' && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
        part.axis += s[i];
        part.axis += s[i + 1];
        i += 2;
      }
      part.axis_prime = prime();
      if (i + 1 < s.size() && s[i] == '/' && std::isalpha(static_cast<unsigned char>(s[i + 1]))) {
        part.plane = std::string(1, s[i + 1]);
        i += 2;
        part.plane_prime = prime();
      }
    } else if (std::isalpha(static_cast<unsigned char>(s[i]))) {
      part.plane = std::string(1, s[i++]);
      part.plane_prime = prime();
    } else {
      return {};
    }
    parts.push_back(part);
  }
  return parts;
}

}  // namespace

std::string PrimedSpaceGroupSymbol(const std::string& space_group, const std::string& magnetic_point_group) {
  if (space_group.empty() || !std::isalpha(static_cast<unsigned char>(space_group[0]))) return "";
  const std::vector<Part> sg = Parts(std::string_view(space_group).substr(1));
  std::vector<Part> pg = Parts(magnetic_point_group);
  // R-3c against -3'm'1: the rhombohedral symbols leave out the last 1.
  while (pg.size() > sg.size() && pg.back().axis == "1" && pg.back().plane.empty() && !pg.back().axis_prime) pg.pop_back();
  if (sg.empty() || pg.size() != sg.size()) return "";
  std::string out(1, space_group[0]);
  for (std::size_t k = 0; k < sg.size(); ++k) {
    const bool sg_axis = !sg[k].axis.empty(), pg_axis = !pg[k].axis.empty();
    if (sg_axis != pg_axis || sg[k].plane.empty() != pg[k].plane.empty()) return "";
    out += sg[k].axis + (pg[k].axis_prime ? "'" : "");
    if (!sg[k].plane.empty()) out += (sg_axis ? "/" : "") + sg[k].plane + (pg[k].plane_prime ? "'" : "");
  }
  return out;
}

MagneticReport FindMagneticGroup(const CifInput& in, const CellContents& cell, const PointGroup& nuclear,
                                 const RealMatrix3& p, const std::vector<Vector3>& translations, double tolerance,
                                 const std::string& source) {
  double lattice[3][3];
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) lattice[i][j] = cell.lattice[i][j];
  std::vector<std::array<double, 3>> positions, moments;
  std::vector<int> types;
  for (const CellAtom& a : cell.atoms) {
    positions.push_back(a.position);
    moments.push_back(a.moment);
    types.push_back(a.species);
  }
  const int n = static_cast<int>(positions.size());
  std::unique_ptr<SpglibMagneticDataset, void (*)(SpglibMagneticDataset*)> dataset(
      spg_get_magnetic_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()), types.data(),
                               &moments[0][0], 1, n, 1, tolerance),
      spg_free_magnetic_dataset);
  if (!dataset || dataset->uni_number == 0)
    Fail(QuotedPath(source) + ": spglib finds no magnetic space group for these atoms and moments at the tolerance " +
         std::to_string(tolerance) + " Å");
  const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(dataset->uni_number);
  MagneticReport report;
  report.uni_number = type.uni_number;
  report.bns_number = type.bns_number;
  report.og_number = type.og_number;
  report.type = type.type;
  report.stated_bns_number = in.bns_number;
  report.stated_bns_symbol = in.bns_symbol;
  report.operations = in.magnetic ? static_cast<int>(in.operations.size()) : 0;

  // The magnetic point group within the point group of the atoms, in its axes.
  const RealMatrix3 p_inverse = Inverse(p);
  std::vector<MagneticOperation> in_frame;
  std::vector<Vector3> magnetic_translations;
  for (int k = 0; k < dataset->n_operations; ++k) {
    Matrix3i r;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) r[i][j] = dataset->rotations[k][i][j];
    const bool t = dataset->time_reversals[k] != 0;
    if (!t && r == IdentityMatrix())
      magnetic_translations.push_back({dataset->translations[k][0], dataset->translations[k][1], dataset->translations[k][2]});
    in_frame.push_back({StandardRotation(p, p_inverse, r), t});
  }
  report.propagation = PropagationVectors(translations, magnetic_translations, p, report.propagation_known);
  report.point_group = ClosedMagneticGroup(nuclear, in_frame);
  if (const MagneticPointGroup* t = MagneticGroupType(report.point_group)) report.type_symbol = t->symbol;

  const MagneticSymbols symbols = MagneticSpaceGroupSymbols(report.uni_number);
  report.symbol = symbols.bns;
  report.og_symbol = symbols.og;
  if (!report.symbol.empty()) report.symbol_source = "derived";
  if (report.symbol.empty() && !in.bns_symbol.empty() && in.bns_number == report.bns_number) {
    report.symbol = in.bns_symbol;
    report.symbol_source = "file";
  }
  return report;
}

}  // namespace ombrivax
