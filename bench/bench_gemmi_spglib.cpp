// The floor of a screening with gemmi and spglib alone, for bench_screening:
// each file of the list read with gemmi's CIF parser, its cell's atoms made
// by gemmi's symmetry operations, and the space group found by spglib, with
// none of crystal's checks, frame, Wyckoff positions, modes or JSON. One
// line a file (its number, or 0 when it fails); N processes (fork) take every
// N-th file.
//
//     bench_gemmi_spglib LIST N
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gemmi/cif.hpp>
#include <gemmi/numb.hpp>
#include <gemmi/small.hpp>
#include <spglib.h>

namespace {

// What gemmi's make_small_structure_from_block reads (Debian's gemmi lacks
// the formatter its header needs): the cell, the operations or the symbol,
// and the atoms.
gemmi::SmallStructure ReadSmall(gemmi::cif::Block& block) {
  using gemmi::cif::as_number;
  gemmi::SmallStructure s;
  const auto number = [&](const char* tag) {
    const std::string* v = block.find_value(tag);
    return v ? as_number(*v) : NAN;
  };
  s.cell.set(number("_cell_length_a"), number("_cell_length_b"), number("_cell_length_c"), number("_cell_angle_alpha"),
             number("_cell_angle_beta"), number("_cell_angle_gamma"));
  std::vector<gemmi::Op> ops;
  for (const char* tag : {"_space_group_symop_operation_xyz", "_symmetry_equiv_pos_as_xyz"})
    if (ops.empty())
      for (const std::string& op : block.find_values(tag)) ops.push_back(gemmi::parse_triplet(gemmi::cif::as_string(op)));
  if (!ops.empty()) {
    s.cell.images.clear();
    for (const gemmi::Op& op : ops)
      if (op != gemmi::Op::identity()) s.cell.images.push_back(gemmi::Transform{gemmi::rot_as_mat33(op), gemmi::tran_as_vec3(op)});
  } else {
    for (const char* tag : {"_space_group_name_H-M_alt", "_symmetry_space_group_name_H-M"})
      if (const std::string* v = block.find_value(tag); v && s.spacegroup_hm.empty()) s.spacegroup_hm = gemmi::cif::as_string(*v);
    s.setup_cell_images();
  }
  gemmi::cif::Table atoms = block.find("_atom_site_", {"label", "fract_x", "fract_y", "fract_z", "?type_symbol"});
  for (auto row : atoms) {
    gemmi::SmallStructure::Site site;
    site.label = gemmi::cif::as_string(row[0]);
    site.fract = gemmi::Fractional(as_number(row[1]), as_number(row[2]), as_number(row[3]));
    site.type_symbol = row.has(4) ? gemmi::cif::as_string(row[4]) : site.label;
    gemmi::split_element_and_charge(site.type_symbol, &site);
    s.sites.push_back(site);
  }
  return s;
}

int SpaceGroup(const std::string& path) {
  try {
    gemmi::cif::Document doc = gemmi::cif::read_file(path);
    const gemmi::SmallStructure s = ReadSmall(doc.blocks.at(0));
    const std::vector<gemmi::SmallStructure::Site> sites = s.get_all_unit_cell_sites();
    if (sites.empty()) return 0;
    std::vector<double> positions;
    std::vector<int> types;
    for (const auto& site : sites) {
      positions.insert(positions.end(), {site.fract.x, site.fract.y, site.fract.z});
      types.push_back(site.element.ordinal());
    }
    double lattice[3][3];
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) lattice[i][j] = s.cell.orth.mat[i][j];
    SpglibDataset* d = spg_get_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()), types.data(),
                                       static_cast<int>(types.size()), 1e-3);
    const int number = d ? d->spacegroup_number : 0;
    if (d) spg_free_dataset(d);
    return number;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::vector<std::string> paths;
  std::ifstream list(argv[1]);
  for (std::string line; std::getline(list, line);) paths.push_back(line);
  const int processes = std::max(1, std::atoi(argv[2]));
  for (int p = 0; p < processes; ++p) {
    if (fork() != 0) continue;
    std::string out;
    for (std::size_t i = static_cast<std::size_t>(p); i < paths.size(); i += static_cast<std::size_t>(processes))
      out += std::to_string(SpaceGroup(paths[i])) + "\n";
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    _exit(0);
  }
  int status = 0, failed = 0;
  while (wait(&status) > 0) failed += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  return failed ? 1 : 0;
}
