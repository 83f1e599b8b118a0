#include "structures/crystal.hpp"

#include <spglib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "core/error.hpp"
#include "groups/finitegroup.hpp"
#include "groups/groupname.hpp"
#include "magnetic/magnetictensor.hpp"
#include "structures/magneticstructure.hpp"
#include "core/readfile.hpp"
#include "groups/spacegroup.hpp"
#include "structures/standardrotation.hpp"
#include "structures/structure.hpp"

namespace ombrivax {

namespace {

using DatasetPtr = std::unique_ptr<SpglibDataset, void (*)(SpglibDataset*)>;

std::string ReadFileBytes(const std::string& path) {
  const std::string mib = std::to_string(kMaxStructureBytes >> 20);
  return ReadBoundedFile(path, kMaxStructureBytes, [&](std::uintmax_t size) {
    return QuotedPath(path) + " is " + (size > 0 ? std::to_string(size >> 20) : "more than " + mib) +
           " MiB; a structure file is read up to " + mib + " MiB (a crystal's CIF is a few kB to a few MB)";
  });
}

// Formula and Z from the contents of the file's cell: each element's atoms
// (weighted by occupancy), divided by their greatest common divisor when
// they are whole numbers; otherwise (mixed and partly occupied sites) by
// that of the sites' places in the cell, as _chemical_formula_sum writes
// Ti0.5Sn0.5O2 for a rutile with the metals mixed.
void SetFormula(CrystalReport& report, const CifInput& in, const CellContents& cell) {
  std::map<std::string, double> count;
  for (std::size_t s = 0; s < in.atoms.size(); ++s) count[in.atoms[s].element] += cell.content[s];
  bool whole = true;
  long gcd = 0;
  for (const auto& [element, n] : count) {
    if (std::abs(n - std::round(n)) > 1e-3) whole = false;
    else gcd = std::gcd(gcd, std::lround(n));
  }
  if (!whole) {
    gcd = 0;
    for (int m : cell.multiplicity) gcd = std::gcd(gcd, static_cast<long>(m));
  }
  report.z = gcd > 0 ? static_cast<int>(gcd) : 1;
  // Hill order: C, H, then the others alphabetically; without C, all alphabetically.
  std::vector<std::string> order;
  if (count.count("C")) order = {"C", "H"};
  for (const auto& [element, n] : count)
    if (std::find(order.begin(), order.end(), element) == order.end()) order.push_back(element);
  for (const std::string& element : order) {
    if (!count.count(element)) continue;
    const double n = count[element] / report.z;
    char buffer[32];
    if (std::abs(n - std::round(n)) < 1e-3) std::snprintf(buffer, sizeof buffer, "%ld", std::lround(n));
    else std::snprintf(buffer, sizeof buffer, "%.3g", n);
    report.formula += (report.formula.empty() ? "" : " ") + element + (std::string(buffer) == "1" ? "" : buffer);
  }
}

std::string Decimal(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}

FoundSpaceGroup Found(int hall_number) {
  const SpglibSpacegroupType t = spg_get_spacegroup_type(hall_number);
  FoundSpaceGroup f;
  f.number = t.number;
  f.symbol = t.international_short;
  f.full = t.international_full;
  f.hall = t.hall_symbol;
  f.choice = t.choice;
  f.hall_number = hall_number;
  return f;
}

// The setting spglib found, from the database.
SpaceGroup StandardSetting(int hall_number) {
  std::optional<SpaceGroup> group = SpaceGroupOfHallNumber(hall_number);
  if (!group) Fail("the space-group database has no setting of Hall number " + std::to_string(hall_number));
  return std::move(*group);
}

// What the file holds: its atoms, the cell they fill, and the report's
// parts that come from the file alone.
struct StructureRead {
  CifInput in;
  CellContents cell;
  CrystalReport report;
};

// The sites that repeat earlier ones, left out of the file's atoms: their
// names for the note ("\"Na2\" and \"Na3\" are \"Na1\" again ..."), else "".
std::string DropDuplicates(CifInput& in, const CellContents& cell) {
  std::map<std::size_t, std::pair<std::vector<std::string>, double>> repeats;  // by the site repeated
  std::vector<CrystalAtom> kept;
  for (std::size_t s = 0; s < in.atoms.size(); ++s) {
    const std::size_t t = cell.duplicate_of[s];
    if (t == kNoSite) {
      kept.push_back(in.atoms[s]);
      continue;
    }
    auto& [labels, farthest] = repeats[t];
    labels.push_back(in.atoms[s].label);
    farthest = std::max(farthest, cell.duplicate_distance[s]);
  }
  std::string names;
  std::size_t groups = 0;
  for (const auto& [t, repeat] : repeats) {
    if (++groups > 8) {
      names += "; and " + std::to_string(repeats.size() - 8) + " sites more";
      break;
    }
    const std::vector<std::string>& labels = repeat.first;
    const std::string list = NameList(labels);
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.3f", repeat.second);
    names += (names.empty() ? "" : "; ") + list + (labels.size() > 1 ? " are " : " is ") + Quoted(in.atoms[t].label) +
             " again (" + (in.operations.size() > 1 ? "it or its images, " : "") + "up to " + distance + " Å away)";
  }
  if (!names.empty()) in.atoms = std::move(kept);
  return names;
}

StructureRead ReadStructure(std::string_view text, const std::string& source, const CrystalOptions& options) {
  StructureRead read{ReadCifInput(text, source, options.block), {}, {}};
  const CifInput& in = read.in;
  CrystalReport& report = read.report;
  report.source = source;
  report.tolerance = options.tolerance;
  report.block = in.block;
  report.blocks = in.blocks;
  report.first_without_structure = in.first_without_structure;
  report.cell = in.cell;
  report.stated = in.stated;
  report.notes = in.notes;
  std::vector<std::string> notes;
  read.cell = ExpandCell(in, options.tolerance, source, notes);
  if (std::string repeats = DropDuplicates(read.in, read.cell); !repeats.empty()) {
    report.notes.push_back("atoms listed again, each taken once: " + repeats);
    notes.clear();
    read.cell = ExpandCell(in, options.tolerance, source, notes);
  }
  report.notes.insert(report.notes.end(), notes.begin(), notes.end());
  report.cell_atoms = static_cast<int>(read.cell.atoms.size());
  SetFormula(report, in, read.cell);
  return read;
}

// spglib's symmetry search on the cell's atoms (in the setting of that Hall
// number, when given); null when it finds none.
DatasetPtr Dataset(const CellContents& cell, double tolerance, int hall_number = 0) {
  double lattice[3][3];
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) lattice[i][j] = cell.lattice[i][j];
  std::vector<std::array<double, 3>> positions;
  std::vector<int> types;
  for (const CellAtom& a : cell.atoms) {
    positions.push_back(a.position);
    types.push_back(a.species);
  }
  const int n = static_cast<int>(positions.size());
  double(*xyz)[3] = reinterpret_cast<double(*)[3]>(positions.data());
  return DatasetPtr(hall_number ? spg_get_dataset_with_hall_number(lattice, xyz, types.data(), n, hall_number, tolerance)
                                : spg_get_dataset(lattice, xyz, types.data(), n, tolerance),
                    spg_free_dataset);
}

// The dataset in the file's own origin choice where it is the other one of
// the standard setting's group (spinel in origin choice 2): spglib's shift
// to origin choice 1 may land on an equivalent origin that calls 8a 8b,
// while the two choices share their Wyckoff letters and site symmetries.
// Null otherwise.
DatasetPtr FileOriginDataset(const CellContents& cell, const CrystalReport& report, const SpglibDataset& found,
                             double tolerance) {
  const std::string standard_choice = spg_get_spacegroup_type(found.hall_number).choice;
  if (report.stated.setting_hall.empty() || (standard_choice != "1" && standard_choice != "2"))
    return DatasetPtr(nullptr, spg_free_dataset);
  for (int h = 1; h <= 530; ++h) {
    const SpglibSpacegroupType t = spg_get_spacegroup_type(h);
    if (t.number != found.spacegroup_number || h == found.hall_number || t.hall_symbol != report.stated.setting_hall)
      continue;
    DatasetPtr d = Dataset(cell, tolerance, h);
    if (d && d->spacegroup_number == found.spacegroup_number && d->n_atoms == found.n_atoms) return d;
  }
  return DatasetPtr(nullptr, spg_free_dataset);
}

DatasetPtr FindSymmetry(const CellContents& cell, double tolerance, const std::string& source) {
  DatasetPtr dataset = Dataset(cell, tolerance);
  if (!dataset || dataset->spacegroup_number == 0)
    Fail(QuotedPath(source) + ": spglib finds no space group for these atoms at the tolerance " +
         Decimal(tolerance) + " Å (" + spg_get_error_message(spg_get_error_code()) + ")");
  return dataset;
}

void SetSpaceGroup(CrystalReport& report, const SpglibDataset& dataset) {
  report.found = Found(dataset.hall_number);
  report.differs = report.stated.number != 0 && report.stated.number != report.found.number;
  if (report.differs)
    report.notes.push_back("the file states space group " + std::to_string(report.stated.number) +
                           (report.stated.symbol.empty() ? "" : " (" + report.stated.symbol + ")") +
                           ", but the atoms have the symmetry of " + std::to_string(report.found.number) + " " +
                           report.found.symbol + " at the tolerance " + Decimal(report.tolerance) +
                           " Å; the group found is used");
}

// Spglib's search at the larger tolerances of the ladder: each group with
// more operations in the file's cell than the last.
void TryLargerTolerances(CrystalReport& report, const CellContents& cell, const SpglibDataset& found, double tolerance) {
  if (cell.atoms.size() > kMaxLadderAtoms) {
    report.notes.push_back("larger tolerances were not tried for a higher group: the cell holds more than " +
                           std::to_string(kMaxLadderAtoms) + " atoms");
    return;
  }
  // The largest rung first: where it finds nothing higher, the smaller
  // ones are not tried (one search more, not three).
  const double top = kToleranceLadder[std::size(kToleranceLadder) - 1];
  if (top <= tolerance) return;
  const DatasetPtr highest = Dataset(cell, top);
  if (!highest || highest->spacegroup_number == 0 || highest->n_operations <= found.n_operations) return;
  int most = found.n_operations;
  for (double t : kToleranceLadder) {
    if (t <= tolerance) continue;
    const DatasetPtr d = t == top ? DatasetPtr(nullptr, spg_free_dataset) : Dataset(cell, t);
    const SpglibDataset* at = t == top ? highest.get() : d.get();
    if (!at || at->spacegroup_number == 0 || at->n_operations <= most) continue;
    most = at->n_operations;
    report.higher.push_back({t, at->spacegroup_number, Found(at->hall_number).symbol});
  }
  if (report.higher.empty()) return;
  std::string groups;
  for (const HigherSymmetry& h : report.higher)
    groups += (groups.empty() ? "" : ", and ") + std::to_string(h.number) + " " + h.symbol + " at " + Decimal(h.tolerance) + " Å";
  report.notes.push_back("a higher group lies just above the tolerance: the atoms have " + groups +
                         " (coordinates rounded in the file show it); that tolerance takes it");
}

// The standard setting, x_s = p x, and the frame on its conventional cell.
void SetSettingAndFrame(CrystalReport& report, const SpglibDataset& dataset, const RealMatrix3& lattice) {
  RealMatrix3 p{};
  for (std::size_t i = 0; i < 3; ++i) {
    report.origin_shift[i] = dataset.origin_shift[i];
    for (std::size_t j = 0; j < 3; ++j) p[i][j] = dataset.transformation_matrix[i][j];
  }
  report.transformation = p;
  const RealMatrix3 p_inverse = Inverse(p);
  report.to_standard = p_inverse;
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j)
      if (std::abs(p[i][j] - (i == j ? 1 : 0)) > 1e-9) report.standard_setting = false;
  const RealMatrix3 standard = Product(lattice, p_inverse);
  const Vector3 as = Column(standard, 0), bs = Column(standard, 1), cs = Column(standard, 2);
  report.standard_cell = {Length(as),           Length(bs),           Length(cs),
                          AngleDegrees(bs, cs), AngleDegrees(as, cs), AngleDegrees(as, bs),
                          std::abs(Dot(as, Cross(bs, cs)))};
  const Vector3 ez = Unit(cs), ey = Unit(Cross(cs, as)), ex = Cross(ey, ez);
  for (std::size_t j = 0; j < 3; ++j) {
    const Vector3 v = Column(lattice, j);
    report.frame[0][j] = Dot(ex, v);
    report.frame[1][j] = Dot(ey, v);
    report.frame[2][j] = Dot(ez, v);
  }
}

// The point group in the standard setting.
void SetPointGroup(CrystalReport& report, const SpglibDataset& dataset) {
  const SpaceGroup setting = StandardSetting(dataset.hall_number);
  report.point_group = GeneratePointGroup(setting.rotations, setting.hexagonal);
  report.point_group_symbol = PointGroupClass(report.point_group);
  report.schoenflies = SchoenfliesSymbol(report.point_group);
  report.setting = std::string(PointGroupAxes(report.point_group.symbol));
}

// Each orbit of the cell's atoms, numbered from 0.
std::vector<int> Orbits(const SpglibDataset& dataset, std::size_t atoms) {
  std::vector<int> orbit(atoms);
  std::map<int, int> orbit_of_representative;
  for (std::size_t a = 0; a < atoms; ++a) {
    const int rep = dataset.equivalent_atoms[a];
    orbit[a] = orbit_of_representative.emplace(rep, static_cast<int>(orbit_of_representative.size())).first->second;
  }
  return orbit;
}

// The first atom of the cell on each site of the file.
std::vector<std::size_t> FirstAtoms(const CifInput& in, const CellContents& cell) {
  std::vector<std::size_t> first_atom(in.atoms.size(), cell.atoms.size());
  for (std::size_t a = 0; a < cell.atoms.size(); ++a)
    for (std::size_t s : cell.atoms[a].sites) first_atom[s] = std::min(first_atom[s], a);
  return first_atom;
}

// The file's atoms with their Wyckoff positions in the standard setting.
void SetSites(CrystalReport& report, const StructureRead& read, const SpglibDataset& dataset) {
  const std::vector<int> orbit = Orbits(dataset, read.cell.atoms.size());
  const double cells = std::abs(Determinant3(report.transformation));
  std::vector<int> orbit_size(static_cast<std::size_t>(*std::max_element(orbit.begin(), orbit.end())) + 1, 0);
  for (int o : orbit) ++orbit_size[static_cast<std::size_t>(o)];
  const std::vector<std::size_t> first_atom = FirstAtoms(read.in, read.cell);
  for (std::size_t s = 0; s < read.in.atoms.size(); ++s) {
    CrystalAtom atom = read.in.atoms[s];
    const std::size_t a = first_atom[s];
    const int multiplicity = static_cast<int>(std::lround(orbit_size[static_cast<std::size_t>(orbit[a])] / cells));
    atom.multiplicity = read.cell.multiplicity[s];
    atom.wyckoff = std::to_string(multiplicity) + static_cast<char>('a' + dataset.wyckoffs[a]);
    atom.site_symmetry = dataset.site_symmetry_symbols[a];
    report.atoms.push_back(atom);
  }
}

// The operations spglib found, each with its place in the point group.
std::vector<SpaceOperation> SpaceOperations(const SpglibDataset& dataset, const CharacterTable& table,
                                            const RealMatrix3& p, const RealMatrix3& p_inverse) {
  std::vector<SpaceOperation> operations;
  for (int k = 0; k < dataset.n_operations; ++k) {
    SpaceOperation op;
    for (std::size_t i = 0; i < 3; ++i) {
      op.translation[i] = dataset.translations[k][i];
      for (std::size_t j = 0; j < 3; ++j) op.rotation[i][j] = dataset.rotations[k][i][j];
    }
    op.point = FindOperation(table.group, StandardRotation(p, p_inverse, op.rotation));
    if (op.point == table.Order()) Fail("an operation found is not in the point group; try another " + ParameterMention("tolerance"));
    operations.push_back(op);
  }
  return operations;
}

// The zone-centre modes of the primitive cell (dataset: spglib's on it), and
// the Wyckoff orbits with the file's atoms on them.
void SetModes(CrystalReport& report, const StructureRead& read, const PrimitiveContents& primitive,
              const SpglibDataset& dataset, const CharacterTable& table, const std::vector<SpaceOperation>& operations,
              double tolerance) {
  const std::vector<int> orbit = Orbits(dataset, primitive.cell.atoms.size());
  const double radius = std::clamp(3 * tolerance, 0.05, 0.4);
  report.modes = ModesOf(table, operations, primitive.cell, orbit, radius);
  const std::vector<std::size_t> first_atom = FirstAtoms(read.in, read.cell);
  // Each label once per orbit, in the file's order: a set per orbit keeps it
  // linear in the atoms.
  std::vector<std::unordered_set<std::string_view>> seen(report.modes.wyckoff.size());
  for (std::size_t s = 0; s < report.atoms.size(); ++s) {
    const CrystalAtom& atom = report.atoms[s];
    const auto at = static_cast<std::size_t>(orbit[primitive.of_file_atom[first_atom[s]]]);
    WyckoffModes& w = report.modes.wyckoff[at];
    w.wyckoff = atom.wyckoff;
    w.site_symmetry = atom.site_symmetry;
    if (seen[at].insert(atom.label).second) w.labels.push_back(atom.label);
  }
}

// The translations of the crystal within the file's cell: its operations
// without rotation, in [0, 1).
std::vector<Vector3> NuclearTranslations(const SpglibDataset& dataset) {
  std::vector<Vector3> out;
  for (int k = 0; k < dataset.n_operations; ++k) {
    bool identity = true;
    for (std::size_t i = 0; i < 3; ++i)
      for (std::size_t j = 0; j < 3; ++j) identity = identity && dataset.rotations[k][i][j] == (i == j ? 1 : 0);
    if (!identity) continue;
    Vector3 t{};
    for (std::size_t i = 0; i < 3; ++i) t[i] = dataset.translations[k][i] - std::floor(dataset.translations[k][i] + 1e-9);
    out.push_back(t);
  }
  return out;
}

// The primitive cell of the crystal, from spglib's dataset in the file's cell.
PrimitiveContents Primitive(CrystalReport& report, const CellContents& cell, const SpglibDataset& dataset) {
  RealMatrix3 lattice{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) lattice[i][j] = dataset.primitive_lattice[i][j];
  const std::vector<int> mapping(dataset.mapping_to_primitive, dataset.mapping_to_primitive + dataset.n_atoms);
  PrimitiveContents primitive = PrimitiveOf(cell, lattice, mapping);
  report.primitive.atoms = static_cast<int>(primitive.cell.atoms.size());
  report.primitive.cells = primitive.cells;
  report.primitive.from_file = primitive.from_file;
  report.primitive.supercell = report.cell.volume > report.standard_cell.volume * (1 + 1e-6);
  const Vector3 a = Column(lattice, 0), b = Column(lattice, 1), c = Column(lattice, 2);
  report.primitive.cell = {Length(a), Length(b), Length(c), AngleDegrees(b, c), AngleDegrees(a, c), AngleDegrees(a, b),
                           std::abs(Dot(a, Cross(b, c)))};
  return primitive;
}

// spglib's dataset on the primitive cell, in the setting found for the file's.
DatasetPtr PrimitiveSymmetry(const PrimitiveContents& primitive, const SpglibDataset& of_file, const CrystalOptions& options,
                             const std::string& source) {
  DatasetPtr dataset = FindSymmetry(primitive.cell, options.tolerance, source);
  if (dataset->hall_number != of_file.hall_number)
    Fail(QuotedPath(source) + ": spglib finds space group " + std::to_string(dataset->spacegroup_number) +
         " in the primitive cell but " + std::to_string(of_file.spacegroup_number) + " in the file's; try another " +
         ParameterMention("tolerance"));
  return dataset;
}

// Symmetry, setting, frame, sites, modes (unless left out) and the magnetic
// group. The operations of the file's cell may be fewer than the space
// group's (a supercell keeps only the rotations that map it onto itself):
// the modes are counted with the operations of the primitive cell, which are
// checked against the point group either way.
void AnalyseStructure(StructureRead& read, const CrystalOptions& options) {
  CrystalReport& report = read.report;
  const DatasetPtr dataset = FindSymmetry(read.cell, options.tolerance, report.source);
  SetSpaceGroup(report, *dataset);
  TryLargerTolerances(report, read.cell, *dataset, options.tolerance);
  SetSettingAndFrame(report, *dataset, read.cell.lattice);
  SetPointGroup(report, *dataset);
  const PrimitiveContents primitive = Primitive(report, read.cell, *dataset);
  const DatasetPtr primitive_dataset = PrimitiveSymmetry(primitive, *dataset, options, report.source);
  const CharacterTable table = MakeCharacterTable(report.point_group);
  RealMatrix3 p{};
  for (std::size_t i = 0; i < 3; ++i)
    for (std::size_t j = 0; j < 3; ++j) p[i][j] = primitive_dataset->transformation_matrix[i][j];
  const std::vector<SpaceOperation> operations = SpaceOperations(*primitive_dataset, table, p, Inverse(p));
  const DatasetPtr file_origin = FileOriginDataset(read.cell, report, *dataset, options.tolerance);
  SetSites(report, read, file_origin ? *file_origin : *dataset);
  if (options.modes) SetModes(report, read, primitive, *primitive_dataset, table, operations, options.tolerance);
  if (read.cell.moments)
    report.magnetic = FindMagneticGroup(read.in, read.cell, report.point_group, report.transformation,
                                        NuclearTranslations(*dataset), options.tolerance, report.source);
}

}  // namespace

CrystalReport ReadCrystal(const std::string& path, const CrystalOptions& options) {
  return ReadCrystalText(ReadFileBytes(path), path, options);
}

CrystalReport ReadCrystalText(std::string_view text, const std::string& source, const CrystalOptions& options) {
  if (!(options.tolerance > 0 && options.tolerance < 1)) Fail("the tolerance must be above 0 and below 1 (Å)");
  StructureRead read = ReadStructure(text, source, options);
  AnalyseStructure(read, options);
  return std::move(read.report);
}

TensorForm CrystalTensorForm(const CrystalReport& crystal, const TensorType& type) {
  if (crystal.magnetic) return SolveTensorForm(type, crystal.magnetic->point_group);
  return SolveTensorForm(type, crystal.point_group);
}

}  // namespace ombrivax
