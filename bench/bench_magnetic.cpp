// Every tensor preset in every magnetic point group of the settings (158
// groups): the time to solve each form in-process, the slowest group of each
// preset, and the command line's whole run for the slowest case.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.hpp"
#include "magnetic/magneticgroup.hpp"
#include "magnetic/magnetictensor.hpp"

using namespace ombrivax;
using namespace ombrivax::bench;

int main() {
  const auto& groups = MagneticGroupSettings();
  Clock::time_point start = Clock::now();
  MagneticGroupTypes();  // built once, as the command line builds it for the heading
  std::printf("magnetic point groups: %zu oriented groups of the settings, %zu types (tables built in %.1f ms)\n\n",
              groups.size(), MagneticGroupTypes().size(), Ms(start, Clock::now()));
  std::printf("%-28s %-10s %9s %9s  %s\n", "preset", "Jahn", "mean ms", "max ms", "slowest group");
  double worst = 0;
  std::string worst_preset, worst_group;
  for (const TensorPreset& preset : TensorPresetList) {
    const TensorType type = GetTensorType(preset.name);
    double total = 0, max = 0;
    std::string slowest;
    for (const MagneticPointGroup& g : groups) {
      start = Clock::now();
      const TensorForm form = SolveTensorForm(type, g);
      const double ms = Ms(start, Clock::now());
      if (form.components.empty()) std::fprintf(stderr, "%s in %s: no components\n", preset.name, g.symbol.c_str());
      total += ms;
      if (ms > max) max = ms, slowest = g.symbol;
    }
    std::printf("%-28s %-10s %9.2f %9.2f  %s\n", preset.name, preset.jahn, total / static_cast<double>(groups.size()),
                max, slowest.c_str());
    if (max > worst) worst = max, worst_preset = preset.name, worst_group = slowest;
  }
  std::printf("\nslowest form: %.1f ms (%s in %s); the target is under 1000 ms for each\n", worst, worst_preset.c_str(),
              worst_group.c_str());
  double best = 1e9, rss = 0;
  for (int i = 0; i < 3; ++i) {
    const Child child = RunProcess({OMBRIVAX_CLI, "tensor", worst_preset, worst_group});
    best = std::min(best, child.wall_ms);
    rss = std::max(rss, child.rss_mb);
  }
  std::printf("ombrivax-cli tensor %s \"%s\": %.1f ms as a whole process (best of 3), peak memory %.1f MB\n",
              worst_preset.c_str(), worst_group.c_str(), best, rss);
  // A magnetic group's stereogram names its type in the caption: only the
  // types of its class are built, once.
  const std::vector<std::vector<std::string>> stereograms = {{OMBRIVAX_CLI, "stereogram", "m-3m"},
                                                             {OMBRIVAX_CLI, "stereogram", "m'-3'm"},
                                                             {OMBRIVAX_CLI, "stereogram", "4/mmm"},
                                                             {OMBRIVAX_CLI, "stereogram", "4'/mm'm"}};
  const std::vector<double> ms = AlternatingMedians(stereograms, 21);
  std::printf("\nstereogram processes, median wall ms of 21 alternating runs and instructions (callgrind):\n");
  for (std::size_t pair = 0; pair < stereograms.size(); pair += 2) {
    const double ordinary = Instructions(stereograms[pair]), magnetic = Instructions(stereograms[pair + 1]);
    std::printf("  %-8s %6.1f ms %12.0f   %-8s %6.1f ms %12.0f   ratio %.2f ms, %.2f instructions (goal: at most 2)\n",
                stereograms[pair][2].c_str(), ms[pair], ordinary, stereograms[pair + 1][2].c_str(), ms[pair + 1],
                magnetic, ms[pair + 1] / ms[pair], ordinary > 0 ? magnetic / ordinary : 0.0);
  }
  return worst < 1000 ? 0 : 1;
}
