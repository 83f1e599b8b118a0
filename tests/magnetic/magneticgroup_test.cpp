/*
 * Checks how magnetic point groups are built, named, sorted into types and split into subgroups,
 * mostly against results reached another way: the classical tables, conjugation of matrices, or a
 * plain search by products. A group can be reached from a symbol, from operation keys, or from a
 * point group G with its unprimed half H, and the tests send one group along several of these
 * routes and require equal results. MagneticGroupType then takes a group in whatever axes to its
 * entry among the 122 types. Where the operations themselves matter, groups are compared as sets
 * of (matrix, time reversal) pairs, so the order of operations plays no part there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/error.hpp"
#include "magnetic/magneticgroup.hpp"
#include "magnetic/magneticsymbol.hpp"

using namespace ombrivax;

namespace {

// Expands a listed symbol into all its operations. The tests also use it for 6/mmm and m-3m, whose
// matrices serve as the holohedries.
PointGroup Named(const char* symbol) { return GeneratePointGroup(GetPointGroup(symbol)); }

// The 122 magnetic point groups by class, as the classical tables list them
// (Shubnikov and Belov, Coloured Symmetry; Birss, Symmetry and Magnetism,
// table 3.5; International Tables Vol. D, section 1.5): G, G1', then the
// black-and-white groups.
const std::map<std::string, std::set<std::string>> kClassicalTypes = {
    {"1", {"1", "11'"}},
    {"-1", {"-1", "-11'", "-1'"}},
    {"2", {"2", "21'", "2'"}},
    {"m", {"m", "m1'", "m'"}},
    {"2/m", {"2/m", "2/m1'", "2'/m", "2/m'", "2'/m'"}},
    {"222", {"222", "2221'", "2'2'2"}},
    {"mm2", {"mm2", "mm21'", "m'm2'", "m'm'2"}},
    {"mmm", {"mmm", "mmm1'", "m'mm", "m'm'm", "m'm'm'"}},
    {"4", {"4", "41'", "4'"}},
    {"-4", {"-4", "-41'", "-4'"}},
    {"4/m", {"4/m", "4/m1'", "4'/m", "4/m'", "4'/m'"}},
    {"422", {"422", "4221'", "4'22'", "42'2'"}},
    {"4mm", {"4mm", "4mm1'", "4'm'm", "4m'm'"}},
    {"-42m", {"-42m", "-42m1'", "-4'2'm", "-4'2m'", "-42'm'"}},
    {"4/mmm", {"4/mmm", "4/mmm1'", "4/m'mm", "4'/mm'm", "4'/m'm'm", "4/mm'm'", "4/m'm'm'"}},
    {"3", {"3", "31'"}},
    {"-3", {"-3", "-31'", "-3'"}},
    {"32", {"32", "321'", "32'"}},
    {"3m", {"3m", "3m1'", "3m'"}},
    {"-3m", {"-3m", "-3m1'", "-3'm", "-3'm'", "-3m'"}},
    {"6", {"6", "61'", "6'"}},
    {"-6", {"-6", "-61'", "-6'"}},
    {"6/m", {"6/m", "6/m1'", "6'/m", "6/m'", "6'/m'"}},
    {"622", {"622", "6221'", "6'22'", "62'2'"}},
    {"6mm", {"6mm", "6mm1'", "6'mm'", "6m'm'"}},
    {"-6m2", {"-6m2", "-6m21'", "-6'm'2", "-6'm2'", "-6m'2'"}},
    {"6/mmm", {"6/mmm", "6/mmm1'", "6/m'mm", "6'/mmm'", "6'/m'mm'", "6/mm'm'", "6/m'm'm'"}},
    {"23", {"23", "231'"}},
    {"m-3", {"m-3", "m-31'", "m'-3'"}},
    {"432", {"432", "4321'", "4'32'"}},
    {"-43m", {"-43m", "-43m1'", "-4'3m'"}},
    {"m-3m", {"m-3m", "m-3m1'", "m'-3'm", "m-3m'", "m'-3'm'"}},
};

// The key of an operation with time reversal is the plain key with an apostrophe after it:
// "[001]=>4+" becomes "[001]=>4+'".
std::string Primed(const std::string& key, bool time_reversal) { return time_reversal ? key + "'" : key; }

// The flag must be that of the group the matrix belongs to, since matrices on hexagonal axes are
// looked up as such. value() insists that a key exists.
std::string KeyOf(const Matrix3i& m, bool hexagonal) { return CatalogueKey(m, hexagonal).value(); }

// The operations as (matrix, time reversal), for comparing groups as sets.
std::set<std::pair<Matrix3i, bool>> OperationSetOf(const MagneticPointGroup& g) {
  // A set drops repeated pairs, so comparing its size with Order() also shows whether an operation
  // was listed twice.
  std::set<std::pair<Matrix3i, bool>> set;
  for (const MagneticOperation& op : MagneticOperations(g)) set.insert({op.matrix, op.time_reversal});
  return set;
}

// Finds the inverse by trying products, so the group passed in must contain it. If none fits, the
// test is marked as failed and the identity is returned only to let the caller run on.
Matrix3i Inverse(const Matrix3i& m, const std::vector<Matrix3i>& group) {
  for (const Matrix3i& x : group)
    if (m * x == IdentityMatrix()) return x;
  ADD_FAILURE() << "no inverse";
  return IdentityMatrix();
}

}  // namespace

TEST(MagneticGroups, TheTypesAreTheClassicalOnes) {
  const auto& types = MagneticGroupTypes();
  ASSERT_EQ(types.size(), 122u);
  // The two tallies are independent: one by kind, which must split as 32 + 32 + 58 = 122, and one
  // by class, which is compared symbol by symbol with the classical table.
  std::map<MagneticKind, int> kinds;
  std::map<std::string, std::set<std::string>> by_class;
  for (const MagneticPointGroup& t : types) {
    ++kinds[t.kind];
    by_class[PointGroupClass(t.group)].insert(t.symbol);
    // The signature that MagneticGroupType compares tells every type apart.
    const MagneticPointGroup* type = MagneticGroupType(t);
    // Fatal on purpose, because the next lines dereference the pointer.
    ASSERT_NE(type, nullptr) << t.symbol;
    EXPECT_TRUE(*type == t) << t.symbol;
    EXPECT_EQ(type->symbol, t.symbol);
  }
  EXPECT_EQ(kinds[MagneticKind::kOrdinary], 32);
  EXPECT_EQ(kinds[MagneticKind::kGrey], 32);
  EXPECT_EQ(kinds[MagneticKind::kBlackWhite], 58);
  // Compares both the classes and the symbols in each, so a missing, extra or differently primed
  // symbol fails even when the totals agree.
  EXPECT_EQ(by_class, kClassicalTypes);
}

TEST(MagneticGroups, TheTypesOfAClassAreBuiltOnceWhateverTheThreads) {
  // Every setting's groups typed from four threads at once, each thread its
  // own order: the same entry every time, equal to the type of the list.
  const auto& settings = MagneticGroupSettings();
  // One result list per thread, sized before any thread starts: each thread appends to its own
  // list alone, so the test needs no lock.
  std::vector<std::vector<const MagneticPointGroup*>> found(4);
  std::vector<std::thread> threads;
  // The thread number is captured by value, since the loop goes on changing t while the threads
  // run.
  for (std::size_t t = 0; t < found.size(); ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < settings.size(); ++i) {
        // Odd threads walk the settings backwards. With 158 settings thread 1 begins at index 157
        // while thread 0 begins at 0, so different classes are asked for first.
        const std::size_t at = t % 2 ? settings.size() - 1 - i : i;
        found[t].push_back(MagneticGroupType(settings[at]));
      }
      // Turns the backward lists round so that found[t][i] belongs to settings[i] in every thread.
      if (t % 2) std::reverse(found[t].begin(), found[t].end());
    });
  // All threads must have ended before their lists are read.
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < settings.size(); ++i) {
    ASSERT_NE(found[0][i], nullptr) << settings[i].symbol;
    // Compares addresses, not contents: two equal copies built by different threads would fail
    // here.
    for (std::size_t t = 1; t < found.size(); ++t) EXPECT_EQ(found[t][i], found[0][i]) << settings[i].symbol;
    // The search in the list of types is by value, so it asks for an equal entry there and not for
    // the same address.
    const MagneticPointGroup* listed = nullptr;
    for (const MagneticPointGroup& type : MagneticGroupTypes())
      if (type == *found[0][i]) listed = &type;
    EXPECT_NE(listed, nullptr) << settings[i].symbol;
  }
}

TEST(MagneticGroups, IndexTwoSubgroupsInTheSettingsThenUpToRelabellingThenUpToTheFrame) {
  // One setting per class: the first of its class among the oriented
  // groups. Black-and-white groups G(H) there: 73; up to conjugation by the
  // operations of the holohedry that map G onto itself (relabelling x, y,
  // z; computed here from the lattice matrices): 66; up to every rotation
  // and reflection that maps G onto itself, the 45 and 30 degree turns
  // included (FrameAutomorphisms): the 58 black-and-white types.
  std::map<std::string, std::vector<const MagneticPointGroup*>> by_class;
  std::map<std::string, std::string> setting_of_class;
  for (const MagneticPointGroup& m : MagneticGroupSettings()) {
    const std::string cls = PointGroupClass(m.group);
    if (!setting_of_class.count(cls)) setting_of_class[cls] = m.group.symbol;
    // Keeps only groups in the first setting met for their class, so all groups under one class
    // share the same G. The stored pointers need the settings list to outlive this loop.
    if (setting_of_class[cls] == m.group.symbol && m.kind == MagneticKind::kBlackWhite) by_class[cls].push_back(&m);
  }
  ASSERT_EQ(setting_of_class.size(), 32u);
  std::size_t pairs = 0, relabelled = 0;
  for (const auto& [cls, groups] : by_class) {
    pairs += groups.size();
    const PointGroup& g = groups.front()->group;
    const std::set<Matrix3i> g_set(g.operations.begin(), g.operations.end());
    // The holohedry must be written on the same axes as G, or the products below would mix
    // matrices of two different bases.
    const std::vector<Matrix3i> holohedry = Named(g.hexagonal ? "6/mmm" : "m-3m").operations;
    // Holds every image of the subgroups H already counted, so that each family of conjugate
    // subgroups is counted once. In mm2 there are three pairs, with H = 2 or either mirror;
    // exchanging the axes swaps the mirrors, which leaves two.
    std::set<std::set<Matrix3i>> seen;
    for (const MagneticPointGroup* m : groups) {
      // H is the set of operations that carry no prime.
      std::set<Matrix3i> h;
      for (std::size_t i = 0; i < g.operations.size(); ++i)
        if (!m->Primed(i)) h.insert(g.operations[i]);
      // An earlier H was carried onto this one, so it is the same group with its axes relabelled.
      if (seen.count(h)) continue;
      ++relabelled;
      for (const Matrix3i& n : holohedry) {
        const Matrix3i n_inverse = Inverse(n, holohedry);
        std::set<Matrix3i> image_g, image_h;
        for (const Matrix3i& r : g.operations) image_g.insert(n * r * n_inverse);
        // Only operations that map G onto itself count as a relabelling; others would turn H into
        // a subgroup of a differently oriented group.
        if (image_g != g_set) continue;
        for (const Matrix3i& r : h) image_h.insert(n * r * n_inverse);
        // The identity is among the operations n, so H itself goes in along with its images.
        seen.insert(image_h);
      }
    }
  }
  // Fewer than the 84 black-and-white groups of all 37 settings, because the five further settings
  // of some classes are left out here.
  EXPECT_EQ(pairs, 73u);
  EXPECT_EQ(relabelled, 66u);
  std::size_t types = 0;
  // Adds a bool, so each black-and-white type counts one.
  for (const MagneticPointGroup& t : MagneticGroupTypes()) types += t.kind == MagneticKind::kBlackWhite;
  EXPECT_EQ(types, 58u);
}

TEST(MagneticGroups, EveryOrientedGroupIsClosedAndComesBackFromItsSymbolAndItsKeys) {
  const auto& settings = MagneticGroupSettings();
  ASSERT_EQ(settings.size(), 158u);  // 37 settings, 37 grey groups, 84 black-and-white groups
  std::set<std::string> symbols;
  for (const MagneticPointGroup& m : settings) {
    SCOPED_TRACE(m.symbol);
    EXPECT_TRUE(symbols.insert(m.symbol).second);
    const auto ops = OperationSetOf(m);
    // Fatal, since the closure check below means little if operations coincide.
    ASSERT_EQ(ops.size(), m.Order());
    EXPECT_TRUE(ops.count({IdentityMatrix(), false}));
    std::size_t primed = 0;
    // A finite set of invertible operations that is closed under products is a group. Time
    // reversal multiplies as a sign: two primed operations give an unprimed one, hence ta != tb.
    for (const auto& [a, ta] : ops) {
      primed += ta;
      for (const auto& [b, tb] : ops) ASSERT_TRUE(ops.count({a * b, ta != tb}));
    }
    // Primed operations are none or exactly half: in a black-and-white group the coset of H, in a
    // grey group one primed copy of each matrix.
    EXPECT_EQ(primed, m.kind == MagneticKind::kOrdinary ? 0 : m.Order() / 2);

    // The symbol without its primes is G's; read back, it gives the group.
    std::string plain = m.symbol;
    // A grey symbol keeps the 1 of its 1' after this, so 4/mmm1' becomes 4/mmm1 and the expected
    // text needs the extra "1".
    std::erase(plain, '\'');
    EXPECT_EQ(plain, m.group.symbol + (m.kind == MagneticKind::kGrey ? "1" : ""));
    const MagneticPointGroup read = GetMagneticGroup(m.symbol);
    EXPECT_TRUE(read == m);
    EXPECT_EQ(read.symbol, m.symbol);

    // So do the keys of its operations with their primes.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < m.group.operations.size(); ++i)
      keys.push_back(Primed(KeyOf(m.group.operations[i], m.group.hexagonal), m.Primed(i)));
    // The loop gives each matrix one key, primed or not; 1' brings in the other copy of each,
    // without which half of a grey group could be missing.
    if (m.kind == MagneticKind::kGrey) keys.push_back("1'");
    const MagneticPointGroup generated = GenerateMagneticGroup(keys);
    EXPECT_TRUE(generated == m);
    EXPECT_EQ(generated.symbol, m.symbol);
  }
}

// Ties the split of a symbol to the group: the texts joined give the symbol back, and the
// operations behind them suffice as generators. A part without an operation can only be a "1" that
// fills a place.
TEST(MagneticGroups, ThePartsOfEverySymbolGenerateItsGroup) {
  for (const auto& s : PointGroupList) {
    SCOPED_TRACE(s.symbol);
    std::vector<std::string> keys;
    std::string text;
    const PointGroup g = GeneratePointGroup(s);
    for (const SymbolPart& part : SymbolParts(s)) {
      text += part.text;
      if (part.operation) keys.push_back(KeyOf(*part.operation, g.hexagonal));
      else EXPECT_EQ(part.text, "1");
    }
    EXPECT_EQ(text, s.symbol);
    // The lists are compared as they stand, so generation from keys must also give the operations
    // in the same order.
    EXPECT_EQ(GeneratePointGroup(keys).operations, g.operations);
  }
}

TEST(MagneticGroups, TypeOfAGroupInOtherAxes) {
  struct Case {
    std::vector<std::string> words;  // one symbol or keys
    const char* type;
  };
  // The expected type may carry its primes in other places than the input: 22'2' has its unprimed
  // axis first, and 2'2'2 is the same group with that axis last.
  const Case cases[] = {
      {{"4'/mmm'"}, "4'/mm'm"},  {{"4'/m'mm'"}, "4'/m'm'm"}, {{"4'2'2"}, "4'22'"},  {{"4'mm'"}, "4'm'm"},
      {{"mm'm"}, "m'mm"},        {{"mmm'"}, "m'mm"},          {{"22'2'"}, "2'2'2"}, {{"-4'm2'"}, "-4'2'm"},
      {{"-4'm'2"}, "-4'2m'"},    {{"312'"}, "32'"},           {{"31m'"}, "3m'"},    {{"-3'1m"}, "-3'm"},
      {{"-6'2'm"}, "-6'm2'"},    {{"6'/mm'm"}, "6'/mmm'"},   {{"6'/m'm'm"}, "6'/m'mm'"},
      {{"[001]=>2+'"}, "2'"},   {{"[100]=>4+'"}, "4'"},      {{"[001]=>2+'", "[000]=>1-"}, "2'/m'"},
      {{"[100]=>4+", "1'"}, "41'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words.front());
    // A first word that begins with a bracket marks the case as keys; otherwise that one word is
    // read as a symbol.
    const MagneticPointGroup m = c.words.front().starts_with("[") ? GenerateMagneticGroup(c.words)
                                                                    : GetMagneticGroup(c.words.front());
    const MagneticPointGroup* type = MagneticGroupType(m);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->symbol, c.type);
  }
}

TEST(MagneticGroups, SymbolsAsWrittenAndTyped) {
  struct Case {
    const char* text;
    const char* symbol;
    MagneticKind kind;
    std::size_t order;
    const char* h;  // the setting of H, for a black-and-white group
  };
  // The escapes are UTF-8 for the prime sign, the right quotation mark, the minus sign and the
  // combining macron, which must read like the plain apostrophe and minus. The literal before
  // "3'm'" is split because a hex escape would otherwise take in the digit 3.
  const Case cases[] = {
      {"4'/m'm'm", "4'/m'm'm", MagneticKind::kBlackWhite, 16, "-42m"},
      {"4\xE2\x80\xB2/m\xE2\x80\xB2m\xE2\x80\xB2m", "4'/m'm'm", MagneticKind::kBlackWhite, 16, "-42m"},
      {"4\xE2\x80\x99/m\xE2\x80\x99m\xE2\x80\x99m", "4'/m'm'm", MagneticKind::kBlackWhite, 16, "-42m"},
      {"-3'm'", "-3'm'", MagneticKind::kBlackWhite, 12, "321"},
      {"-3'm'1", "-3'm'1", MagneticKind::kBlackWhite, 12, "321"},
      {"m'm2'", "m'm2'", MagneticKind::kBlackWhite, 4, "m"},
      {"m-3m'", "m-3m'", MagneticKind::kBlackWhite, 48, "m-3"},
      {"-6'm'2", "-6'm'2", MagneticKind::kBlackWhite, 12, "312"},
      {"6'/mmm'", "6'/mmm'", MagneticKind::kBlackWhite, 24, "-6m2"},
      {"2'/m", "2'/m", MagneticKind::kBlackWhite, 4, "m"},
      {"2/m'", "2/m'", MagneticKind::kBlackWhite, 4, "2"},
      {"2'/m'", "2'/m'", MagneticKind::kBlackWhite, 4, "-1"},
      {"-1'", "-1'", MagneticKind::kBlackWhite, 2, "1"},
      {"4/mmm1'", "4/mmm1'", MagneticKind::kGrey, 32, ""},
      {"3m1'", "3m1'", MagneticKind::kGrey, 12, ""},
      {"11'", "11'", MagneticKind::kGrey, 2, ""},
      {"1'", "11'", MagneticKind::kGrey, 2, ""},
      {"-11'", "-11'", MagneticKind::kGrey, 4, ""},
      {"4/mmm", "4/mmm", MagneticKind::kOrdinary, 16, ""},
      // Spellings of the ordinary names whose parts stand where the symbol's do.
      {"m3m'", "m-3m'", MagneticKind::kBlackWhite, 48, "m-3"},
      {"m'3'm'", "m'-3'm'", MagneticKind::kBlackWhite, 48, "432"},
      {"m3m1'", "m-3m1'", MagneticKind::kGrey, 96, ""},
      {"6'm'2", "-6'm'2", MagneticKind::kBlackWhite, 12, "312"},
      {"\xE2\x88\x92" "3'm'", "-3'm'", MagneticKind::kBlackWhite, 12, "321"},
      {"3\xCC\x84'm'", "-3'm'", MagneticKind::kBlackWhite, 12, "321"},
      {"m' m m", "m'mm", MagneticKind::kBlackWhite, 8, "2mm"},
      {"112'", "112'", MagneticKind::kBlackWhite, 2, "1"},
      {"2'mm'", "2'mm'", MagneticKind::kBlackWhite, 4, "m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const MagneticPointGroup m = GetMagneticGroup(c.text);
    EXPECT_EQ(m.symbol, c.symbol);
    EXPECT_EQ(m.kind, c.kind);
    EXPECT_EQ(m.Order(), c.order);
    // Only here does H single out a proper half, so the empty h of the other cases is never
    // compared.
    if (m.kind == MagneticKind::kBlackWhite) {
      EXPECT_EQ(UnprimedSubgroup(m).symbol, c.h);
    }
  }
  // The note reports how a spelling was taken, and stays empty when the text already is the
  // symbol.
  EXPECT_EQ(GetMagneticGroupName("m3m'").understood, "old symbol m3m'");
  EXPECT_EQ(GetMagneticGroupName("6'm'2").understood, "understood 6'm'2 as -6'm'2");
  EXPECT_EQ(GetMagneticGroupName("-6'm'2").understood, "");
  // The short trigonal symbols name the settings 321, 3m1, -3m1.
  EXPECT_TRUE(GetMagneticGroup("32'") == GetMagneticGroup("32'1"));
  // The 1' at the end is read as time reversal, not as a primed third place: 3m1' is 3m with 1',
  // and so equals 3m1 with 1'.
  EXPECT_TRUE(GetMagneticGroup("3m1'") == GetMagneticGroup("3m11'"));
  EXPECT_TRUE(GetMagneticGroup("-3'm") == GetMagneticGroup("-3'm1"));
  // H of 4'/mm'm is mmm with its mirrors on the diagonals: in no setting.
  const PointGroup h = UnprimedSubgroup(GetMagneticGroup("4'/mm'm"));
  // A group outside the listed orientations has an empty symbol, yet its class must still be
  // found. EXPECT_STREQ compares the text, where EXPECT_EQ would compare addresses.
  EXPECT_EQ(h.symbol, "");
  EXPECT_STREQ(PointGroupClass(h), "mmm");
}

TEST(MagneticGroups, BadSymbolsSayWhyAndHowToTypeAPrime) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // For the first case: in 4/mmm the fourfold axis times an axis mirror gives a diagonal mirror,
  // so 4' with m' forces the last mirror to be unprimed, and a prime there contradicts it.
  const Case cases[] = {
      {"4'/m'm'm'", "its primes contradict each other"},
      {"4/'mmm", "a prime stands after a whole part of the symbol"},
      {"'4/mmm", "a prime stands after a whole part of the symbol"},
      {"4''/mmm", "a prime stands twice"},
      {"mmm'm", "\"mmmm\" is none of the point-group symbols"},
      {"4'/m'mm 1", "\"4/mmm1\" is none of the point-group symbols"},
      {"m'3m'", "its primes contradict each other"},
      {"'", "\"\" is none of the point-group symbols"},
      {"3m'1'", "its symbol is that of its point group without primes, then 1' (3m1')"},
      {"31'm", "1 names no operation of its own; 1' at the end of a symbol makes the grey group (31m1')"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      GetMagneticGroup(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const Error& e) {
      const std::string message = e.what();
      // Each message must hold three pieces, the reason for this case, the list of symbols and the
      // hint on typing a prime; they are searched for separately, so the words between them may
      // change.
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_NE(message.find("the symbols are 1 -1 2 m 2/m"), std::string::npos) << message;
      EXPECT_NE(message.find("Type the prime as an apostrophe"), std::string::npos) << message;
    }
  }
}

TEST(MagneticGroups, KeysWithPrimes) {
  // 4+' and a mirror normal to a: 4'mm' (the mirrors on the axes keep time
  // reversal off, those on the diagonals carry it).
  const MagneticPointGroup m = GenerateMagneticGroup({"[001]=>4+'", "[100]=>2-(m)"});
  EXPECT_EQ(m.symbol, "4'mm'");
  EXPECT_EQ(UnprimedSubgroup(m).symbol, "mm2");
  // A prime on both generators of 222 that a product links: 2'2'2.
  EXPECT_EQ(GenerateMagneticGroup({"[100]=>2+'", "[010]=>2+'"}).symbol, "2'2'2");
  // 4+ with and without time reversal: grey.
  EXPECT_EQ(GenerateMagneticGroup({"[001]=>4+'", "[001]=>4+"}).symbol, "41'");
  // Time reversal alone, without any matrix key, gives the grey group of 1.
  EXPECT_EQ(GenerateMagneticGroup({"1'"}).symbol, "11'");
  // Primed keys are keys: the errors of GeneratePointGroup stand.
  EXPECT_THROW(GenerateMagneticGroup({"[110]=>3+'"}), Error);
  EXPECT_THROW(GenerateMagneticGroup({"[001]=>4+'", "[001]=>H3+"}), Error);
  // A key takes one prime at most.
  EXPECT_THROW(GenerateMagneticGroup({"[001]=>4+''"}), Error);
}

// Runs through every subgroup of 4/mmm: those of half the order must give a magnetic group, all
// others must be refused.
TEST(MagneticGroups, BuiltFromGAndH) {
  const PointGroup g = Named("4/mmm");
  const GroupTable t = MakeGroupTable(g);
  std::size_t index_two = 0;
  for (OperationSet h : Subgroups(t)) {
    if (2 * SetSize(h) != t.Order()) {
      EXPECT_THROW(BlackWhiteMagneticGroup(g, h), Error);
      continue;
    }
    ++index_two;
    const MagneticPointGroup m = BlackWhiteMagneticGroup(g, h);
    EXPECT_EQ(m.unprimed, h);
    // The set refers to operations by position, so this equality also needs the group read from
    // the symbol to list its operations in the same order as g.
    EXPECT_EQ(GetMagneticGroup(m.symbol).unprimed, h);
  }
  // The primes on 4, on the mirror normal to it and on an axis mirror can be chosen freely, which
  // gives 2 * 2 * 2 - 1 = 7 choices with at least one prime. Exchanging axis and diagonal mirrors
  // merges two pairs of them, leaving the five types in the table above.
  EXPECT_EQ(index_two, 7u);
  // A set of half the order that is no subgroup.
  EXPECT_THROW(BlackWhiteMagneticGroup(g, 0xFF00), Error);
  EXPECT_THROW(ClosedMagneticGroup(Named("4"), {{Named("m-3m").operations.back(), true}}), Error);
}

namespace {

// Every subgroup of a finite set of magnetic operations, found without
// MagneticSubgroups: the joins of cyclic subgroups, closed by products.
std::set<std::set<std::pair<Matrix3i, bool>>> BruteForceSubgroups(const MagneticPointGroup& m) {
  using Op = std::pair<Matrix3i, bool>;
  using Set = std::set<Op>;
  // Multiplies all pairs until a pass adds nothing. Each pass runs over a copy, so that it covers
  // a fixed list while the set itself grows.
  const auto close = [](Set s) {
    for (bool grown = true; grown;) {
      grown = false;
      const Set copy = s;
      for (const Op& a : copy)
        for (const Op& b : copy) grown |= s.insert({a.first * b.first, a.second != b.second}).second;
    }
    // Powers of any member already reach the identity in a finite group, so this line makes a
    // difference only for an empty set.
    s.insert({IdentityMatrix(), false});
    return s;
  };
  // Being a set, it keeps one entry where several operations generate the same subgroup, as 4+ and
  // 4- do.
  std::set<Set> cyclic;
  for (const MagneticOperation& op : MagneticOperations(m)) cyclic.insert(close({{op.matrix, op.time_reversal}}));
  std::set<Set> all = cyclic;
  std::vector<Set> pending(all.begin(), all.end());
  while (!pending.empty()) {
    const Set s = pending.back();
    pending.pop_back();
    // Joining with cyclic subgroups is enough: every subgroup is reached by adding the cyclic
    // groups of its members one at a time.
    for (const Set& c : cyclic) {
      Set joined = s;
      joined.insert(c.begin(), c.end());
      joined = close(joined);
      // Only subgroups not met before are queued, so the search ends once no join gives a new one.
      if (all.insert(joined).second) pending.push_back(joined);
    }
  }
  return all;
}

}  // namespace

// The samples cover grey, black-and-white and ordinary groups. Set equality demands that no
// subgroup is missing or extra, and the insert check that none is returned twice.
TEST(MagneticGroups, SubgroupsAgreeWithABruteForceSearch) {
  for (const char* symbol : {"4/mmm1'", "6/mmm1'", "mmm1'", "4'/m'm'm", "m'-3'm", "6/mmm"}) {
    SCOPED_TRACE(symbol);
    const MagneticPointGroup m = GetMagneticGroup(symbol);
    const auto subgroups = MagneticSubgroups(m);
    std::set<std::set<std::pair<Matrix3i, bool>>> found;
    for (const MagneticPointGroup& s : subgroups) {
      EXPECT_TRUE(IsMagneticSubgroup(s, m)) << s.symbol;
      EXPECT_TRUE(found.insert(OperationSetOf(s)).second) << s.symbol;
    }
    EXPECT_EQ(found, BruteForceSubgroups(m));
    // Outside grey groups the whole group must come last in the list; for a grey group its place
    // is left open.
    EXPECT_TRUE(subgroups.back() == m || m.kind == MagneticKind::kGrey);
  }
  // 4/mmm has no operation with time reversal, so 4' cannot lie in it, while the grey group holds
  // each matrix both with and without.
  EXPECT_FALSE(IsMagneticSubgroup(GetMagneticGroup("4'"), GetMagneticGroup("4/mmm")));
  EXPECT_TRUE(IsMagneticSubgroup(GetMagneticGroup("4'"), GetMagneticGroup("4/mmm1'")));
  // The inversion is the cube of -3, and three primes leave one: in -3'm' it is primed and -1'
  // fits, in -3m' it is unprimed and -1' does not.
  EXPECT_TRUE(IsMagneticSubgroup(GetMagneticGroup("-1'"), GetMagneticGroup("-3'm'")));
  EXPECT_FALSE(IsMagneticSubgroup(GetMagneticGroup("-1'"), GetMagneticGroup("-3m'")));
}
