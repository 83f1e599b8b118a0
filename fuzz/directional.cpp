// directional as the command reads it: a tensor type, --group, --cell and
// --direction lines ("KEY VALUE"), then "--" and the measurement. Every
// figure is finite, min <= max, and each value along a direction lies
// between them; or an error.
#include <algorithm>
#include <cmath>
#include <vector>

#include "commands/command.hpp"
#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/args.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/longitudinal.hpp"
#include "tensors/measurement.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const char* const types[] = {"permittivity", "piezoelectric", "elastic", "compliance", "pyroelectric",
                                      "optical-activity"};
  const fuzz::LinesInput in = fuzz::ReadLines(fuzz::Bytes(data + 1, size - 1));
  try {
    const TensorType type = GetTensorType(types[data[0] % std::size(types)]);
    const commands::FrameOptions frame = commands::ReadFrameOptions(in.args);
    std::vector<Vector3> directions;
    for (const std::string& d : in.args.all("direction"))
      directions.push_back(commands::DirectionValue(d, frame.lattice, "direction", false));
    if (directions.size() > 20) return 0;
    const TensorForm form = frame.group ? commands::SolveForGroup(type, *frame.group)
                                        : SolveTensorForm(type, std::vector<CartesianOperation>{});
    const DirectionalReport r = AnalyzeDirectional(type, ReadMeasurement(form, in.body, "the input"), directions);
    OMBRIVAX_FUZZ_CHECK(std::isfinite(r.min.value) && std::isfinite(r.max.value));
    OMBRIVAX_FUZZ_CHECK(r.min.value <= r.max.value);
    const double slack = 1e-6 * std::max(std::abs(r.min.value), std::abs(r.max.value));
    for (const DirectionalValue& v : r.values) {
      OMBRIVAX_FUZZ_CHECK(std::isfinite(v.value));
      OMBRIVAX_FUZZ_CHECK(v.value >= r.min.value - slack && v.value <= r.max.value + slack);
    }
    if (r.anisotropy) OMBRIVAX_FUZZ_CHECK(std::isfinite(*r.anisotropy));
  } catch (const commands::UsageError&) {
  } catch (const Error&) {
  }
  return 0;
}
