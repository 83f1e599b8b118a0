// Subgroups named as species takes F: a symbol, an oriented symbol (with
// primes under a magnetic group), no.N or generator keys, under one of the
// point groups or its grey group, read or refused; a subgroup read is one of
// the group's and splits it into |G| / |F| domain states.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "transitions/domainstates.hpp"
#include "core/error.hpp"
#include "fuzz/fuzz.hpp"
#include "transitions/magneticdescent.hpp"
#include "transitions/subgroupname.hpp"

using namespace ombrivax;

namespace {

// Each group's table and classes, worked out once: the harness's time goes
// to the names.
struct Parent {
  GroupTable table;
  std::vector<SubgroupClass> classes;
  MagneticSet grey;
  std::vector<MagneticSubgroupClass> magnetic_classes;
};

const Parent& ParentOf(std::size_t i) {
  static std::vector<std::unique_ptr<Parent>> parents(std::size(PointGroupList));
  if (!parents[i]) {
    const PointGroup group = GeneratePointGroup(PointGroupList[i]);
    auto p = std::make_unique<Parent>();
    p->table = MakeGroupTable(group);
    p->classes = SubgroupClasses(p->table);
    p->grey = MagneticSetOf(p->table, GreyMagneticGroup(group));
    p->magnetic_classes = MagneticSubgroupClasses(p->table, p->grey);
    parents[i] = std::move(p);
  }
  return *parents[i];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const Parent& p = ParentOf((data[0] >> 1) % std::size(PointGroupList));
  const bool magnetic = data[0] & 1;
  std::vector<std::string> words(1);
  for (const char c : fuzz::Bytes(data + 1, size - 1)) {
    if (c == ' ')
      words.emplace_back();
    else
      words.back() += c;
  }
  const GroupTable& table = p.table;
  try {
    if (magnetic) {
      const MagneticSet f = GetNamedMagneticSubgroup(table, p.grey, p.magnetic_classes, words).subgroup;
      OMBRIVAX_FUZZ_CHECK(FindMagneticSubgroupClass(p.magnetic_classes, f) < p.magnetic_classes.size());
      OMBRIVAX_FUZZ_CHECK(MagneticDomainStates(table, p.grey, f).size() * f.Order() == p.grey.Order());
      MagneticOrientedText(table, f);
    } else {
      const OperationSet f = GetNamedSubgroup(table, p.classes, words).subgroup;
      OMBRIVAX_FUZZ_CHECK(FindSubgroupClass(p.classes, f) < p.classes.size());
      OMBRIVAX_FUZZ_CHECK(DomainStates(table, f).size() * SetSize(f) == table.Order());
    }
  } catch (const Error&) {
  }
  return 0;
}
