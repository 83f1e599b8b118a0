// crystal on the structure fixtures and on a generated cell of 2,000 atoms:
// the whole command as a process (wall time, peak memory), and how much of
// the large cell's time spglib's symmetry search takes by itself.
#include <spglib.h>

#include <algorithm>
#include <array>
#include <cmath>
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

// P1 cells listed atom by atom, written to the folder.
std::filesystem::path WriteP1(const std::string& name, double a, const std::vector<std::array<double, 3>>& positions,
                              const std::vector<int>& types) {
  const std::filesystem::path path = Folder() / name;
  std::ofstream out(path);
  out << "data_" << name << "\n_cell_length_a " << a << "\n_cell_length_b " << a << "\n_cell_length_c " << a
      << "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n_symmetry_space_group_name_H-M 'P 1'\n"
      << "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  for (std::size_t i = 0; i < positions.size(); ++i) {
    out << 'E' << types[i] << '_' << i + 1 << ' ' << (types[i] % 2 ? "Cl" : "Cs") << ' ' << positions[i][0] << ' '
        << positions[i][1] << ' ' << positions[i][2] << '\n';
  }
  return path;
}

// CsCl n x n x n times: 2 n^3 atoms.
void CsCl(int n, std::vector<std::array<double, 3>>& positions, std::vector<int>& types) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k)
        for (int s = 0; s < 2; ++s) {
          positions.push_back({(i + 0.5 * s) / n, (j + 0.5 * s) / n, (k + 0.5 * s) / n});
          types.push_back(s);
        }
}

// spglib's own search on the cell, best of `runs`, in ms.
double SpglibMs(double a, std::vector<std::array<double, 3>> positions, std::vector<int> types, int runs) {
  double lattice[3][3] = {{a, 0, 0}, {0, a, 0}, {0, 0, a}};
  double best = 1e30;
  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    SpglibDataset* d = spg_get_dataset(lattice, reinterpret_cast<double(*)[3]>(positions.data()), types.data(),
                                       static_cast<int>(types.size()), 1e-3);
    best = std::min(best, Ms(start, Clock::now()));
    if (d) spg_free_dataset(d);
  }
  return best;
}

// crystal beside spglib's search alone (the floor of any program that finds
// the symmetry with it): a 40-atom Pm-3m cell, 1,024 atoms with the JSON
// report's share of the instructions, and 18,522 atoms.
void AgainstSpglib() {
  std::printf("\ncrystal beside spglib's spg_get_dataset in this process (medians / best of runs):\n");
  // Pm-3m: 1a, 1b, 3c, 3d, 6e, 6f, 8g, 12h, each a kind of atom of its own.
  const double a40 = 7.1;
  std::vector<std::array<double, 3>> p40;
  std::vector<int> t40;
  const std::array<double, 3> sites[] = {{0, 0, 0},       {0.5, 0.5, 0.5},    {0, 0.5, 0.5}, {0.5, 0, 0},
                                         {0.2, 0, 0},     {0.3, 0.5, 0.5},    {0.15, 0.15, 0.15}, {0.25, 0.5, 0}};
  for (int s = 0; s < 8; ++s) {
    std::vector<std::array<double, 3>> orbit;
    int perm[3] = {0, 1, 2};
    do {
      for (int signs = 0; signs < 8; ++signs) {
        std::array<double, 3> q{};
        for (int i = 0; i < 3; ++i) {
          const double x = (signs >> i & 1 ? -1 : 1) * sites[s][perm[i]];
          q[i] = std::round((x - std::floor(x)) * 1e6) / 1e6;
          if (q[i] == 1) q[i] = 0;
        }
        if (std::find(orbit.begin(), orbit.end(), q) == orbit.end()) orbit.push_back(q);
      }
    } while (std::next_permutation(perm, perm + 3));
    for (const auto& q : orbit) {
      p40.push_back(q);
      t40.push_back(s);
    }
  }
  const std::filesystem::path small = WriteP1("pm3m40.cif", a40, p40, t40);
  const double small_ms = AlternatingMedians({{OMBRIVAX_CLI, "crystal", small.string()}}, 21)[0];
  const double small_spglib = SpglibMs(a40, p40, t40, 21);
  std::printf("  %zu atoms, Pm-3m: crystal %.2f ms as a process (%.0f instructions), spglib %.2f ms\n", p40.size(),
              small_ms, Instructions({OMBRIVAX_CLI, "crystal", small.string()}), small_spglib);
  std::vector<std::array<double, 3>> p1k;
  std::vector<int> t1k;
  CsCl(8, p1k, t1k);
  const std::filesystem::path mid = WriteP1("cscl1024.cif", 4.123 * 8, p1k, t1k);
  const std::vector<std::string> json = {OMBRIVAX_CLI, "crystal", mid.string(), "--json"};
  const double all = Instructions(json);
  const double report = Instructions(json, {"ombrivax::commands::CrystalCommandJson*", "ombrivax::JsonText*"});
  std::printf("  1,024 atoms (CsCl 8x8x8), --json: the JSON report %.1f %% of %.0f instructions (goal: at most 10 %%)\n",
              all > 0 ? 100 * report / all : 0.0, all);
  std::vector<std::array<double, 3>> p18k;
  std::vector<int> t18k;
  CsCl(21, p18k, t18k);
  const std::filesystem::path large = WriteP1("cscl18522.cif", 4.123 * 21, p18k, t18k);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) best = std::min(best, RunProcess({OMBRIVAX_CLI, "crystal", large.string()}).wall_ms);
  const double spglib = SpglibMs(4.123 * 21, p18k, t18k, 3);
  std::printf("  18,522 atoms (CsCl 21x21x21): crystal %.0f ms, spglib %.0f ms, ratio %.3f (goal: at most 1.05)\n", best,
              spglib, best / spglib);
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
  AgainstSpglib();
  std::filesystem::remove_all(Folder());
  return 0;
}
