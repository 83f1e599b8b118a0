// A rotation as the numeric commands take it (--rotation R, --axis with
// --angle, --euler, --axes with --group and --cell; --inverse), in lines
// "KEY VALUE": an orthogonal matrix of finite entries with det +-1, which
// turns a tensor and, transposed, turns it back; or an error.
#include <cmath>
#include <random>
#include <vector>

#include "commands/numeric_text.hpp"
#include "core/error.hpp"
#include "fuzz/args.hpp"
#include "fuzz/fuzz.hpp"
#include "numerical/rotate.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::LinesInput in = fuzz::ReadLines(fuzz::Bytes(data, size));
  RealMatrix3 r{};
  try {
    r = commands::ReadRotationOption(in.args, commands::ReadFrameOptions(in.args)).matrix;
  } catch (const commands::UsageError&) {
    return 0;
  } catch (const Error&) {
    return 0;
  }
  const Orthogonality o = CheckOrthogonality(r);
  OMBRIVAX_FUZZ_CHECK(o.deviation < 1e-9);
  OMBRIVAX_FUZZ_CHECK(std::abs(std::abs(o.determinant) - 1) < 1e-9);
  // A rank-3 tensor of entries up to 1e99 there and back.
  static const std::vector<double> t = [] {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-1e99, 1e99);
    std::vector<double> v(27);
    for (double& x : v) x = u(rng);
    return v;
  }();
  const std::vector<double> back = RotateTensor(RotateTensor(t, 3, true, r), 3, true, Transposed(r));
  for (std::size_t i = 0; i < t.size(); ++i) OMBRIVAX_FUZZ_CHECK(std::abs(back[i] - t[i]) <= 1e-9 * 1e99);
  return 0;
}
