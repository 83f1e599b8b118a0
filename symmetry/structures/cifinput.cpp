#include "structures/cifinput.hpp"

#include <gemmi/cif.hpp>
#include <gemmi/elem.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/symmetry.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <unordered_set>
#include <set>
#include <tuple>

#include "core/error.hpp"
#include "structures/cifscan.hpp"
#include "structures/statedgroup.hpp"

namespace ombrivax {

namespace cif = gemmi::cif;

namespace {

constexpr int kDen = 24;
constexpr double kPi = 3.14159265358979323846;

std::string Q(std::string_view s) { return Quoted(s); }

std::string Fmt(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", x);
  return buffer;
}

int Mod(int a, int n) { return ((a % n) + n) % n; }

// gemmi writes "SOURCE:LINE:COLUMN(BYTE): message"; the message keeps that.
[[noreturn]] void ParseFailure(const std::exception& e, const std::string& source) {
  std::string what = e.what();
  const std::string prefix = source + ":";
  if (what.rfind(prefix, 0) == 0) {
    const std::size_t colon = what.find(':', prefix.size());
    const std::string line = what.substr(prefix.size(), colon == std::string::npos ? 0 : colon - prefix.size());
    if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      std::size_t rest = what.find(": ", colon);
      what = rest == std::string::npos ? what.substr(colon + 1) : what.substr(rest + 2);
      Fail(Where(source, std::stoi(line)) + "not valid CIF: " + what +
           " (the file may be cut short, or not a CIF)");
    }
  }
  Fail(QuotedPath(source) + ": not valid CIF: " + what);
}

struct Value {
  const std::string* raw = nullptr;
  int line = 0;
  std::string tag;
};

// The first of the tags present as a pair (or a one-row loop).
Value FindValue(cif::Block& block, std::initializer_list<const char*> tags) {
  for (const char* tag : tags) {
    cif::Column column = block.find_values(tag);
    if (column && column.length() >= 1) return {&column[0], column.item()->line_number, tag};
  }
  return {};
}

cif::Column FindColumn(cif::Block& block, std::initializer_list<const char*> tags) {
  for (const char* tag : tags)
    if (cif::Column column = block.find_values(tag)) return column;
  return {};
}

double Number(const Value& v, const std::string& source, bool required) {
  if (!v.raw || cif::is_null(*v.raw)) {
    if (required) Fail(Where(source, v.line) + v.tag + " has no value");
    return NAN;
  }
  const double x = cif::as_number(*v.raw);
  if (!std::isfinite(x)) Fail(Where(source, v.line) + v.tag + " is not a number: " + Q(*v.raw));
  return x;
}

CrystalCell ReadCell(cif::Block& block, const CifInput& in, const std::string& source) {
  const char* names[6] = {"length_a", "length_b", "length_c", "angle_alpha", "angle_beta", "angle_gamma"};
  double v[6];
  int line = 0;
  for (int i = 0; i < 6; ++i) {
    const std::string old_tag = std::string("_cell_") + names[i], new_tag = std::string("_cell.") + names[i];
    const Value value = FindValue(block, {old_tag.c_str(), new_tag.c_str()});
    if (!value.raw) {
      if (i < 3)
        Fail(Where(source, in.block_line) + "no cell in data_" + in.block + ": " + old_tag +
             " is missing (a structure needs the lengths and angles of its cell)");
      v[i] = 90;  // the dictionary's default for an angle not given
      continue;
    }
    line = value.line;
    v[i] = Number(value, source, true);
    if (i < 3 && v[i] <= 0)
      Fail(Where(source, value.line) + "the cell has a zero or negative volume: " + value.tag + " is " +
           cif::as_string(*value.raw) + ", not a positive length");
    if (i < 3 && (v[i] < kMinCellLength || v[i] > kMaxCellLength))
      Fail(Where(source, value.line) + value.tag + " is " + cif::as_string(*value.raw) + " Å, not a length a crystal's cell has: it is read from " +
           Fmt(kMinCellLength) + " to " + Fmt(kMaxCellLength) + " Å" +
           (v[i] < kMinCellLength   ? " (is it in nm? CIF gives lengths in Å)"
            : v[i] < 100 * kMaxCellLength ? " (is it in pm? CIF gives lengths in Å)"
                                          : ""));
    if (i >= 3 && (v[i] <= 0 || v[i] >= 180))
      Fail(Where(source, value.line) + "the cell has a zero or negative volume: " + value.tag + " is " +
           cif::as_string(*value.raw) + " degrees, not between 0 and 180");
  }
  CrystalCell cell{v[0], v[1], v[2], v[3], v[4], v[5], 0};
  const double ca = std::cos(v[3] * kPi / 180), cb = std::cos(v[4] * kPi / 180), cg = std::cos(v[5] * kPi / 180);
  const double radicand = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  cell.volume = radicand > 0 ? v[0] * v[1] * v[2] * std::sqrt(radicand) : 0;
  if (!(cell.volume > 1e-6 * v[0] * v[1] * v[2]))
    Fail(Where(source, line) + "the cell has a zero or negative volume: the angles " + Fmt(v[3]) + ", " + Fmt(v[4]) + ", " +
         Fmt(v[5]) + " degrees leave no room between a, b and c");
  return cell;
}

// The operation's text for gemmi's parser: at most kMaxOperationCharacters,
// every whole number below 1000 (gemmi's int would overflow), and each
// decimal (0.5, 0.3333) written as the 24ths it stands for, within 0.001
// (the 24ths nearest to one another are 0.042 apart).
std::string ExactTriplet(const std::string& text, const std::string& raw, const std::string& source, int line) {
  if (text.size() > kMaxOperationCharacters)
    Fail(Where(source, line) + "the operation " + Q(raw) + " has " + std::to_string(text.size()) +
         " characters; an operation is read up to " + std::to_string(kMaxOperationCharacters));
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto digit = [&](std::size_t k) { return k < text.size() && (std::isdigit(static_cast<unsigned char>(text[k])) || text[k] == '.'); };
    if (!digit(i)) {
      out += text[i++];
      continue;
    }
    std::size_t j = i;
    while (digit(j)) ++j;
    const std::string number = text.substr(i, j - i);
    i = j;
    if (number.find('.') == std::string::npos) {
      if (number.size() - std::min(number.find_first_not_of('0'), number.size()) > 3)
        Fail(Where(source, line) + "the operation " + Q(raw) + " has the number " + Abbreviated(number) +
             ": no translation or coefficient of a symmetry operation is that large");
      out += number;
      continue;
    }
    char* end = nullptr;
    const double x = std::strtod(number.c_str(), &end);
    const double k = std::round(x * kDen);
    if (*end != '\0' || number.size() > 12 || std::abs(x - k / kDen) > 1e-3 || (i < text.size() && text[i] == '/'))
      Fail(Where(source, line) + "the operation " + Q(raw) + " has the translation " + Abbreviated(number) +
           ", which is no multiple of 1/24 (such as 0.5, 0.25, 0.125, 0.3333 or 0.6667): no symmetry operation");
    out += std::to_string(static_cast<int>(k)) + "/" + std::to_string(kDen);
  }
  return out;
}

// "x,y,z+1/2" (and for magnetic operations a last part +1 or -1).
CellOperation ParseOperation(const std::string& raw, bool magnetic, const std::string& source, int line) {
  std::string text = raw;
  CellOperation op;
  if (magnetic) {
    const std::size_t comma = text.rfind(',');
    const std::string tr = comma == std::string::npos ? "" : text.substr(comma + 1);
    const std::string t = gemmi::trim_str(tr);
    if (t == "+1" || t == "1") op.time_reversal = 1;
    else if (t == "-1") op.time_reversal = -1;
    else
      Fail(Where(source, line) + "the magnetic operation " + Q(raw) +
           " does not end in +1 or -1 (without or with time reversal)");
    text = text.substr(0, comma);
  }
  const std::string exact = ExactTriplet(text, raw, source, line);
  gemmi::Op g;
  try {
    g = gemmi::parse_triplet(exact);
  } catch (const std::exception& e) {
    Fail(Where(source, line) + "the operation " + Q(raw) + " is no symmetry operation: " + e.what());
  }
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (g.rot[r][c] % kDen != 0)
        Fail(Where(source, line) + "the operation " + Q(raw) + " has a fractional matrix: no operation of a lattice");
      op.rotation[r][c] = g.rot[r][c] / kDen;
    }
    op.translation[r] = Mod(g.tran[r], kDen);
  }
  if (std::abs(Determinant(op.rotation)) != 1)
    Fail(Where(source, line) + "the operation " + Q(raw) + " has determinant " +
         std::to_string(Determinant(op.rotation)) + ": no symmetry operation (it must be 1 or -1)");
  return op;
}

struct OperationHash {
  std::size_t operator()(const CellOperation& op) const {
    std::size_t h = static_cast<std::size_t>(op.time_reversal + 1);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) h = h * 3 + static_cast<std::size_t>(op.rotation[r][c] + 1);
      h = h * kDen + static_cast<std::size_t>(op.translation[r]);
    }
    return h;
  }
};

// The listed operations without repeats, at most kMaxOperations of them.
void Distinct(std::vector<CellOperation>& ops, const std::string& source, int line, const std::string& what) {
  std::sort(ops.begin(), ops.end());
  ops.erase(std::unique(ops.begin(), ops.end()), ops.end());
  if (ops.size() > kMaxOperations)
    Fail(Where(source, line) + std::to_string(ops.size()) + " different " + what + " are listed; at most " +
         std::to_string(kMaxOperations) + " are taken (a space group has at most 192 operations in its conventional cell, " +
         "here up to 64 such cells)");
}

// Every product of two operations must be one of them (modulo the lattice).
// The group the listed operations generate is built up from the identity,
// each new generator at least doubling it, so that it costs n log n
// products: every product made must be listed, and every listed operation
// ends in it.
void CheckGroup(std::vector<CellOperation>& ops, const std::string& source, int line, const std::string& what) {
  Distinct(ops, source, line, what);
  CellOperation identity;
  identity.rotation = IdentityMatrix();
  if (!std::binary_search(ops.begin(), ops.end(), identity))
    Fail(Where(source, line) + "the " + what + " do not form a group: x,y,z (the identity) is not among them");
  std::vector<CellOperation> group{identity}, generators;
  std::unordered_set<CellOperation, OperationHash> made{identity};
  const auto multiply = [&](const CellOperation& a, const CellOperation& b) {
    const CellOperation c = a * b;
    if (made.count(c)) return;
    if (!std::binary_search(ops.begin(), ops.end(), c))
      Fail(Where(source, line) + "the " + what + " do not form a group: " + Q(OperationText(b)) + " followed by " +
           Q(OperationText(a)) + " gives " + Q(OperationText(c)) + ", which is not listed");
    made.insert(c);
    group.push_back(c);
  };
  for (const CellOperation& s : ops) {
    if (made.count(s)) continue;
    generators.push_back(s);
    const std::size_t old = group.size();
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i < old) multiply(group[i], s);
      else
        for (const CellOperation& g : generators) multiply(group[i], g);
    }
  }
  // The identity first.
  std::stable_partition(ops.begin(), ops.end(), [&](const CellOperation& o) { return o == identity; });
}

std::string Text(const Value& v) { return v.raw && !cif::is_null(*v.raw) ? cif::as_string(*v.raw) : ""; }

// The symmetry the file states, its operations parsed and checked; which
// statement counts is decided once the atoms are read (DecideSymmetry).
SymmetryStatements ReadSymmetry(cif::Block& block, CifInput& in, const std::string& source) {
  const Value hm = FindValue(block, {"_space_group_name_H-M_alt", "_space_group.name_H-M_alt",
                                     "_symmetry_space_group_name_H-M", "_space_group.name_H-M_full"});
  const Value hall = FindValue(block, {"_space_group_name_Hall", "_space_group.name_Hall", "_symmetry_space_group_name_Hall"});
  const Value number = FindValue(block, {"_space_group_IT_number", "_space_group.IT_number", "_symmetry_Int_Tables_number"});
  in.stated.symbol = Text(hm);
  in.stated.hall = Text(hall);
  if (number.raw && !cif::is_null(*number.raw)) {
    const double n = Number(number, source, true);
    if (n != std::floor(n) || n < 1 || n > 230)
      Fail(Where(source, number.line) + number.tag + " is " + Q(*number.raw) + ", not a space-group number from 1 to 230");
    in.stated.number = static_cast<int>(n);
  }
  in.bns_number = Text(FindValue(block, {"_space_group_magn.number_BNS", "_space_group.magn_number_BNS", "_space_group_magn_number_BNS"}));
  in.bns_symbol = Text(FindValue(block, {"_space_group_magn.name_BNS", "_space_group.magn_name_BNS", "_space_group_magn_name_BNS"}));

  cif::Column magn = FindColumn(block, {"_space_group_symop_magn_operation.xyz", "_space_group_symop.magn_operation_xyz",
                                        "_space_group_symop_magn_operation_xyz", "_space_group_symop_magn.operation_xyz"});
  cif::Column ops = FindColumn(block, {"_space_group_symop_operation_xyz", "_space_group_symop.operation_xyz",
                                       "_symmetry_equiv_pos_as_xyz"});
  if (magn) {
    in.magnetic = true;
    in.symmetry_line = magn.item()->line_number;
    std::vector<CellOperation> base, centring;
    for (int i = 0; i < magn.length(); ++i) base.push_back(ParseOperation(magn.str(i), true, source, in.symmetry_line));
    cif::Column centre =
        FindColumn(block, {"_space_group_symop_magn_centering.xyz", "_space_group_symop.magn_centering_xyz",
                           "_space_group_symop_magn_centering_xyz", "_space_group_symop_magn.centering_xyz"});
    const int centre_line = centre ? centre.item()->line_number : in.symmetry_line;
    for (int i = 0; i < centre.length(); ++i)
      centring.push_back(ParseOperation(centre.str(i), true, source, centre_line));
    if (centring.empty()) centring.push_back(CellOperation{IdentityMatrix(), {0, 0, 0}, 1});
    in.stated.operations = static_cast<int>(std::min<std::size_t>(base.size() * centring.size(), 1u << 30));
    // Each list without repeats before they are multiplied out, and no more products than a group can have.
    Distinct(base, source, in.symmetry_line, "magnetic operations");
    Distinct(centring, source, centre_line, "magnetic centrings");
    if (base.size() * centring.size() > kMaxOperations)
      Fail(Where(source, in.symmetry_line) + std::to_string(base.size()) + " magnetic operations times " +
           std::to_string(centring.size()) + " centrings make more than " + std::to_string(kMaxOperations) +
           " operations; a magnetic group is read up to " + std::to_string(kMaxOperations));
    for (const CellOperation& c : centring)
      for (const CellOperation& b : base) in.operations.push_back(c * b);
    CheckGroup(in.operations, source, in.symmetry_line, "magnetic operations with their centrings");
    // The space group of the atoms is that of the operations without time reversal taken as ordinary ones.
  } else if (ops) {
    in.symmetry_line = ops.item()->line_number;
    for (int i = 0; i < ops.length(); ++i) in.operations.push_back(ParseOperation(ops.str(i), false, source, in.symmetry_line));
    in.stated.operations = static_cast<int>(in.operations.size());
    CheckGroup(in.operations, source, in.symmetry_line, "operations of " + *ops.get_tag());
  }

  // The statements weighed against one another, the operations listed strongest.
  SymmetryStatements statements;
  statements.symbol = in.stated.symbol;
  statements.symbol_tag = hm.tag;
  statements.symbol_line = hm.line;
  statements.hall = in.stated.hall;
  statements.hall_line = hall.line;
  statements.number = in.stated.number;
  statements.number_line = number.line;
  statements.coordinate_code = Text(FindValue(block, {"_space_group_IT_coordinate_system_code",
                                                      "_space_group.IT_coordinate_system_code"}));
  statements.listed = in.operations;
  statements.listed_line = in.symmetry_line;
  statements.magnetic = in.magnetic;
  return statements;
}

void DecideSymmetry(CifInput& in, const SymmetryStatements& statements, const std::string& source) {
  const DecidedGroup decided = DecideStatedGroup(statements, in.cell, in.atoms, source);
  in.notes.insert(in.notes.end(), decided.notes.begin(), decided.notes.end());
  if (in.operations.empty()) {
    in.operations = decided.operations;
    in.symmetry_line = decided.line;
  }
  if (!decided.stated)
    in.notes.push_back("the file names no space group and lists no operations: the atoms were taken as they are (P1)");
  in.stated.setting_hall = decided.setting_hall;
  // Named by its operations alone: the database's name for them.
  if (in.stated.symbol.empty() && !in.magnetic) in.stated.symbol = decided.symbol;
  if (!in.stated.number) in.stated.number = decided.number;
}

bool IsElement(const std::string& symbol) { return gemmi::find_element(symbol.c_str()) != gemmi::El::X; }

// The element of a type symbol or label by CIF's rule: its first two
// letters when they name an element, else its first ("Sn1" Sn, "O1" O,
// "Ow1" O). Where the case does not decide (both letters capitals, "SN1",
// "CA1", and the first letter alone an element too) the two-letter element
// is taken and `undecided` set.
std::string Element(const std::string& text, bool* undecided) {
  *undecided = false;
  const auto alpha = [&](std::size_t i) { return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); };
  if (!alpha(0)) return "";
  const std::string one(1, static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))));
  if (alpha(1)) {
    const std::string two = one + static_cast<char>(std::tolower(static_cast<unsigned char>(text[1])));
    const bool mixed_case = std::isupper(static_cast<unsigned char>(text[0])) && std::islower(static_cast<unsigned char>(text[1]));
    if (IsElement(two)) {
      *undecided = !mixed_case && IsElement(one);
      return two;
    }
    // Neither reading an element: the letters as they are written, as before.
    if (!IsElement(one) && mixed_case) return two;
  }
  return one;
}

void NoteUndecidedElements(CifInput& in, const std::vector<std::string>& read, const std::string& from) {
  if (read.empty()) return;
  std::string list;
  for (std::size_t k = 0; k < std::min<std::size_t>(read.size(), 8); ++k) list += (k == 0 ? "" : ", ") + read[k];
  if (read.size() > 8) list += " and " + std::to_string(read.size() - 8) + " others";
  in.notes.push_back("elements read from the " + from + " in capitals, two-letter symbols first as CIF reads them: " + list);
}

void ReadAtoms(cif::Block& block, CifInput& in, const std::string& source) {
  cif::Column label = FindColumn(block, {"_atom_site_label", "_atom_site.label"});
  if (!label)
    Fail(Where(source, in.block_line) + "no atoms in data_" + in.block + ": _atom_site_label is missing");
  in.atoms_line = label.item()->line_number;
  const auto column = [&](const char* old_tag, const char* new_tag) {
    cif::Column c = FindColumn(block, {old_tag, new_tag});
    if (c && c.item() != label.item())
      Fail(Where(source, c.item()->line_number) + std::string(old_tag) + " is not in the loop of _atom_site_label");
    return c;
  };
  cif::Column type = column("_atom_site_type_symbol", "_atom_site.type_symbol");
  cif::Column xyz[3] = {column("_atom_site_fract_x", "_atom_site.fract_x"),
                        column("_atom_site_fract_y", "_atom_site.fract_y"),
                        column("_atom_site_fract_z", "_atom_site.fract_z")};
  cif::Column occupancy = column("_atom_site_occupancy", "_atom_site.occupancy");
  for (int i = 0; i < 3; ++i)
    if (!xyz[i])
      Fail(Where(source, in.atoms_line) + "the atoms have no fractional coordinates: _atom_site_fract_" +
           std::string(1, char('x' + i)) + " is missing");
  if (static_cast<std::size_t>(label.length()) > kMaxCellAtoms)
    Fail(Where(source, in.atoms_line) + std::to_string(label.length()) + " atoms listed; at most " +
         std::to_string(kMaxCellAtoms) + " are taken (the symmetry search grows as the square of the atoms)");
  std::set<std::string> labels;
  std::vector<std::string> undecided_labels, undecided_types;
  for (int row = 0; row < label.length(); ++row) {
    CrystalAtom atom;
    atom.label = label.str(row);
    if (!labels.insert(atom.label).second)
      Fail(Where(source, in.atoms_line) + "the atom label " + Q(atom.label) + " is given twice");
    const bool typed = type && !cif::is_null(type[row]);
    bool undecided = false;
    atom.element = Element(typed ? type.str(row) : atom.label, &undecided);
    if (atom.element.empty())
      Fail(Where(source, in.atoms_line) + "atom " + Q(atom.label) + ": no chemical element in its " +
           (typed ? "type " + Q(type.str(row)) : "label (and no _atom_site_type_symbol)"));
    atom.type_symbol = typed ? type.str(row) : atom.element;
    if (undecided) (typed ? undecided_types : undecided_labels).push_back(Q(typed ? type.str(row) : atom.label) + " " + atom.element);
    for (int i = 0; i < 3; ++i) {
      const std::string& raw = xyz[i][row];
      const double x = cif::is_null(raw) ? NAN : cif::as_number(raw);
      if (!std::isfinite(x) || std::abs(x) > 1e6)
        Fail(Where(source, in.atoms_line) + "atom " + Q(atom.label) + ": its fractional coordinate " +
             std::string(1, char('x' + i)) + " is " + Q(raw) + ", not a number");
      atom.position[static_cast<std::size_t>(i)] = x;
    }
    if (occupancy && !cif::is_null(occupancy[row])) {
      atom.occupancy = cif::as_number(occupancy[row]);
      if (!(atom.occupancy > 0 && atom.occupancy <= 1.0 + 1e-3))
        Fail(Where(source, in.atoms_line) + "atom " + Q(atom.label) + ": its occupancy is " + Q(occupancy[row]) +
             ", not a number above 0 and at most 1");
      atom.occupancy = std::min(atom.occupancy, 1.0);
    }
    in.atoms.push_back(atom);
  }
  if (in.atoms.empty()) Fail(Where(source, in.atoms_line) + "the loop of atoms is empty");
  NoteUndecidedElements(in, undecided_labels, "labels alone (the file has no _atom_site_type_symbol for them)");
  NoteUndecidedElements(in, undecided_types, "type symbols");

  cif::Column moment_label = FindColumn(block, {"_atom_site_moment.label", "_atom_site_moment_label"});
  if (!moment_label) return;
  const int line = moment_label.item()->line_number;
  cif::Column m[3] = {FindColumn(block, {"_atom_site_moment.crystalaxis_x", "_atom_site_moment_crystalaxis_x"}),
                      FindColumn(block, {"_atom_site_moment.crystalaxis_y", "_atom_site_moment_crystalaxis_y"}),
                      FindColumn(block, {"_atom_site_moment.crystalaxis_z", "_atom_site_moment_crystalaxis_z"})};
  for (int i = 0; i < 3; ++i)
    if (!m[i] || m[i].item() != moment_label.item())
      Fail(Where(source, line) + "the moments have no _atom_site_moment.crystalaxis_" + std::string(1, char('x' + i)) +
           " beside their labels");
  for (int row = 0; row < moment_label.length(); ++row) {
    const std::string name = moment_label.str(row);
    auto atom = std::find_if(in.atoms.begin(), in.atoms.end(), [&](const CrystalAtom& a) { return a.label == name; });
    if (atom == in.atoms.end()) Fail(Where(source, line) + "a moment is given for " + Q(name) + ", which is no atom of the file");
    Vector3 v{};
    for (int i = 0; i < 3; ++i) {
      const std::string& raw = m[i][row];
      v[static_cast<std::size_t>(i)] = cif::is_null(raw) ? NAN : cif::as_number(raw);
      if (!std::isfinite(v[static_cast<std::size_t>(i)]) || std::abs(v[static_cast<std::size_t>(i)]) > 1e6)
        Fail(Where(source, line) + "the moment of " + Q(name) + " has " + Q(raw) + " for a component, not a number");
    }
    atom->moment = v;
  }
}

// Time reversal alone (x,y,z,-1) turns every moment round on its own atom:
// a grey group has none, and the moments the file gives average to zero.
void NoteGreyMoments(CifInput& in) {
  const bool grey = std::any_of(in.operations.begin(), in.operations.end(), [](const CellOperation& op) {
    return op.time_reversal == -1 && op.rotation == IdentityMatrix() && op.translation == std::array<int, 3>{};
  });
  std::string moved;
  for (const CrystalAtom& a : in.atoms)
    if (a.moment && std::any_of(a.moment->begin(), a.moment->end(), [](double m) { return m != 0; }))
      moved += (moved.empty() ? "" : ", ") + Q(a.label);
  if (grey && !moved.empty())
    in.notes.push_back("the operations include time reversal alone (x,y,z,-1: a grey group), so the moments given (of " +
                       Abbreviated(moved) + ") average to zero under them; the atoms are taken without moments");
}


// A block named as the heading prints it or as the file writes it: in
// any case, with or without "data_".
cif::Block* FindBlock(cif::Document& doc, const std::string& name) {
  std::string wanted = gemmi::to_lower(name);
  if (wanted.rfind("data_", 0) == 0) wanted.erase(0, 5);
  for (cif::Block& b : doc.blocks)
    if (gemmi::to_lower(b.name) == wanted) return &b;
  return nullptr;
}

// Block names for a message: at most eight, then how many more.
std::string BlockList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t k = 0; k < std::min<std::size_t>(names.size(), 8); ++k) list += (list.empty() ? "" : ", ") + names[k];
  if (names.size() > 8) list += " and " + std::to_string(names.size() - 8) + " more";
  return Abbreviated(list);
}

bool HasStructure(cif::Block& block) {
  return FindValue(block, {"_cell_length_a", "_cell.length_a"}).raw && FindColumn(block, {"_atom_site_label", "_atom_site.label"});
}

// The first block, or, when it holds no structure (a journal's data_global),
// the one block that does, with a note; several such blocks are named.
cif::Block* FirstStructureBlock(cif::Document& doc, CifInput& in, const std::string& source) {
  cif::Block& first = doc.blocks.front();
  if (HasStructure(first) || doc.blocks.size() == 1) return &first;
  std::vector<cif::Block*> with;
  for (cif::Block& b : doc.blocks)
    if (HasStructure(b)) with.push_back(&b);
  if (with.empty()) return &first;
  if (with.size() == 1) {
    in.notes.push_back("the first block, data_" + first.name + ", holds no structure: data_" + with[0]->name +
                       ", the only block with one, was read");
    in.first_without_structure = true;
    return with[0];
  }
  std::vector<std::string> names;
  for (const cif::Block* b : with) names.push_back(b->name);
  Fail(QuotedPath(source) + ": the first block, data_" + first.name + ", holds no structure (no cell and atoms); " +
       std::to_string(with.size()) + " blocks do: " + BlockList(names) + "; name one with " + ParameterMention("block"));
}

}  // namespace

std::string Where(const std::string& source, int line) {
  return QuotedPath(source) + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": ";
}

bool operator==(const CellOperation& a, const CellOperation& b) {
  return a.rotation == b.rotation && a.translation == b.translation && a.time_reversal == b.time_reversal;
}

bool operator<(const CellOperation& a, const CellOperation& b) {
  return std::tie(a.rotation, a.translation, a.time_reversal) < std::tie(b.rotation, b.translation, b.time_reversal);
}

CellOperation operator*(const CellOperation& a, const CellOperation& b) {
  CellOperation c;
  c.rotation = a.rotation * b.rotation;
  for (int r = 0; r < 3; ++r) {
    int t = a.translation[r];
    for (int k = 0; k < 3; ++k) t += a.rotation[r][k] * b.translation[k];
    c.translation[r] = Mod(t, kDen);
  }
  c.time_reversal = a.time_reversal * b.time_reversal;
  return c;
}

std::string OperationText(const CellOperation& op) {
  gemmi::Op g;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) g.rot[r][c] = op.rotation[r][c] * kDen;
    g.tran[r] = op.translation[r];
  }
  std::string text = g.triplet();
  if (op.time_reversal == -1) text += ",-1";
  return text;
}

CifInput ReadCifInput(std::string_view text, const std::string& source, const std::string& block_name) {
  if (text.size() > kMaxStructureBytes)
    Fail(QuotedPath(source) + " is " + std::to_string(text.size() >> 20) + " MiB; a structure file is read up to " +
         std::to_string(kMaxStructureBytes >> 20) + " MiB");
  // A byte-order mark, which some editors on Windows write, is no part of the text.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ScanCif(text, source);
  cif::Document doc;
  try {
    doc = cif::read_memory(text.data(), text.size(), source.c_str());
  } catch (const std::bad_alloc&) {
    throw;  // out of memory, not a fault of the file
  } catch (const std::exception& e) {
    ParseFailure(e, source);
  }
  CifInput in;
  for (const cif::Block& b : doc.blocks) in.blocks.push_back(b.name);
  if (doc.blocks.empty()) Fail(QuotedPath(source) + ": no data block (a CIF holds its structure after data_NAME)");
  cif::Block* block = block_name.empty() ? FirstStructureBlock(doc, in, source) : FindBlock(doc, block_name);
  if (!block) {
    std::string names;
    for (const std::string& n : in.blocks) names += (names.empty() ? "" : ", ") + n;
    Fail(QuotedPath(source) + ": no data block " + Q(block_name) + "; its blocks are " + Abbreviated(names));
  }
  in.block = block->name;
  for (const cif::Item& item : block->items)
    if (item.line_number > 0) {
      in.block_line = item.line_number;
      break;
    }
  if (!block_name.empty() && !HasStructure(*block)) {
    std::vector<std::string> with;
    for (cif::Block& b : doc.blocks)
      if (HasStructure(b)) with.push_back(b.name);
    if (!with.empty())
      Fail(Where(source, in.block_line) + "data_" + in.block + " holds no structure (no cell and atoms); the blocks with one: " + BlockList(with));
  }
  in.cell = ReadCell(*block, in, source);
  const SymmetryStatements statements = ReadSymmetry(*block, in, source);
  ReadAtoms(*block, in, source);
  DecideSymmetry(in, statements, source);
  NoteGreyMoments(in);
  return in;
}

}  // namespace ombrivax
