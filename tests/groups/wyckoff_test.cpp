#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "groups/spacegroup.hpp"
#include "groups/wyckoff.hpp"

namespace ombrivax {
namespace {

// The three places of an orthorhombic symbol ("2/m", "m", "2" or ".").
std::vector<std::string> Places(const std::string& symbol) {
  std::vector<std::string> places;
  for (std::size_t i = 0; i < symbol.size();) {
    const std::size_t n = symbol.compare(i, 3, "2/m") == 0 ? 3 : 1;
    places.push_back(symbol.substr(i, n));
    i += n;
  }
  return places;
}

// The database writes the symbols of an orthorhombic setting (choice "cab",
// "ba-c", "2bca") in the standard setting's axes: each letter of the choice
// names the standard axis of the setting's a, b, c. Ours are in the setting's
// own axes; this is ours in the standard's.
std::string InStandardAxes(const std::string& symbol, const SpaceGroupSetting& setting) {
  std::string letters;
  for (char c : setting.choice)
    if (c >= 'a' && c <= 'c') letters += c;
  const std::vector<std::string> places = Places(symbol);
  if (setting.number < 16 || setting.number > 74 || letters.size() != 3 || places.size() != 3) return symbol;
  std::vector<std::string> standard(3);
  for (std::size_t i = 0; i < 3; ++i) standard[static_cast<std::size_t>(letters[i] - 'a')] = places[i];
  return standard[0] + standard[1] + standard[2];
}

// Every position of every setting, put as atoms on a generic point of its
// derived coordinates: spglib's dataset must give it the same letter,
// multiplicity and oriented site-symmetry symbol.
TEST(Wyckoff, EverySettingAgreesWithTheDatabase) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "no space-group database in this build";
  int positions = 0, symbols = 0;
  std::string mismatches;
  for (int hall = 1; hall <= 530; ++hall) {
    const WyckoffReport report = MakeWyckoffReport(hall);
    ASSERT_FALSE(report.positions.empty()) << hall;
    // Letters a, b, ... with no gap, the general position last.
    for (std::size_t k = 0; k < report.positions.size(); ++k)
      EXPECT_EQ(report.positions[k].letter, static_cast<char>('a' + report.positions.size() - 1 - k)) << hall;
    EXPECT_EQ(report.positions.front().site_symmetry, "1") << hall;
    for (const WyckoffPosition& p : report.positions) {
      const DatabaseSite site = DatabaseWyckoffSite(report.setting, GenericPoint(p.space));
      ++positions;
      EXPECT_EQ(site.letter, p.letter) << hall << " " << p.coordinates.front();
      EXPECT_EQ(site.multiplicity, p.multiplicity) << hall << " " << p.coordinates.front();
      EXPECT_EQ(p.multiplicity * p.site_order, static_cast<int>(report.setting.operations.size()));
      EXPECT_EQ(p.coordinates.size() * report.centring.size(), static_cast<std::size_t>(p.multiplicity));
      if (site.site_symmetry == InStandardAxes(p.site_symmetry, report.setting))
        ++symbols;
      else
        mismatches += std::to_string(hall) + " " + report.setting.symbol + ":" + report.setting.choice + " " +
                      std::to_string(p.multiplicity) + p.letter + " " + p.coordinates.front() + " ours " +
                      p.site_symmetry + " spglib " + site.site_symmetry + "\n";
    }
  }
  EXPECT_EQ(symbols, positions) << mismatches;
}

}  // namespace
}  // namespace ombrivax

namespace ombrivax {
namespace {

// "x,-x+1/2,1/4": each coordinate a sum of terms, [-+][n[/d]][x|y|z].
AffineSpace ParseTriplet(const std::string& text) {
  AffineSpace s;
  std::array<std::array<Rational, 3>, 3> coefficients{};  // [parameter][coordinate]
  std::size_t coordinate = 0, i = 0;
  while (i <= text.size()) {
    if (i == text.size() || text[i] == ',') {
      ++coordinate, ++i;
      if (i > text.size()) break;
      continue;
    }
    int sign = 1;
    if (text[i] == '+' || text[i] == '-') sign = text[i++] == '-' ? -1 : 1;
    std::int64_t n = 0, d = 1;
    bool digits = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) n = n * 10 + (text[i++] - '0'), digits = true;
    if (i < text.size() && text[i] == '/') {
      d = 0, ++i;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) d = d * 10 + (text[i++] - '0');
    }
    const Rational value(sign * (digits ? n : 1), d);
    if (i < text.size() && text[i] >= 'x' && text[i] <= 'z')
      coefficients[static_cast<std::size_t>(text[i++] - 'x')][coordinate] += value;
    else
      s.point[coordinate] += value;
  }
  for (const auto& row : coefficients)
    if (std::any_of(row.begin(), row.end(), [](const Rational& r) { return !r.is_zero(); })) s.rows.push_back(row);
  return ReducedSpace(s);
}

struct PrintedPosition {
  int hall;
  const char* position;  // multiplicity and letter
  const char* site_symmetry;
  const char* coordinates;  // the first triplet printed
};

// International Tables for Crystallography Vol. A (2016), the tables of the
// space groups: the first triplet of each position (Fd-3m origin choice 1,
// 96h: the origin-2 triplet 0,y,-y in origin-1 coordinates, written as
// another triplet of its orbit).
const PrintedPosition kPrinted[] = {
    {419, "2a", "m.mm", "0,0,0"},          {419, "2b", "m.mm", "0,0,1/2"},
    {419, "4c", "2/m..", "0,1/2,0"},       {419, "4d", "-4..", "0,1/2,1/4"},
    {419, "4e", "2.mm", "0,0,z"},          {419, "4f", "m.2m", "x,x,0"},
    {419, "4g", "m.2m", "x,-x,0"},         {419, "8h", "2..", "0,1/2,z"},
    {419, "8i", "m..", "x,y,0"},           {419, "8j", "..m", "x,x,z"},
    {419, "16k", "1", "x,y,z"},            // P4_2/mnm
    {525, "8a", "-43m", "0,0,0"},          {525, "8b", "-43m", "1/2,1/2,1/2"},
    {525, "16c", ".-3m", "1/8,1/8,1/8"},   {525, "16d", ".-3m", "5/8,5/8,5/8"},
    {525, "32e", ".3m", "x,x,x"},          {525, "48f", "2.mm", "x,0,0"},
    {525, "96g", "..m", "x,x,z"},          {525, "96h", "..2", "1/8,y,-y+1/4"},
    {525, "192i", "1", "x,y,z"},           // Fd-3m, origin choice 1
    {526, "8a", "-43m", "1/8,1/8,1/8"},    {526, "8b", "-43m", "3/8,3/8,3/8"},
    {526, "16c", ".-3m", "0,0,0"},         {526, "16d", ".-3m", "1/2,1/2,1/2"},
    {526, "32e", ".3m", "x,x,x"},          {526, "48f", "2.mm", "x,1/8,1/8"},
    {526, "96g", "..m", "x,x,z"},          {526, "96h", "..2", "0,y,-y"},
    {526, "192i", "1", "x,y,z"},           // Fd-3m, origin choice 2
    {460, "6a", "32", "0,0,1/4"},          {460, "6b", "-3.", "0,0,0"},
    {460, "12c", "3.", "0,0,z"},           {460, "18d", "-1", "1/2,0,0"},
    {460, "18e", ".2", "x,0,1/4"},         {460, "36f", "1", "x,y,z"},  // R-3c, hexagonal axes
    {461, "2a", "32", "1/4,1/4,1/4"},      {461, "2b", "-3.", "0,0,0"},
    {461, "4c", "3.", "x,x,x"},            {461, "6d", "-1", "1/2,0,0"},
    {461, "6e", ".2", "x,-x+1/2,1/4"},     {461, "12f", "1", "x,y,z"},  // R-3c, rhombohedral axes
    {488, "2a", "-3m.", "0,0,0"},          {488, "2b", "-6m2", "0,0,1/4"},
    {488, "2c", "-6m2", "1/3,2/3,1/4"},    {488, "2d", "-6m2", "1/3,2/3,3/4"},
    {488, "4e", "3m.", "0,0,z"},           {488, "4f", "3m.", "1/3,2/3,z"},
    {488, "6g", ".2/m.", "1/2,0,0"},       {488, "6h", "mm2", "x,2x,1/4"},
    {488, "12i", ".2.", "x,0,0"},          {488, "12j", "m..", "x,y,1/4"},
    {488, "12k", ".m.", "x,2x,z"},         {488, "24l", "1", "x,y,z"},  // P6_3/mmc
    {292, "4a", "-1", "0,0,0"},            {292, "4b", "-1", "0,0,1/2"},
    {292, "4c", ".m.", "x,1/4,z"},         {292, "8d", "1", "x,y,z"},  // Pnma
};

TEST(Wyckoff, PositionsAsInternationalTablesPrintThem) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "no space-group database in this build";
  for (const PrintedPosition& printed : kPrinted) {
    const WyckoffReport report = MakeWyckoffReport(printed.hall);
    const std::string name = std::to_string(printed.hall) + " " + printed.position;
    const auto found = std::find_if(report.positions.begin(), report.positions.end(), [&](const WyckoffPosition& p) {
      return std::to_string(p.multiplicity) + p.letter == printed.position;
    });
    ASSERT_NE(found, report.positions.end()) << name;
    EXPECT_EQ(found->site_symmetry, printed.site_symmetry) << name;
    // The printed triplet is an image of ours under an operation of the group.
    const AffineSpace ours = ReducedSpace(found->space);
    const AffineSpace theirs = ParseTriplet(printed.coordinates);
    const bool image = std::any_of(report.setting.operations.begin(), report.setting.operations.end(),
                                   [&](const AffineOperation& g) {
                                     const AffineSpace s = ImageOf(g, theirs);
                                     return s.point == ours.point && s.rows == ours.rows;
                                   });
    EXPECT_TRUE(image) << name << ": " << printed.coordinates << " is no image of " << found->coordinates.front();
  }
  // Every position of the tables' groups is listed above.
  for (int hall : {419, 525, 526, 460, 461, 488, 292})
    EXPECT_EQ(MakeWyckoffReport(hall).positions.size(),
              static_cast<std::size_t>(std::count_if(std::begin(kPrinted), std::end(kPrinted),
                                                     [&](const PrintedPosition& p) { return p.hall == hall; })))
        << hall;
}

TEST(Wyckoff, NamesOfSettings) {
  if (!SpaceGroupsAvailable()) GTEST_SKIP() << "no space-group database in this build";
  const std::pair<const char*, int> cases[] = {
      {"Fd-3m:1", 525}, {"Fd-3m:2", 526}, {"R-3c:H", 460}, {"R-3c:R", 461}, {"-R 3 2\"c", 460},
      {"-F 4vw 2vw 3", 526}, {"hall 292", 292}, {"P 1 1 2_1/b:c-1", 0}, {"P6_3/mmc", 0}, {"hall 531", 0}};
  for (const auto& [text, hall] : cases) {
    const std::optional<int> found = FindHallNumber(text);
    EXPECT_EQ(found.value_or(0), hall) << text;
  }
}

}  // namespace
}  // namespace ombrivax
