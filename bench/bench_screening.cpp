// crystal over many files: files per second with 1, 2 and all processes on
// a generated set of a few thousand structure files of varied size (the
// fixtures as they are, P1 supercells of 2 to 250 atoms, and files cut short),
// beside gemmi and spglib alone on the same files (bench_gemmi_spglib) with
// as many processes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.hpp"

using namespace ombrivax::bench;
namespace fs = std::filesystem;

namespace {

constexpr int kFiles = 3000;

// CsCl n x n x n times, with the caesium atoms displaced so that the cell
// keeps only part of its symmetry: 2 n^3 atoms in P1 as the file says.
std::string Supercell(int n, int shape) {
  const double a = 4.123 * n;
  std::string text = "data_cscl\n_cell_length_a " + std::to_string(a) + "\n_cell_length_b " + std::to_string(a) +
                     "\n_cell_length_c " + std::to_string(a) +
                     "\n_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
                     "_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
                     "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
  int label = 0;
  char line[96];
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) {
        const double shift = shape % 3 == 0 ? 0 : 0.02 * ((i + k) % 2);
        std::snprintf(line, sizeof line, "Cs%d Cs %.5f %.5f %.5f\n", ++label, (i + shift) / n, double(j) / n, double(k) / n);
        text += line;
        std::snprintf(line, sizeof line, "Cl%d Cl %.5f %.5f %.5f\n", ++label, (i + 0.5) / n, (j + 0.5) / n, (k + 0.5) / n);
        text += line;
      }
  return text;
}

std::vector<std::string> MakeSet(const fs::path& folder) {
  const fs::path fixtures = OMBRIVAX_STRUCTURES_DIR;
  std::vector<std::string> texts;
  for (const char* name : {"rutile.cif", "quartz.cif", "LaMnO3.cif", "Al.cif", "2104737.cif", "CuAu_disordered.cif",
                           "P-31m_model.cif", "Cr2O3.mcif", "9013104.cif"})
    texts.push_back(ReadFile(fixtures / name));
  fs::create_directories(folder);
  std::vector<std::string> paths;
  for (int i = 0; i < kFiles; ++i) {
    std::string text;
    const int kind = i % 20;
    if (kind < 12) text = texts[static_cast<std::size_t>(i) % texts.size()];
    else if (kind < 19) text = Supercell(1 + i % 5, i);  // 2, 16, 54, 128 or 250 atoms
    else text = texts[static_cast<std::size_t>(i) % texts.size()].substr(0, 400);  // cut short
    const fs::path path = folder / (std::to_string(i) + (kind < 12 && i % texts.size() == 7 ? ".mcif" : ".cif"));
    std::ofstream(path, std::ios::binary) << text;
    paths.push_back(path.string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The best wall time of three runs, in seconds.
double BestSeconds(const std::vector<std::string>& argv) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    const Child c = RunProcess(argv);
    if (!c.ok) return 0;
    best = std::min(best, c.wall_ms / 1e3);
  }
  return best;
}

}  // namespace

int main() {
  const fs::path set = Folder() / "set";
  const std::vector<std::string> paths = MakeSet(set);
  std::uintmax_t bytes = 0;
  for (const std::string& p : paths) bytes += fs::file_size(p);
  const fs::path list = Folder() / "list.txt";
  {
    std::ofstream out(list);
    for (const std::string& p : paths) out << p << "\n";
  }
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("crystal over %d generated files (%.1f MB; 1 in 20 cut short), files per second:\n", kFiles,
              static_cast<double>(bytes) / 1e6);
  std::printf("  %-10s %14s %18s %10s\n", "processes", "crystal -j N", "gemmi + spglib", "ratio");
  for (unsigned p : {1u, 2u, cores}) {
    const std::string n = std::to_string(p);
    const double ours = BestSeconds({OMBRIVAX_CLI, "crystal", set.string(), "-j", n, "-o", (Folder() / "out.jsonl").string()});
    const double floor = BestSeconds({OMBRIVAX_GEMMI_SPGLIB, list.string(), n});
    if (ours == 0 || floor == 0) return 1;
    std::printf("  %-10u %14.0f %18.0f %10.2f\n", p, kFiles / ours, kFiles / floor, floor / ours);
    if (p == cores) break;
  }
  std::printf("  (gemmi + spglib: the parse, the cell's atoms and the space group only; crystal also checks the\n"
              "  file, finds the frame, Wyckoff positions and modes, and writes the JSON report)\n");
  fs::remove_all(Folder());
  return 0;
}
