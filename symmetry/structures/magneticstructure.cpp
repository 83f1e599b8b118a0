#include "structures/magneticstructure.hpp"

#include <spglib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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

namespace {

using MagneticDatasetPtr = std::unique_ptr<SpglibMagneticDataset, void (*)(SpglibMagneticDataset*)>;

// The atoms told apart by kind and moment (within 0.01 μB): a colour each.
std::vector<int> Colours(const CellContents& cell) {
  std::vector<std::pair<int, Vector3>> seen;
  std::vector<int> colour;
  for (const CellAtom& a : cell.atoms) {
    std::size_t c = 0;
    for (; c < seen.size(); ++c) {
      const Vector3& m = seen[c].second;
      if (seen[c].first == a.species && std::abs(m[0] - a.moment[0]) < 0.01 && std::abs(m[1] - a.moment[1]) < 0.01 &&
          std::abs(m[2] - a.moment[2]) < 0.01)
        break;
    }
    if (c == seen.size()) seen.push_back({a.species, a.moment});
    colour.push_back(static_cast<int>(c));
  }
  return colour;
}

// The magnetic primitive cell: the lattice of the translations that keep
// every atom's kind and moment (spglib's primitive cell of the coloured
// atoms). The magnetic search is made in it: in a larger cell spglib keeps
// only the operations that map that cell onto itself.
PrimitiveContents MagneticPrimitive(const CellContents& cell, double tolerance, const std::string& source) {
  double lattice[3][3];
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) lattice[i][j] = cell.lattice[i][j];
  std::vector<std::array<double, 3>> positions;
  for (const CellAtom& a : cell.atoms) positions.push_back(a.position);
  std::vector<int> colours = Colours(cell);
  std::unique_ptr<SpglibDataset, void (*)(SpglibDataset*)> dataset(
      spg_get_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()), colours.data(),
                      static_cast<int>(positions.size()), tolerance),
      spg_free_dataset);
  if (!dataset || dataset->spacegroup_number == 0)
    Fail(QuotedPath(source) + ": spglib finds no space group for the atoms told apart by their moments at the tolerance " +
         std::to_string(tolerance) + " Å");
  RealMatrix3 primitive{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) primitive[i][j] = dataset->primitive_lattice[i][j];
  const std::vector<int> mapping(dataset->mapping_to_primitive, dataset->mapping_to_primitive + dataset->n_atoms);
  return PrimitiveOf(cell, primitive, mapping);
}

MagneticDatasetPtr MagneticDataset(const CellContents& cell, double tolerance, const std::string& source) {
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
  MagneticDatasetPtr dataset(spg_get_magnetic_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()),
                                                      types.data(), &moments[0][0], 1, n, 1, tolerance),
                             spg_free_magnetic_dataset);
  if (!dataset || dataset->uni_number == 0)
    Fail(QuotedPath(source) + ": spglib finds no magnetic space group for these atoms and moments at the tolerance " +
         std::to_string(tolerance) + " Å");
  return dataset;
}

}  // namespace

MagneticReport FindMagneticGroup(const CifInput& in, const CellContents& cell, const PointGroup& nuclear,
                                 const RealMatrix3& p, const std::vector<Vector3>& translations, double tolerance,
                                 const std::string& source) {
  const PrimitiveContents primitive = MagneticPrimitive(cell, tolerance, source);
  const MagneticDatasetPtr dataset = MagneticDataset(primitive.cell, tolerance, source);
  const SpglibMagneticSpacegroupType type = spg_get_magnetic_spacegroup_type(dataset->uni_number);
  MagneticReport report;
  report.uni_number = type.uni_number;
  report.bns_number = type.bns_number;
  report.og_number = type.og_number;
  report.type = type.type;
  report.stated_bns_number = in.bns_number;
  report.stated_bns_symbol = in.bns_symbol;
  report.operations = in.magnetic ? static_cast<int>(in.operations.size()) : 0;

  // The magnetic point group within the point group of the atoms, in its
  // axes: x_s = p x = p P x_m from the magnetic primitive cell's x_m.
  const RealMatrix3 pm = Product(p, primitive.from_file);
  const RealMatrix3 pm_inverse = Inverse(pm);
  std::vector<MagneticOperation> in_frame;
  for (int k = 0; k < dataset->n_operations; ++k) {
    Matrix3i r;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) r[i][j] = dataset->rotations[k][i][j];
    in_frame.push_back({StandardRotation(pm, pm_inverse, r), dataset->time_reversals[k] != 0});
  }
  // The crystal's translations that are the magnetic lattice's: whole in
  // the magnetic primitive cell's basis.
  const RealMatrix3 to_magnetic = Inverse(primitive.from_file);
  std::vector<Vector3> magnetic_translations;
  for (const Vector3& t : translations) {
    bool whole = true;
    for (std::size_t i = 0; i < 3; ++i) {
      double x = 0;
      for (std::size_t j = 0; j < 3; ++j) x += to_magnetic[i][j] * t[j];
      whole = whole && std::abs(x - std::round(x)) < 1e-4;
    }
    if (whole) magnetic_translations.push_back(t);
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
