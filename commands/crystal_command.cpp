// crystal: a structure file's symmetry, tensors in its frame and zone-centre modes.
#include <cstdio>
#include <string>
#include <vector>

#include "commands/crystal_command.hpp"
#include "commands/crystal_batch.hpp"

#include "commands/command.hpp"
#include "core/error.hpp"

#if OMBRIVAX_HAVE_STRUCTURES
#include <cmath>

#include "representations/charactertable.hpp"
#include "structures/crystal.hpp"
#include "json/crystal_json.hpp"
#include "groups/groupname.hpp"
#include "magnetic/magneticgroup.hpp"
#include "json/tensor_json.hpp"
#include "commands/tensor_text.hpp"
#include "commands/terminal.hpp"
#endif

namespace ombrivax::commands {

#if OMBRIVAX_HAVE_STRUCTURES

namespace {

std::string Number(double x, const char* format = "%.6g") {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, std::abs(x) < 5e-13 ? 0.0 : x);
  return buffer;
}

std::string CellText(const CrystalCell& c) {
  return "a = " + Number(c.a) + " Å, b = " + Number(c.b) + " Å, c = " + Number(c.c) + " Å, alpha = " + Number(c.alpha) +
         "°, beta = " + Number(c.beta) + "°, gamma = " + Number(c.gamma) + "°, volume " + Number(c.volume) + " Å³";
}

std::string Modes(const std::vector<IrrepCount>& counts) {
  std::string text;
  for (const IrrepCount& c : counts)
    text += (text.empty() ? "" : " + ") + (c.multiplicity > 1 ? std::to_string(c.multiplicity) + " " : "") + c.label;
  return text.empty() ? "none" : text;
}

std::string List(const std::vector<std::string>& labels) {
  std::string text;
  for (const std::string& l : labels) text += (text.empty() ? "" : ", ") + l;
  return text.empty() ? "none" : text;
}

// A component of a propagation vector: a fraction of denominator up to 48
// ("1/2", "-1/3", "0"), else its decimal.
std::string Fraction(double x) {
  for (int d = 1; d <= 48; ++d) {
    const double n = x * d;
    if (std::abs(n - std::round(n)) > 1e-6) continue;
    const long whole = std::lround(n);
    return d == 1 ? std::to_string(whole) : std::to_string(whole) + "/" + std::to_string(d);
  }
  return Number(x);
}

std::string Propagation(const MagneticReport& m, const std::string& lattice) {
  if (!m.propagation_known) return "  propagation vectors: too many translations in the file's cell to list them";
  if (m.propagation.empty()) return "  propagation vector k = 0: the magnetic cell is the crystal's primitive cell";
  std::string out = m.propagation.size() > 1 ? "  propagation vectors k = " : "  propagation vector k = ";
  for (std::size_t n = 0; n < m.propagation.size(); ++n) {
    const Vector3& k = m.propagation[n];
    out.append(n == 0 ? "(" : ", (").append(Fraction(k[0])).append(", ").append(Fraction(k[1]));
    out.append(", ").append(Fraction(k[2])).append(")");
  }
  out.append(" (in a_s*, b_s*, c_s* of the conventional cell of ").append(lattice);
  return out.append("), as the magnetic lattice implies");
}

int Count(const std::vector<IrrepCount>& counts) {
  int n = 0;
  for (const IrrepCount& c : counts) n += c.multiplicity * c.dimension;
  return n;
}

void WriteMatrix(const RealMatrix3& m, const std::vector<std::string>& rows, const char* format) {
  std::vector<std::vector<std::string>> cells;
  std::size_t width = 0;
  for (const Vector3& row : m) {
    cells.emplace_back();
    for (double x : row) {
      cells.back().push_back(Number(x, format));
      width = std::max(width, cells.back().back().size());
    }
  }
  for (std::size_t i = 0; i < 3; ++i) {
    std::string line = "  " + rows[i];
    for (const std::string& cell : cells[i]) line += std::string(width + 2 - cell.size(), ' ') + cell;
    WriteText(line);
  }
}

void WriteSymmetry(const CrystalReport& r) {
  const FoundSpaceGroup& f = r.found;
  WriteText("space group " + std::to_string(f.number) + " " + f.symbol + " (full symbol " + f.full + ", Hall symbol " +
            f.hall + (f.choice.empty() ? "" : ", choice " + f.choice) + "), found by spglib at the tolerance " +
            Number(r.tolerance) + " Å");
  const StatedSpaceGroup& s = r.stated;
  std::vector<std::string> said;
  if (!s.symbol.empty()) said.push_back(s.symbol);
  if (s.number) said.push_back("number " + std::to_string(s.number));
  if (!s.hall.empty()) said.push_back("Hall symbol " + s.hall);
  if (s.operations)
    said.push_back(std::to_string(s.operations) + (r.magnetic && r.magnetic->operations ? " magnetic" : "") +
                   " operations listed");
  // The file's own setting, beside the standard one printed above.
  if (s.hall.empty() && !s.setting_hall.empty()) said.push_back("its setting's Hall symbol " + s.setting_hall);
  const std::string stated =
      "  as the file states it: " + (said.empty() ? std::string("no symmetry (no space group, no operations: the atoms as listed, P1)") : List(said));
  WriteText(stated + (r.differs ? " (differs: the group found is used)" : ""));
  for (const HigherSymmetry& h : r.higher)
    WriteText("  at a larger tolerance: " + std::to_string(h.number) + " " + h.symbol + " from " + Number(h.tolerance) +
              " Å (--tolerance " + Number(h.tolerance) + " takes it)");
  std::string setting = r.setting.empty() ? "" : ", " + r.setting;
  WriteText("point group " + r.point_group_symbol + " (" + r.schoenflies + ")" +
            (r.point_group.symbol != r.point_group_symbol ? ", in the setting " + r.point_group.symbol : "") + setting +
            ", order " + std::to_string(r.point_group.operations.size()));
  if (r.magnetic) {
    const MagneticReport& m = *r.magnetic;
    WriteText("magnetic space group BNS " + m.bns_number + (m.symbol.empty() ? "" : " " + m.symbol) + " (type " +
              std::string(m.type == 1 ? "I" : m.type == 2 ? "II" : m.type == 3 ? "III" : "IV") + ", OG " + m.og_number + "), found by spglib from the atoms and their moments" +
              (m.symbol_source == "file" ? "; the symbol as the file gives it" : ""));
    WriteText(Propagation(m, r.found.symbol));
    if (!m.stated_bns_number.empty() || !m.stated_bns_symbol.empty())
      WriteText("  as the file states it: BNS " + m.stated_bns_number + " " + m.stated_bns_symbol +
                (m.stated_bns_number.empty() || m.stated_bns_number == m.bns_number ? "" : " (differs: the group found is used)"));
    const MagneticPointGroup& g = m.point_group;
    std::string name = g.symbol.empty() ? "of type " + m.type_symbol + " (its axes are not a standard setting's)" : g.symbol;
    if (!g.symbol.empty() && m.type_symbol != g.symbol) name += " (of type " + m.type_symbol + ")";
    WriteText("magnetic point group " + name + ", " + MagneticKindName(g.kind) + ", order " + std::to_string(g.Order()) +
              ": it decides every tensor of the crystal");
  }
}

void WritePrimitive(const CrystalReport& r) {
  const CrystalPrimitive& p = r.primitive;
  const std::string atoms = std::to_string(p.atoms) + (p.atoms == 1 ? " atom" : " atoms");
  if (p.cells == 1) {
    WriteText("primitive cell of the crystal: the file's cell, " + atoms);
    return;
  }
  WriteText("primitive cell of the crystal: " + atoms + "; the file's cell holds " + std::to_string(p.cells) +
            " of them (spglib's choice), (a_p, b_p, c_p) = (a, b, c) P:");
  WriteMatrix(p.from_file, {"  ", "  ", "  "}, "%.6g");
  WriteText("  primitive cell: " + CellText(p.cell));
}

void WriteFrame(const CrystalReport& r) {
  WritePrimitive(r);
  if (!r.standard_setting) {
    WriteText("the file's cell is not the standard setting's; the standard cell (a_s, b_s, c_s) = (a, b, c) M:");
    WriteMatrix(r.to_standard, {"  ", "  ", "  "}, "%.6g");
    WriteText("  standard cell: " + CellText(r.standard_cell));
  }
  WriteText("frame: Cartesian x, y, z of the standard tables on the standard setting's conventional cell: z along c,");
  WriteText("  y along c × a (along b*), x = y × z (x along a unless a and c are oblique), as International Tables");
  WriteText("  Vol. D ch. 1.1 and IEEE Std 176 take them; r = F (x, y, z fractional in the file's cell), F in Å:");
  WriteMatrix(r.frame, {"x", "y", "z"}, "%.6f");
}

void WriteAtoms(const CrystalReport& r) {
  WriteText("atoms (" + std::to_string(r.cell_atoms) + " in the file's cell):");
  std::vector<std::vector<std::string>> rows = {{"LABEL", "TYPE", "X", "Y", "Z", "OCCUPANCY", "IN CELL", "WYCKOFF", "SITE SYMMETRY"}};
  for (const CrystalAtom& a : r.atoms)
    rows.push_back({a.label, a.type_symbol, Number(a.position[0]), Number(a.position[1]), Number(a.position[2]),
                    Number(a.occupancy), std::to_string(a.multiplicity), a.wyckoff, a.site_symmetry});
  std::vector<std::size_t> width(rows[0].size(), 0);
  for (const auto& row : rows)
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], row[c].size());
  for (const auto& row : rows) {
    std::string line = " ";
    for (std::size_t c = 0; c < row.size(); ++c) line += " " + row[c] + std::string(width[c] - row[c].size(), ' ');
    while (!line.empty() && line.back() == ' ') line.pop_back();
    WriteText(line);
  }
  for (const CrystalAtom& a : r.atoms)
    if (a.moment)
      WriteText("  moment of " + a.label + ": (" + Number((*a.moment)[0]) + ", " + Number((*a.moment)[1]) + ", " +
                Number((*a.moment)[2]) + ") μB along a, b, c");
}

void WriteModes(const CrystalReport& r) {
  const ZoneCentreModes& m = r.modes;
  std::string of = "the primitive cell";
  if (r.primitive.supercell) of += " of the crystal (the file's cell holds " + std::to_string(r.primitive.cells) + ")";
  if (r.magnetic) of += ", of the atoms without their moments";
  WriteText("zone-centre modes (k = 0) of " + of + ", " + std::to_string(m.atoms) + (m.atoms == 1 ? " atom, " : " atoms, ") +
            std::to_string(Count(m.total)) + " modes, labelled as characters " + r.point_group.symbol + " labels them:");
  WriteText("  total     " + Modes(m.total));
  WriteText("  acoustic  " + Modes(m.acoustic));
  WriteText("  optic     " + Modes(m.optic));
  WriteText("  infrared  " + List(m.infrared) + "   (optic, as x, y, z)");
  WriteText("  Raman     " + List(m.raman) + "   (optic, as the symmetric rank 2 tensor)");
  WriteText("  silent    " + List(m.silent));
  WriteText("  by Wyckoff position:");
  for (const WyckoffModes& w : m.wyckoff)
    WriteText("    " + w.wyckoff + " (" + w.site_symmetry + ") " + List(w.labels) + ": " + Modes(w.modes));
}

void WriteTensor(const CrystalReport& r, const TensorForm& form) {
  const TensorType& type = form.type;
  std::string free;
  for (std::size_t f : form.free) free += (free.empty() ? "" : ", ") + form.components[f].name;
  WriteText(TypeHeading(type));
  if (r.magnetic) {
    const MagneticPointGroup& g = r.magnetic->point_group;
    WriteText("for the crystal's magnetic point group " + (g.symbol.empty() ? "of type " + r.magnetic->type_symbol : g.symbol) +
              ", in the crystal's frame");
  } else {
    WriteText("for the crystal's point group " + r.point_group.symbol + ", in the crystal's frame" +
              (type.time_odd ? " (no magnetic order given: a time-odd tensor of a crystal without one vanishes in "
                               "its grey group " + r.point_group.symbol + "1')"
                             : ""));
  }
  WriteText("independent components: " + std::to_string(form.free.size()) + (free.empty() ? "" : " (" + free + ")"));
  WriteText("");
  WriteForm(form);
}

void WriteNotes(const CrystalReport& r) {
  if (r.notes.empty()) return;
  WriteText("");
  for (const std::string& note : r.notes) WriteText("note: " + note);
}

// The crystal's point group as tensor names a group: magnetic when the file
// has moments.
GroupArgument CrystalGroup(const CrystalReport& crystal) {
  GroupArgument group;
  group.name.group = crystal.point_group;
  group.group = crystal.magnetic ? crystal.magnetic->point_group : OrdinaryMagneticGroup(crystal.point_group);
  group.magnetic = crystal.magnetic.has_value();
  group.from_symbol = true;
  return group;
}

}  // namespace

std::vector<TensorForm> CrystalTensorOptions(const Args& args, const CrystalReport& crystal) {
  std::vector<TensorForm> forms;
  if (!args.has("tensor")) {
    if (args.has("notation")) throw UsageError(ParameterMention("notation") + " goes with " + ParameterMention("tensor") + " TYPE");
    return forms;
  }
  for (const std::string& type : args.all("tensor")) {
    forms.push_back(CrystalTensorForm(crystal, GetTensorType(type)));
    ApplyNotationOption(args, forms.back());
  }
  return forms;
}

void CheckCrystalTensorOptions(const Args& args) {
  if (args.has("tensor"))
    for (const std::string& type : args.all("tensor")) (void)GetTensorType(type);
  else if (args.has("notation"))
    throw UsageError(ParameterMention("notation") + " goes with " + ParameterMention("tensor") + " TYPE");
}

Json CrystalCommandJson(const CrystalReport& crystal, const std::vector<TensorForm>& forms) {
  Json json = ToJson(crystal);
  if (forms.empty()) return json;
  Json tensors = Json::array();
  for (const TensorForm& form : forms) tensors.push_back(ToJson(form, CrystalGroup(crystal)));
  json["tensor"] = tensors.front();
  json["tensors"] = std::move(tensors);
  return json;
}

double CrystalToleranceOption(const Args& args) {
  if (!args.has("tolerance")) return CrystalOptions().tolerance;
  const std::string text = args.get("tolerance", "");
  char* end = nullptr;
  const double tolerance = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(tolerance > 0 && tolerance < 1))
    throw UsageError(ParameterMention("tolerance") + " takes a length in Å above 0 and below 1, not '" + Abbreviated(text) + "'");
  return tolerance;
}

int RunCrystal(const Args& args) {
  if (IsScreening(args)) return RunCrystalScreening(args);
  CrystalOptions options;
  options.block = args.get("block", "");
  options.tolerance = CrystalToleranceOption(args);
  CheckCrystalTensorOptions(args);  // the options' mistakes before the file's
  options.modes = !args.has("tensor") || args.has("json");  // the text of a tensor shows no modes
  const CrystalReport report = ReadCrystal(args.positional[0], options);
  const std::vector<TensorForm> forms = CrystalTensorOptions(args, report);
  if (args.has("json")) {
    WriteLine(JsonText(CrystalCommandJson(report, forms)));
    return 0;
  }
  std::string taken = "crystal from " + QuotedPath(report.source) + ", block data_" + report.block;
  const std::string blocks = std::to_string(report.blocks.size());
  if (report.blocks.size() > 1)
    taken += !options.block.empty()             ? " (of " + blocks + " blocks)"
             : report.first_without_structure ? " (of " + blocks + " blocks, the only one with a structure; --block NAME for another)"
                                              : " (the first of " + blocks + " blocks; --block NAME for another)";
  WriteLine(taken);  // the file name in the locale's bytes already
  if (!forms.empty()) {
    WriteSymmetry(report);
    WriteText("");
    WriteFrame(report);
    for (const TensorForm& form : forms) {
      WriteText("");
      WriteTensor(report, form);
    }
    WriteNotes(report);
    return 0;
  }
  WriteText("formula " + report.formula + ", Z = " + std::to_string(report.z));
  WriteText("cell " + CellText(report.cell));
  WriteSymmetry(report);
  WriteText("");
  WriteFrame(report);
  WriteText("");
  WriteAtoms(report);
  WriteText("");
  WriteModes(report);
  WriteNotes(report);
  return 0;
}

#else

int RunCrystal(const Args&) {
  Fail("this build has no structure files: it was configured without gemmi and spglib (OMBRIVAX_STRUCTURES=OFF, the "
       "default for Windows)");
}

#endif

namespace {

const Parameter kCrystalParameters[] = {
    {"block", ParameterKind::kValue, "NAME",
     "the data block to read, in any case, with or without data_ (default: the first, or the one\nblock with a structure when the first has none)"},
    {"tolerance", ParameterKind::kValue, "T",
     "spglib's tolerance for positions, in Å (default 0.001)"},
    {"tensor", ParameterKind::kRepeat, "TYPE",
     "instead of atoms and modes, the form of a tensor (TYPE as for tensor) under the crystal's\npoint group, magnetic when the file has moments, in the crystal's frame; given again, each\ntype in turn"},
    {"notation", ParameterKind::kValue, "N",
     "with --tensor: tables (the default) or components",
     "tables|components"},
    {"json", ParameterKind::kFlag, nullptr,
     "one JSON object: file, block, formula, z, cell, space_group {number, symbol, full, hall},\nstated_space_group, point_group {symbol, schoenflies, setting_symbol, setting,\norder, tensor_group}, frame,\natoms [{label, wyckoff, site_symmetry, ...}], modes {total, acoustic, optic: label to\nmultiplicity; infrared, raman, silent: labels; wyckoff}, magnetic_space_group\n{bns_number, symbol, type}, magnetic_point_group {symbol, ...} (null without moments),\nhigher_symmetry [{tolerance, number, symbol}], notes; with --tensor also tensors, the\nobjects tensor --json prints for the crystal's point group, and tensor, the first"},
    {"processes", ParameterKind::kValue, "N",
     "with many files: how many are read at once, each in a worker process of its own (default:\nthe processors this process may run on)",
     nullptr, "-j"},
    {"list", ParameterKind::kValue, "FILE",
     "read the files named in FILE too, a path a line (- for standard input)"},
    {"output", ParameterKind::kValue, "FILE",
     "with many files: the records go to FILE rather than standard output, each written whole as\nit comes (an existing FILE is replaced, unless --resume)",
     nullptr, "-o"},
    {"resume", ParameterKind::kFlag, nullptr,
     "with -o FILE: keep the records FILE has (cut after its last whole line, as an interruption\nmay leave it) and read only the files it has no record of"},
    {"timeout", ParameterKind::kValue, "S",
     "with many files: the seconds one file may take (default 60); past them its worker is\nended and the file's record is the failure \"time limit\""},
    {"memory", ParameterKind::kValue, "MIB",
     "with many files: the memory in MiB one file may take in its worker (default 4096); past it\nthe file's record is the failure \"memory limit\""},
    {"summary", ParameterKind::kFlag, nullptr,
     "with -o FILE: at the end, the summary of FILE's records, as summary FILE writes it (with\n--json, its JSON)"},
};

}  // namespace

extern const Command kCrystalCommand = {
    "crystal",
    "crystal FILE... [--block NAME] [--tolerance T] [--tensor TYPE]... [--notation N] [--json] [-j N] [-o FILE]",
    "Reads a crystal from a structure file (CIF 1.1 or 2.0, magnetic CIF) and prints its formula, cell, space\n"
    "group (as found from the atoms by spglib, and as the file states it), point group and its setting, the\n"
    "magnetic space and point group of a magnetic CIF, the orthonormal frame of the standard tables as the\n"
    "matrix from the file's cell, every atom's Wyckoff position and site symmetry, and the zone-centre modes\n"
    "of the primitive cell by irreducible representation (labels of characters): total, acoustic, optic, the\n"
    "infrared-active, Raman-active and silent optic modes, and each Wyckoff position's part.\n"
    "Given several files, a folder (its *.cif and *.mcif files, in subfolders too) or --list, it reads them\n"
    "in worker processes, -j at once, and writes JSON Lines in the order of the files: one record a file,\n"
    "the object of crystal FILE --json (with the other options applied to each file), or for a file that\n"
    "gives none {file, failure, error}: failure \"error\" with the message crystal FILE gives, \"time limit\",\n"
    "\"memory limit\" or \"crash\" (a worker ended by a signal); no failure ends the run. On a terminal a\n"
    "progress bar is drawn on standard error.\n",
    kCrystalParameters, 0, kAnyNumber, RunCrystal};

}  // namespace ombrivax::commands
