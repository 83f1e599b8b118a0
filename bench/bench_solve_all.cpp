// Every preset in every one of the 40 settings solved in-process, as the
// Python module's tensor() solves them (the group read from its name, the
// tables' notation), best of 5 in processor time: the figure bench_python.py
// sets the module's own time against.
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "groups/pointgroup.hpp"
#include "magnetic/tensorreport.hpp"
#include "tensors/tensortype.hpp"

using namespace ombrivax;

int main() {
  double best = 1e300;
  std::size_t forms = 0;
  for (int repeat = 0; repeat < 5; ++repeat) {
    const std::clock_t start = std::clock();
    forms = 0;
    for (const auto& preset : TensorPresetList)
      for (const auto& setting : PointGroupList) {
        const TensorForm form = SolveTensorForm(GetTensorType(preset.name), ParseGroupArgument({setting.symbol}));
        forms += form.type.rank >= 0;
      }
    best = std::min(best, 1e3 * double(std::clock() - start) / CLOCKS_PER_SEC);
  }
  std::printf("%zu %.3f\n", forms, best);
}
