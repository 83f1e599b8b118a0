#include "json/group_json.hpp"

#include "groups/limitgroup.hpp"
#include "json/operation_json.hpp"

namespace ombrivax {

namespace {

Json PointGroupNameJson(const PointGroup& group) {
  return {{"symbol", group.symbol}, {"class", PointGroupClass(group)}};
}

Json LimitGroupJson(const GroupName& name) {
  const LimitGroupSymbol& limit = *name.limit;
  Json stand_in = Json::array();
  for (const char* code : limit.stand_in)
    if (code) {
      const LimitGenerator& g = GetLimitGenerator(code);
      stand_in.push_back({{"kind", g.kind}, {"text", g.text}, {"matrix", ToJson(LimitGeneratorMatrix(g))}});
    }
  return {{"symbol", limit.symbol},         {"ascii", limit.ascii},       {"schoenflies", limit.schoenflies},
          {"understood", name.understood},  {"limit", true},              {"order", nullptr},
          {"elements", limit.elements},     {"max_rank", kLimitGroupMaxRank}, {"stand_in", stand_in}};
}

Json MagneticJson(const MagneticPointGroup& m) {
  const Json h = m.kind == MagneticKind::kBlackWhite ? PointGroupNameJson(UnprimedSubgroup(m)) : Json(nullptr);
  return {{"kind", MagneticKindName(m.kind)},
          {"type", TypeSymbol(m)},
          {"family", {{"G", PointGroupNameJson(m.group)}, {"H", h}}}};
}

}  // namespace

Json ToJson(const Matrix3i& m) {
  Json rows = Json::array();
  for (int r = 0; r < 3; ++r) rows.push_back({m[r][0], m[r][1], m[r][2]});
  return rows;
}

Json ToJson(const QuadraticMatrix3& m) {
  Json rows = Json::array();
  for (std::size_t r = 0; r < 3; ++r)
    rows.push_back({m[r][0].to_string(), m[r][1].to_string(), m[r][2].to_string()});
  return rows;
}

Json ToJson(const GroupArgument& arg) {
  if (arg.name.limit) return LimitGroupJson(arg.name);
  const MagneticPointGroup& m = arg.group;
  const PointGroup& group = m.group;
  Json out = {{"symbol", arg.magnetic ? m.symbol : group.symbol},
              {"class", PointGroupClass(group)},
              {"axes", group.hexagonal ? "hexagonal" : "cubic"},
              {"order", m.Order()}};
  if (arg.magnetic) out["magnetic"] = MagneticJson(m);
  Json operations = Json::array();
  for (const MagneticOperation& op : MagneticOperations(m)) {
    Json o = {{"kind", OperationSymbol(op.matrix)}, {"key", KeyJson(op.matrix, group.hexagonal)}};
    if (arg.magnetic) o["time_reversal"] = op.time_reversal;
    o["matrix"] = ToJson(op.matrix);
    operations.push_back(std::move(o));
  }
  out["operations"] = std::move(operations);
  out["setting"] = PointGroupAxes(group.symbol);
  out["understood"] = arg.name.understood;
  if (const auto& space = arg.name.space_group)
    out["space_group"] = {{"number", space->number}, {"symbol", space->symbol}, {"setting", space->setting}};
  return out;
}

}  // namespace ombrivax
