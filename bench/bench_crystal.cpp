// crystal on the structure fixtures and on a generated cell of 2,000 atoms:
// the whole command as a process (wall time, peak memory), and how much of
// the large cell's time spglib's symmetry search takes by itself.
#include <spglib.h>

#include <array>
#include <cstdio>
#include <fstream>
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
  std::filesystem::remove_all(Folder());
  return 0;
}
