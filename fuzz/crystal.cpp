// The whole path of crystal from text: CIF bytes, read with gemmi, expanded,
// handed to spglib, the modes counted. A report has as many modes as three
// times its primitive cell's atoms (a whole part of the file's cell's) and
// every atom a Wyckoff position, or the text is refused with an Error.
#include <string>

#include "structures/crystal.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"

using namespace ombrivax;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const CrystalReport r = ReadCrystalText(fuzz::Bytes(data, size), "fuzz.cif", {});
    int modes = 0;
    for (const IrrepCount& c : r.modes.total) modes += c.multiplicity * c.dimension;
    OMBRIVAX_FUZZ_CHECK(modes == 3 * r.modes.atoms);
    OMBRIVAX_FUZZ_CHECK(r.modes.atoms >= 1 && r.modes.atoms <= r.cell_atoms);
    // The primitive cell holds the file's cell's atoms once per cell in it.
    OMBRIVAX_FUZZ_CHECK(r.modes.atoms == r.primitive.atoms && r.primitive.atoms * r.primitive.cells == r.cell_atoms);
    for (const CrystalAtom& a : r.atoms) OMBRIVAX_FUZZ_CHECK(!a.wyckoff.empty());
    OMBRIVAX_FUZZ_CHECK(r.found.number >= 1 && r.found.number <= 230);
  } catch (const Error&) {
  }
  return 0;
}
