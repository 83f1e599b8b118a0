// Measured tensors read from text (names and values, or a bare list of
// numbers): the first byte picks a preset and a point group, or (high bit
// set) the first line is a tensor type of rank 4 at most (a Jahn symbol,
// {V4} with no components included). A result has one finite value per
// index tuple, or the text is refused with an Error.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "tensors/measurement.hpp"
#include "groups/pointgroup.hpp"
#include "tensors/tensor.hpp"

using namespace ombrivax;

namespace {

// Forms are solved once each: the fuzzer spends its time on the reader.
const TensorForm& FormOf(const std::string& type, unsigned char group) {
  static std::map<std::pair<std::string, unsigned char>, TensorForm> forms;
  const auto key = std::make_pair(type, group);
  auto it = forms.find(key);
  if (it == forms.end() && forms.size() >= 1000) forms.clear();  // random types: memory stays bounded
  if (it == forms.end())
    it = forms.emplace(key, SolveTensorForm(GetTensorType(type), GeneratePointGroup(PointGroupList[group]))).first;
  return it->second;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned char group = data[0] % 8;  // the first eight classes: triclinic to orthorhombic
  std::string_view text = fuzz::Bytes(data + 1, size - 1);
  std::string type = TensorPresetList[data[0] % std::size(TensorPresetList)].name;
  if (data[0] & 0x80) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    type = std::string(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    try {
      if (GetTensorType(type).rank > 4) return 0;
    } catch (const Error&) {
      return 0;
    }
  }
  const TensorForm& form = FormOf(type, group);
  try {
    const std::vector<double> measured = ReadMeasurement(form, text, "the input");
    OMBRIVAX_FUZZ_CHECK(measured.size() == form.places.size());
    for (double x : measured) OMBRIVAX_FUZZ_CHECK(std::isfinite(x));
  } catch (const Error&) {
  }
  return 0;
}
