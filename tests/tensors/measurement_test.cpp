// Constants as papers write them: names in any case, "=" and a unit after
// the number, the upper triangle of a symmetric matrix; a decimal comma and
// magnitudes no crystal has in the unit taken are refused with what to write.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tensors/measurement.hpp"
#include "tensors/units.hpp"
#include "tests/support/errors.hpp"

using namespace ombrivax;
using ombrivax::test::ErrorOf;

namespace {

TensorForm InTables(const std::string& type, const std::string& group) {
  TensorForm form = SolveTensorForm(GetTensorType(type), GeneratePointGroup(GetPointGroup(group)));
  ApplyTableFactors(form);
  return form;
}

}  // namespace

TEST(Measurement, ReadsConstantsAsPapersWriteThem) {
  const TensorForm cubic = InTables("elastic", "m-3m");
  const std::vector<double> plain = ReadMeasurement(cubic, "c11 165.7 c12 63.9 c44 79.6", "plain");
  const StressUnit* unit = &StressUnitList[0];
  for (const char* text : {"C11 165.7 C12 63.9 C44 79.6", "c11 = 165.7 GPa\nc12 = 63.9 GPa\nc44 = 79.6 GPa\n",
                           "C11: 165.7GPa, C12: 63.9gpa, C66 = 79.6"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadMeasurement(cubic, text, "paper", nullptr, &unit), plain);
  }
  EXPECT_STREQ(unit->name, "GPa");
  ReadMeasurement(cubic, "c11 165.7 c12 63.9 c44 79.6", "none", nullptr, &unit);
  EXPECT_EQ(unit, nullptr);
  // Third-order constants are C111 in Brugger's tables, read as c111 too.
  const TensorForm third = InTables("third-order-elastic", "m-3m");
  const std::string brugger = "C111 -1 C112 -2 C123 -3 C144 -4 C155 -5 C456 -6";
  std::string lower = brugger;
  for (char& c : lower) c = c == 'C' ? 'c' : c;
  EXPECT_EQ(ReadMeasurement(third, lower, "lower"), ReadMeasurement(third, brugger, "upper"));
  // The 21 numbers of the upper triangle, as tables print a triclinic matrix.
  const TensorForm triclinic = InTables("elastic", "1");
  std::string upper, full;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const std::string cell = std::to_string(10 * std::min(i, j) + std::max(i, j)) + " ";
      full += cell;
      if (j >= i) upper += cell;
    }
  EXPECT_EQ(ReadMeasurement(triclinic, upper, "upper"), ReadMeasurement(triclinic, full, "full"));
  // The piezo-optic matrix has pi_IJ != pi_JI: 21 numbers are no matrix of it.
  EXPECT_NE(ErrorOf([&] { ReadMeasurement(InTables("piezo-optic", "1"), upper, "p"); }), "(no error)");
}

TEST(Measurement, RefusesWhatReadsAsSomethingElse) {
  const TensorForm cubic = InTables("elastic", "m-3m");
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"c11 86,6 c12 40 c44 30",
       "\"t\", line 1: \"86,6\" has a decimal comma, which reads as two numbers: write the decimal point (86.6); "
       "commas separate numbers"},
      {"86,6 40 40 0 0 0", "\"86,6\" has a decimal comma"},
      {"c11 86.6 GPa c12 400 kbar c44 30", "the values are given in GPa and in kbar: give every value in one unit"},
  };
  for (const auto& c : cases)
    EXPECT_NE(ErrorOf([&] { ReadMeasurement(cubic, c.text, "\"t\""); }).find(c.message), std::string::npos) << c.text;
  // Commas that separate numbers stay separators.
  EXPECT_EQ(ReadMeasurement(cubic, "c11,86.6,c12,40,c44,30", "csv"), ReadMeasurement(cubic, "c11 86.6 c12 40 c44 30", "t"));
}

TEST(Units, MagnitudesNamesTheUnitTheyFit) {
  EXPECT_STREQ(FindStressUnit("gpa")->name, "GPa");
  EXPECT_STREQ(FindStressUnit("MBAR")->name, "Mbar");
  EXPECT_EQ(FindStressUnit("psi"), nullptr);
  const StressUnit& gpa = GetStressUnit("GPa");
  EXPECT_EQ(ErrorOf([&] { CheckStiffnessMagnitude(1079, gpa, false); }), "(no error)");  // diamond's C11
  EXPECT_EQ(ErrorOf([&] { CheckStiffnessMagnitude(2.47, gpa, false); }), "(no error)");  // caesium's C11
  EXPECT_EQ(ErrorOf([&] { CheckStiffnessMagnitude(8.66e10, gpa, false); }),
            "the largest diagonal entry, 8.66e+10 GPa, is no crystal's stiffness (a crystal's largest diagonal entry "
            "lies between 0.1 and 5000 GPa; diamond's C11 is 1079 GPa): 8.66e+10 is a stiffness in Pa, give <units> Pa");
  EXPECT_NE(ErrorOf([&] { CheckStiffnessMagnitude(1e10, gpa, false); }).find("no crystal's stiffness"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { CheckStiffnessMagnitude(86600, gpa, false); }).find("a stiffness in MPa"), std::string::npos);
  // Quartz's S11 = 0.0128 1/GPa; in 1/Pa it is 1.28e-11.
  EXPECT_EQ(ErrorOf([&] { CheckStiffnessMagnitude(0.0128, gpa, true); }), "(no error)");
  EXPECT_NE(ErrorOf([&] { CheckStiffnessMagnitude(1.28e-11, gpa, true); }).find("a compliance in 1/Pa"), std::string::npos);
}

TEST(Units, DensityWithItsUnit) {
  // Quartz: 2648 kg/m^3.
  for (const char* text : {"2.648", "2.648g/cm3", "2.648 g/cm^3", "2.648 g/cm\u00b3", "2648kg/m3", "2648 KG/M3"})
    EXPECT_DOUBLE_EQ(ReadDensity(text), 2.648) << text;
  EXPECT_EQ(ErrorOf([] { ReadDensity("2648"); }),
            "<density> \"2648\" is no crystal's density (between 0.05 and 30 g/cm3: solid hydrogen's is 0.086, "
            "osmium's 22.6): 2648 is a density in kg/m3: write 2648kg/m3 or 2.648");
  EXPECT_NE(ErrorOf([] { ReadDensity("2.648kg/m3"); }).find("2.648 is a density in g/cm3"), std::string::npos);
  EXPECT_NE(ErrorOf([] { ReadDensity("2,648"); }).find("decimal comma"), std::string::npos);
  EXPECT_NE(ErrorOf([] { ReadDensity("2.6 lb/ft3"); }).find("\"lb/ft3\" is no unit of density"), std::string::npos);
}
