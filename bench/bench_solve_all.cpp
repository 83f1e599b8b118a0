// Every preset in every one of the 40 settings solved in-process, as the
// Python module's tensor() solves them (the group read from its name, the
// tables' notation), best of 3: the figure bench_python.py sets the module's
// own time against.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "pointgroup.hpp"
#include "tensorreport.hpp"
#include "tensortype.hpp"

using namespace ombrivax;

int main() {
  double best = 1e300;
  std::size_t forms = 0;
  for (int repeat = 0; repeat < 3; ++repeat) {
    const auto start = std::chrono::steady_clock::now();
    forms = 0;
    for (const auto& preset : TensorPresetList)
      for (const auto& setting : PointGroupList) {
        const TensorForm form = SolveTensorForm(GetTensorType(preset.name), ParseGroupArgument({setting.symbol}));
        forms += form.type.rank >= 0;
      }
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%zu %.3f\n", forms, best);
}
