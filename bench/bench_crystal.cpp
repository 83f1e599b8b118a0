// crystal on the structure fixtures and on a generated cell of 2,000 atoms:
// the whole command as a process (wall time, peak memory), and how much of
// the large cell's time spglib's symmetry search takes by itself; then the
// inputs at and past the stated bounds (operations, magnetic products, data
// blocks, values, atoms), each read or refused in a bounded time.
#include <spglib.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"

using namespace ombrivax::bench;

namespace {

// CsCl repeated 10 x 10 x 10 times and listed atom by atom in P1: 2,000
// atoms, whose 48,000 operations (48 rotations, 1,000 translations) spglib
// must find and the modes count over.
std::filesystem::path WriteLargeCell(std::vector<std::array<double, 3>>& positions, std::vector<int>& types) {
  const int n = 10;
  const double a = 4.123 * n;
  const std::filesystem::path path = Folder() / "large.cif";
  std::ofstream out(path);
  out << "data_large\n_cell_length_a " << a << "\n_cell_length_b " << a << "\n_cell_length_c " << a
      << "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
      << "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  int label = 0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        for (int s = 0; s < 2; ++s) {
          const std::array<double, 3> p = {(i + 0.5 * s) / n, (j + 0.5 * s) / n, (k + 0.5 * s) / n};
          out << (s ? "Cl" : "Cs") << ++label << ' ' << (s ? "Cl" : "Cs") << ' ' << p[0] << ' ' << p[1] << ' ' << p[2] << '\n';
          positions.push_back(p);
          types.push_back(s);
        }
  return path;
}

std::string CubicCell(double a) {
  std::ostringstream out;
  out << "data_x\n_cell_length_a " << a << "\n_cell_length_b " << a << "\n_cell_length_c " << a
      << "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n";
  return out.str();
}

// The 48 operations of m-3m, each with every translation by n-ths of the cell.
std::string CubicOperations(int n) {
  static const char* rotations[] = {"x,y,z", "y,z,x", "z,x,y", "y,x,z", "x,z,y", "z,y,x"};
  std::string text = "loop_\n_symmetry_equiv_pos_as_xyz\n";
  for (const char* r : rotations)
    for (int signs = 0; signs < 8; ++signs)
      for (int t = 0; t < n * n * n; ++t) {
        const int shift[3] = {t % n, t / n % n, t / (n * n)};
        int axis = 0;
        for (const char* c = r; *c; ++c) {
          if (*c == ',') {
            text.append("+").append(std::to_string(shift[axis++])).append("/").append(std::to_string(n));
            text += ',';
            continue;
          }
          if (signs >> axis & 1) text += '-';
          text += *c;
        }
        text.append("+").append(std::to_string(shift[2])).append("/").append(std::to_string(n)).append("\n");
      }
  return text;
}

const std::string kAtoms = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
const std::string kAtom = kAtoms + "Fe1 0 0 0\n";

// Atoms on a grid 2.5 Å apart, each moved at random by up to 0.75 Å: no
// symmetry, spglib's slowest kind of cell.
std::string JitteredAtoms(int n) {
  int m = 1;
  while (m * m * m < n) ++m;
  std::string text = CubicCell(2.5 * m) + "_symmetry_space_group_name_H-M 'P 1'\n" + kAtoms;
  unsigned seed = 1;
  const auto jitter = [&]() {
    seed = seed * 1103515245u + 12345u;
    return ((seed >> 16) % 1000) / 1000.0 * 0.6 - 0.3;
  };
  for (int k = 0; k < n; ++k) {
    char row[96];
    const int i = k % m, j = k / m % m, l = k / (m * m);
    std::snprintf(row, sizeof row, "C%d %.6f %.6f %.6f\n", k, (i + 0.5 + jitter()) / m, (j + 0.5 + jitter()) / m,
                  (l + 0.5 + jitter()) / m);
    text += row;
  }
  return text;
}

// The file written and run once: wall time, peak memory, read or refused.
// The text is freed first (a child's peak memory counts its parent's).
void Hostile(const std::string& name, const std::function<std::string()>& make) {
  const std::filesystem::path path = Folder() / "hostile.cif";
  std::ofstream(path, std::ios::binary) << make();
  const Child c = RunProcess({OMBRIVAX_CLI, "crystal", path.string(), "--json"});
  std::printf("%-44s %10.1f %10.1f  %s\n", name.c_str(), c.wall_ms, c.rss_mb, c.ok ? "read" : "refused");
}

void HostileInputs() {
  std::printf("\n%-44s %10s %10s\n", "bounds: crystal on", "wall ms", "peak MB");
  // First: a child's peak memory counts what this process has held.
  for (int n : {1000, 2000, 5000})
    Hostile("P1, " + std::to_string(n) + " atoms without symmetry", [n] { return JitteredAtoms(n); });
  Hostile("3,072 operations (m-3m, 4x4x4 translations)", [] { return CubicCell(16) + CubicOperations(4) + kAtom; });
  Hostile("10,368 operations (m-3m, 6x6x6 translations)", [] { return CubicCell(24) + CubicOperations(6) + kAtom; });
  Hostile("10,368 operations, an atom in general position",
          [] { return CubicCell(24) + CubicOperations(6) + kAtoms + "Fe1 0.01 0.02 0.03\n"; });
  Hostile("24,576 operations (m-3m, 8x8x8 translations)", [] { return CubicCell(32) + CubicOperations(8) + kAtom; });
  Hostile("663,552 operations (every 24th, 16 MB)", [] { return CubicCell(4) + CubicOperations(24) + kAtom; });
  Hostile("10,000 magnetic operations x 10,000 centrings", [] {
    std::string text = CubicCell(4) + "loop_\n_space_group_symop_magn_operation.xyz\n";
    for (int i = 0; i < 10000; ++i) text.append("x,y,z+").append(std::to_string(i % 24)).append("/24,+1\n");
    text += "loop_\n_space_group_symop_magn_centering.xyz\n";
    for (int i = 0; i < 10000; ++i)
      text.append("x+").append(std::to_string(i % 24)).append("/24,y+").append(std::to_string(i / 24 % 24)).append("/24,z,+1\n");
    return text + kAtom;
  });
  Hostile("400,000 data blocks", [] {
    std::string text;
    for (int i = 0; i < 400000; ++i) text.append("data_b").append(std::to_string(i)).append("\n");
    return text;
  });
  Hostile("16 million values in one loop (32 MB)", [] {
    std::string text = "data_v\nloop_\n_x\n";
    for (int i = 0; i < 16000000; ++i) text += "1\n";
    return text;
  });
}

}  // namespace

int main() {
  const std::string dir = OMBRIVAX_STRUCTURES_DIR;
  std::printf("%-28s %10s %10s\n", "crystal FILE", "wall ms", "peak MB");
  for (const char* name : {"rutile.cif", "quartz.cif", "Cr2O3.mcif", "LaMnO3.cif", "2104737.cif", "9013104.cif", "Al.cif"}) {
    double best = 1e30, rss = 0;
    for (int run = 0; run < 5; ++run) {
      const Child c = RunProcess({OMBRIVAX_CLI, "crystal", dir + "/" + name});
      if (!c.ok) return 1;
      if (c.wall_ms < best) best = c.wall_ms;
      rss = c.rss_mb;
    }
    std::printf("%-28s %10.1f %10.1f\n", name, best, rss);
  }
  std::vector<std::array<double, 3>> positions;
  std::vector<int> types;
  const std::filesystem::path large = WriteLargeCell(positions, types);
  double best = 1e30, rss = 0;
  for (int run = 0; run < 3; ++run) {
    const Child c = RunProcess({OMBRIVAX_CLI, "crystal", large.string()});
    if (!c.ok) return 1;
    if (c.wall_ms < best) best = c.wall_ms;
    rss = c.rss_mb;
  }
  std::printf("%-28s %10.1f %10.1f\n", "2,000 atoms (CsCl 10x10x10)", best, rss);
  double lattice[3][3] = {{41.23, 0, 0}, {0, 41.23, 0}, {0, 0, 41.23}};
  double spglib = 1e30;
  for (int run = 0; run < 3; ++run) {
    const Clock::time_point start = Clock::now();
    SpglibDataset* d = spg_get_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()), types.data(),
                                       static_cast<int>(types.size()), 1e-3);
    const double ms = Ms(start, Clock::now());
    if (!d || d->spacegroup_number != 221) return 1;
    spg_free_dataset(d);
    if (ms < spglib) spglib = ms;
  }
  std::printf("  of which spglib's spg_get_dataset: %.1f ms (%.0f %%)\n", spglib, 100 * spglib / best);
  HostileInputs();
  std::filesystem::remove_all(Folder());
  return 0;
}
