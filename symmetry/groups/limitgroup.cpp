#include "groups/limitgroup.hpp"

#include <string>

#include "core/error.hpp"

namespace ombrivax {

const LimitGroupSymbol* FindLimitGroup(std::string_view ascii) {
  for (const auto& g : LimitGroupList)
    if (ascii == g.ascii) return &g;
  return nullptr;
}

const LimitGenerator& GetLimitGenerator(std::string_view code) {
  for (const auto& g : LimitGeneratorList)
    if (code == g.code) return g;
  Fail(Quoted(code) + " is not a generator of a limit group");
}

QuadraticMatrix3 LimitGeneratorMatrix(const LimitGenerator& generator) {
  const std::string_view code = generator.code;
  const Quadratic c(0, Rational(1, 2)), s(Rational(1, 2));  // cos and sin of 30 degrees
  if (code == "12z") return {{{c, -s, 0}, {s, c, 0}, {0, 0, 1}}};
  if (code == "12x") return {{{1, 0, 0}, {0, c, -s}, {0, s, c}}};
  if (code == "2x") return {{{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
  if (code == "mx") return {{{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  if (code == "-1") return {{{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}}};
  Fail(Quoted(code) + " is not a generator of a limit group");
}

std::vector<QuadraticMatrix3> LimitGroupGenerators(const LimitGroupSymbol& group) {
  std::vector<QuadraticMatrix3> matrices;
  for (const char* code : group.stand_in)
    if (code) matrices.push_back(LimitGeneratorMatrix(GetLimitGenerator(code)));
  return matrices;
}

}  // namespace ombrivax
