#include "representations/productreport.hpp"

#include "representations/charactersreport.hpp"

namespace ombrivax {

ProductReport MakeProductReport(const GroupArgument& group, std::string_view a, std::string_view b) {
  ProductReport r;
  r.group = group;
  r.table = MakeCharacterTable(OrdinaryGroupOf(group, "a product of representations"));
  r.a = GetRepresentation(r.table, a);
  r.b = GetRepresentation(r.table, b);
  r.product = DecomposeCharacter(r.table, ProductCharacter(r.a.characters, r.b.characters));
  if (r.a.label == r.b.label) {
    r.symmetric_square = DecomposeCharacter(r.table, SymmetricPower(r.table, r.a.characters, 2));
    r.antisymmetric_square = DecomposeCharacter(r.table, AntisymmetricPower(r.table, r.a.characters, 2));
  }
  return r;
}

}  // namespace ombrivax
