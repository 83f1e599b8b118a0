// Every way to name a point group that the commands accept: Hermann-Mauguin
// symbols in the standard settings and in other orientations, old, full and
// mistyped symbols, Schoenflies symbols, the limit (Curie) groups, space
// groups by symbol or number, generator keys, and text pasted from papers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "groups/limitgroup.hpp"
#include "groups/pointgroup.hpp"
#include "groups/spacegroup.hpp"

namespace ombrivax {

enum class GroupNameKind {
  kOldSymbol,    // written before International Tables put the bar on 3 (1983)
  kFullSymbol,   // International Tables' full symbol
  kReadAs,       // a bar lost in typing, another spelling: said when used
  kSchoenflies,  // compared without regard to case
};

struct GroupNameAlias {
  const char* name;    // ASCII, "inf" for the sign of infinity; spaces do not count
  const char* symbol;  // of PointGroupList, PointGroupOrientationList or LimitGroupList (ascii)
  GroupNameKind kind;
};

// The classes with two settings in International Tables take the one its
// class symbol names (the first of the point-group table): D2d is -42m,
// D3h -6m2, D3 321, C3v 3m1, D3d -3m1, C2v mm2 with its 2-fold axis along c,
// and the monoclinic classes have unique axis b. Full and Schoenflies
// symbols of the 32 classes as International Tables, Vol. A, chapter 10.1,
// lists them; K and Kh for the spherical limit groups.
inline const GroupNameAlias GroupNameAliasList[] = {
    {"m3m",           "m-3m",    GroupNameKind::kOldSymbol},
    {"m3",            "m-3",     GroupNameKind::kOldSymbol},
    {"4/m 3 2/m",     "m-3m",    GroupNameKind::kOldSymbol},
    {"2/m 3",         "m-3",     GroupNameKind::kOldSymbol},
    {"mm",            "mm2",     GroupNameKind::kOldSymbol},
    {"1 2 1",         "2",       GroupNameKind::kFullSymbol},
    {"1 m 1",         "m",       GroupNameKind::kFullSymbol},
    {"1 2/m 1",       "2/m",     GroupNameKind::kFullSymbol},
    {"2/m 2/m 2/m",   "mmm",     GroupNameKind::kFullSymbol},
    {"4/m 2/m 2/m",   "4/mmm",   GroupNameKind::kFullSymbol},
    {"-3 2/m",        "-3m",     GroupNameKind::kFullSymbol},
    {"-3 2/m 1",      "-3m1",    GroupNameKind::kFullSymbol},
    {"-3 1 2/m",      "-31m",    GroupNameKind::kFullSymbol},
    {"6/m 2/m 2/m",   "6/mmm",   GroupNameKind::kFullSymbol},
    {"2/m -3",        "m-3",     GroupNameKind::kFullSymbol},
    {"4/m -3 2/m",    "m-3m",    GroupNameKind::kFullSymbol},
    {"42m",           "-42m",    GroupNameKind::kReadAs},
    {"4m2",           "-4m2",    GroupNameKind::kReadAs},
    {"6m2",           "-6m2",    GroupNameKind::kReadAs},
    {"62m",           "-62m",    GroupNameKind::kReadAs},
    {"43m",           "-43m",    GroupNameKind::kReadAs},
    {"inf mm",        "infm",    GroupNameKind::kReadAs},
    {"inf 2 2",       "inf2",    GroupNameKind::kReadAs},
    {"inf/m mm",      "inf/mm",  GroupNameKind::kReadAs},
    {"inf/m 2/m 2/m", "inf/mm",  GroupNameKind::kReadAs},
    {"inf/inf",       "infinf",  GroupNameKind::kReadAs},
    {"inf/inf m",     "infinfm", GroupNameKind::kReadAs},
    {"C1",            "1",       GroupNameKind::kSchoenflies},
    {"Ci",            "-1",      GroupNameKind::kSchoenflies},
    {"S2",            "-1",      GroupNameKind::kSchoenflies},
    {"C2",            "2",       GroupNameKind::kSchoenflies},
    {"Cs",            "m",       GroupNameKind::kSchoenflies},
    {"C1h",           "m",       GroupNameKind::kSchoenflies},
    {"C2h",           "2/m",     GroupNameKind::kSchoenflies},
    {"D2",            "222",     GroupNameKind::kSchoenflies},
    {"V",             "222",     GroupNameKind::kSchoenflies},
    {"C2v",           "mm2",     GroupNameKind::kSchoenflies},
    {"D2h",           "mmm",     GroupNameKind::kSchoenflies},
    {"Vh",            "mmm",     GroupNameKind::kSchoenflies},
    {"C4",            "4",       GroupNameKind::kSchoenflies},
    {"S4",            "-4",      GroupNameKind::kSchoenflies},
    {"C4h",           "4/m",     GroupNameKind::kSchoenflies},
    {"D4",            "422",     GroupNameKind::kSchoenflies},
    {"C4v",           "4mm",     GroupNameKind::kSchoenflies},
    {"D2d",           "-42m",    GroupNameKind::kSchoenflies},
    {"Vd",            "-42m",    GroupNameKind::kSchoenflies},
    {"D4h",           "4/mmm",   GroupNameKind::kSchoenflies},
    {"C3",            "3",       GroupNameKind::kSchoenflies},
    {"C3i",           "-3",      GroupNameKind::kSchoenflies},
    {"S6",            "-3",      GroupNameKind::kSchoenflies},
    {"D3",            "321",     GroupNameKind::kSchoenflies},
    {"C3v",           "3m1",     GroupNameKind::kSchoenflies},
    {"D3d",           "-3m1",    GroupNameKind::kSchoenflies},
    {"C6",            "6",       GroupNameKind::kSchoenflies},
    {"C3h",           "-6",      GroupNameKind::kSchoenflies},
    {"C6h",           "6/m",     GroupNameKind::kSchoenflies},
    {"D6",            "622",     GroupNameKind::kSchoenflies},
    {"C6v",           "6mm",     GroupNameKind::kSchoenflies},
    {"D3h",           "-6m2",    GroupNameKind::kSchoenflies},
    {"D6h",           "6/mmm",   GroupNameKind::kSchoenflies},
    {"T",             "23",      GroupNameKind::kSchoenflies},
    {"Th",            "m-3",     GroupNameKind::kSchoenflies},
    {"O",             "432",     GroupNameKind::kSchoenflies},
    {"Td",            "-43m",    GroupNameKind::kSchoenflies},
    {"Oh",            "m-3m",    GroupNameKind::kSchoenflies},
    {"Cinf",          "inf",     GroupNameKind::kSchoenflies},
    {"Cinfv",         "infm",    GroupNameKind::kSchoenflies},
    {"Dinf",          "inf2",    GroupNameKind::kSchoenflies},
    {"Cinfh",         "inf/m",   GroupNameKind::kSchoenflies},
    {"Dinfh",         "inf/mm",  GroupNameKind::kSchoenflies},
    {"K",             "infinf",  GroupNameKind::kSchoenflies},
    {"Kh",            "infinfm", GroupNameKind::kSchoenflies},
};

// Space-group symbols from before the double glide plane e (International
// Tables, Vol. A, from its 5th edition, 2002: section 1.3.2 and Table 4.3.2.1),
// in every setting the tables list, with the symbol that replaced each. Many
// papers and databases still write them.
struct OldSpaceGroupSymbol {
  const char* old_symbol;
  const char* symbol;  // as the database names the same setting
};

inline const OldSpaceGroupSymbol OldSpaceGroupSymbolList[] = {
    // No. 39, settings abc, ba-c, cab, -cba, bca, a-cb
    {"Abm2", "Aem2"}, {"Bma2", "Bme2"}, {"B2cm", "B2em"}, {"C2mb", "C2me"}, {"Cm2a", "Cm2e"}, {"Ac2m", "Ae2m"},
    // No. 41
    {"Aba2", "Aea2"}, {"Bba2", "Bbe2"}, {"B2cb", "B2eb"}, {"C2cb", "C2ce"}, {"Cc2a", "Cc2e"}, {"Ac2a", "Ae2a"},
    // No. 64
    {"Cmca", "Cmce"}, {"Ccmb", "Ccme"}, {"Abma", "Aema"}, {"Acam", "Aeam"}, {"Bbcm", "Bbem"}, {"Bmab", "Bmeb"},
    // No. 67
    {"Cmma", "Cmme"}, {"Cmmb", "Cmme"}, {"Abmm", "Aemm"}, {"Acmm", "Aemm"}, {"Bmcm", "Bmem"}, {"Bmam", "Bmem"},
    // No. 68
    {"Ccca", "Ccce"}, {"Cccb", "Ccce"}, {"Abaa", "Aeaa"}, {"Acaa", "Aeaa"}, {"Bbcb", "Bbeb"}, {"Bbab", "Bbeb"},
};

// Where the symmetry elements lie, for the symbols whose class has more than
// one setting; the others have one and no entry. Directions are of the
// lattice (a, b, c of the group's axes).
struct PointGroupSetting {
  const char* symbol;
  const char* axes;
};

inline const PointGroupSetting PointGroupSettingList[] = {
    {"2",     "unique axis b"},
    {"m",     "unique axis b"},
    {"2/m",   "unique axis b"},
    {"112",   "unique axis c"},
    {"11m",   "unique axis c"},
    {"112/m", "unique axis c"},
    {"211",   "unique axis a"},
    {"m11",   "unique axis a"},
    {"2/m11", "unique axis a"},
    {"mm2",   "2-fold axis along c"},
    {"2mm",   "2-fold axis along a"},
    {"m2m",   "2-fold axis along b"},
    {"-42m",  "2-fold axes along a, b"},
    {"-4m2",  "mirrors perpendicular to a, b"},
    {"32",    "as 321: 2-fold axes along a, b, a+b"},
    {"321",   "2-fold axes along a, b, a+b"},
    {"312",   "2-fold axes along a-b, a+2b, 2a+b"},
    {"3m",    "as 3m1: mirrors perpendicular to a, b, a+b"},
    {"3m1",   "mirrors perpendicular to a, b, a+b"},
    {"31m",   "mirrors perpendicular to a-b, a+2b, 2a+b"},
    {"-3m",   "as -3m1: 2-fold axes along a, b, a+b"},
    {"-3m1",  "2-fold axes along a, b, a+b"},
    {"-31m",  "2-fold axes along a-b, a+2b, 2a+b"},
    {"-6m2",  "mirrors perpendicular to a, b, a+b"},
    {"-62m",  "2-fold axes along a, b, a+b"},
};

// The entry's axes; empty when the symbol has none.
std::string_view PointGroupAxes(std::string_view symbol);

// What a group's name was understood as.
struct GroupName {
  // How the words were read when they were not simply the setting's symbol:
  // "Schoenflies D3h", "understood 6m2 as -6m2", "old symbol m3m",
  // "full symbol 4/m 2/m 2/m", "space group 186 P6_3mc"; else empty.
  std::string understood;
  bool from_keys = false;
  const LimitGroupSymbol* limit = nullptr;  // set for a limit group, whose `group` is empty
  PointGroup group;
  std::optional<SpaceGroup> space_group;
};

// ASCII for what papers and keyboards put into symbols (UTF-8): the minus
// sign and dashes as "-", a combining overline or macron on a digit as a "-"
// before it (3̄ is -3), the sign of infinity as "inf", subscript digits as
// "_" and the digit (6₃ is 6_3), subscript letters, full-width forms and
// other spaces as their ASCII; TeX's $, \bar{4}, \overline{3} and \infty
// the same way. Other bytes are kept.
std::string NormalizeGroupText(std::string_view utf8);

// One name (words joined by spaces count as one); nullopt when it names no
// group the tool knows, or a space group in a build without the database.
std::optional<GroupName> FindGroupName(std::string_view text);
// Throws Error saying why when it names none: the names nearest a mistyped
// one, else the forms accepted.
GroupName GetGroupName(std::string_view text);

// "did you mean 6/mmm?" for a text near the name of a point, limit or space
// group; "" when none is near.
std::string GroupNameHint(std::string_view text);

// The words of a command line: one or more generator keys ("[001]=>4+"),
// closed into a group, or one name, which may stand in several words
// (4/m 2/m 2/m, P 63 m c). Throws Error for keys mixed with a name, for two
// names, and as GetGroupName.
GroupName ParseGroupWords(const std::vector<std::string>& words);

// The group, for what needs a finite one; throws Error for a limit group,
// naming `purpose` ("the character table").
const PointGroup& FiniteGroup(const GroupName& name, std::string_view purpose);

// One line for a heading: "Schoenflies D3h: point group -6m2 (mirrors
// perpendicular to a, b, a+b), order 12", "limit group ∞m (C∞v), of infinite
// order: a cone at rest; a poled ceramic". `utf8`: write the sign of
// infinity, else "inf".
std::string GroupHeading(const GroupName& name, bool utf8);

// The Schoenflies symbol of the group's class, the first the list gives it
// ("D4h", "Ci" rather than "S2"); empty for a group of no class.
std::string SchoenfliesSymbol(const PointGroup& group);

// The limit group's symbol (utf8 or with "inf") and Schoenflies symbol.
std::string LimitSymbol(const LimitGroupSymbol& group, bool utf8);
std::string LimitSchoenflies(const LimitGroupSymbol& group, bool utf8);

}  // namespace ombrivax
