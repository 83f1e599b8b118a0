// Tensor forms: a type read from text (a preset, a Jahn symbol, starred
// pairs included, or rank=, polar, axial, sym=) over one of the point
// groups, solved or refused.
#include <string>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "groups/pointgroup.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const PointGroupSymbol& symbol = PointGroupList[data[0] % std::size(PointGroupList)];
  try {
    const TensorType type = GetTensorType(fuzz::Bytes(data + 1, size - 1));
    DescribeTensorType(type);
    const TensorForm form = SolveTensorForm(type, GeneratePointGroup(symbol));
    OMBRIVAX_FUZZ_CHECK(form.free.size() <= form.components.size());
  } catch (const Error&) {
  }
  return 0;
}
