// crystal on the structure fixtures and on a generated cell of 2,000 atoms:
// the whole command as a process (wall time, peak memory), and how much of
// the large cell's time spglib's symmetry search takes by itself; then the
// inputs at and past the stated bounds (operations, magnetic products, data
// blocks, values, atoms), each read or refused in a bounded time.
#include <spglib.h>

#include <algorithm>
#include <array>
#include <cmath>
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
// report's share of the instructions, and 4,394 atoms, near the most a
// structure file may hold.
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
  std::vector<std::array<double, 3>> p4k;
  std::vector<int> t4k;
  CsCl(13, p4k, t4k);
  const std::filesystem::path large = WriteP1("cscl4394.cif", 4.123 * 13, p4k, t4k);
  double best = 1e30;
  for (int run = 0; run < 3; ++run) best = std::min(best, RunProcess({OMBRIVAX_CLI, "crystal", large.string()}).wall_ms);
  const double spglib = SpglibMs(4.123 * 13, p4k, t4k, 3);
  std::printf("  4,394 atoms (CsCl 13x13x13): crystal %.0f ms, spglib %.0f ms, ratio %.3f (goal: at most 1.05)\n", best,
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
  HostileInputs();
  AgainstSpglib();
  std::filesystem::remove_all(Folder());
  return 0;
}
