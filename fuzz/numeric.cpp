// New axes by directions ("z=1,1,1 x=1,-1,0", in Cartesian, cubic,
// tetragonal or hexagonal axes) and stiffness matrices read from text for the
// elastic analysis: a frame is orthogonal and its exact twin agrees with it;
// an analysis gives finite, ordered figures; anything else is an Error.
#include <cmath>
#include <string>

#include "numerical/elastic.hpp"
#include "core/error.hpp"
#include "numerical/frame.hpp"
#include "fuzz/fuzz.hpp"
#include "tensors/measurement.hpp"
#include "numerical/rotate.hpp"
#include "tensors/tensor.hpp"
#include "numerical/turnedform.hpp"

using namespace ombrivax;

namespace {

void Frame(unsigned char selector, std::string_view text) {
  static const LatticeFamily families[] = {LatticeFamily::kCartesian, LatticeFamily::kCubic, LatticeFamily::kTetragonal,
                                           LatticeFamily::kHexagonal};
  Lattice lattice;
  lattice.family = families[selector % 4];
  try {
    const std::vector<FrameAxis> axes = ParseAxes(text);
    const RealMatrix3 r = RotationFromAxes(axes, lattice);
    OMBRIVAX_FUZZ_CHECK(CheckOrthogonality(r).deviation < 1e-8);
    const ExactFrame exact = GetExactFrame(axes, lattice);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) OMBRIVAX_FUZZ_CHECK(std::abs(exact.rows[i][j].to_double() - r[i][j]) < 1e-9);
  } catch (const Error&) {
  }
}

void Elastic(std::string_view text) {
  static const TensorForm form = SolveTensorForm(GetTensorType("elastic"), std::vector<CartesianOperation>{});
  try {
    const ElasticReport r = AnalyzeElastic(StiffnessMatrix(ReadMeasurement(form, text, "the input")));
    for (double x : r.eigenvalues) OMBRIVAX_FUZZ_CHECK(std::isfinite(x));
    OMBRIVAX_FUZZ_CHECK(r.stable == (r.eigenvalues[0] > 0));
    if (r.directional) {
      OMBRIVAX_FUZZ_CHECK(r.young.min <= r.young.max);
      OMBRIVAX_FUZZ_CHECK(r.shear.min <= r.shear.max);
      OMBRIVAX_FUZZ_CHECK(std::isfinite(r.young.max) && std::isfinite(r.poisson.min));
    }
    // The Hashin-Shtrikman bounds lie within Reuss's and Voigt's, in order.
    if (r.hashin_shtrikman) {
      const HashinShtrikmanBounds& h = *r.hashin_shtrikman;
      const double k = 1e-6 * r.voigt.bulk, g = 1e-6 * r.voigt.shear;
      OMBRIVAX_FUZZ_CHECK(r.reuss.bulk - k <= h.bulk_lower && h.bulk_lower <= h.bulk_upper + k &&
                          h.bulk_upper <= r.voigt.bulk + k);
      OMBRIVAX_FUZZ_CHECK(r.reuss.shear - g <= h.shear_lower && h.shear_lower <= h.shear_upper + g &&
                          h.shear_upper <= r.voigt.shear + g);
    }
    OMBRIVAX_FUZZ_CHECK(r.stable != r.instability.has_value());
  } catch (const Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view text = fuzz::Bytes(data + 1, size - 1);
  if (data[0] % 2 == 0) Frame(data[0] / 2, text);
  else Elastic(text);
  return 0;
}
