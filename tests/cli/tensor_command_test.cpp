/*
 * Runs the command-line tool with lists of arguments and compares what it prints, mainly for the
 * tensor command, with forms known from crystal physics. A run comes back as an exit status, the
 * output and the error text; a test usually asserts the status first, because the later
 * comparisons tell little once a run has failed. Whole lines are compared where the layout
 * matters, fragments elsewhere, and a fragment with a newline at both ends pins a complete line of
 * the output. The tests share no state, so they can run in any order, and the table-driven ones
 * put their case into the trace to show which row failed.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/cli_runner.hpp"
#include "tests/support/process.hpp"

using ombrivax::test::Cli;
using ombrivax::test::Contains;
using ombrivax::test::ErrorOf;
using ombrivax::test::Lines;
using ombrivax::test::ProcessResult;
using ombrivax::test::RunProcess;
using ombrivax::test::TempDir;

// Nye's table for quartz (32, 2-fold axis along x) and the IEEE standard's
// matrix notation: d11, d12 = -d11, d14, d25 = -d14, d26 = -2 d11.
TEST(CliTensor, PrintsQuartzPiezoelectricFormAsTheTablesDo) {
  const ProcessResult r = Cli({"tensor", "piezoelectric", "32"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  // The opening of the report, line for line, column widths included. The factors of 2 show in the
  // relations: d26 = 2 d_212 = -2 d_111 = -2 d11, while d25 = 2 d_231 = -2 d_123 = -d14, because
  // d14 already carries the same factor. Any change to a heading or to the padding of the matrix
  // has to be made here too.
  const std::vector<std::string> head = {
      "piezoelectric tensor d (piezoelectric strain coefficients), Jahn symbol V[V2]: rank 3, polar, d_ijk = d_ikj",
      "defined by P_i = d_ijk sigma_jk: polarization from stress (and eps_jk = d_ijk E_i)",
      "point group 32 (as 321: 2-fold axes along a, b, a+b), order 6",
      "independent components: 2 (d11, d14)",
      "",
      "matrix notation d_iL, L = 1 2 3 4 5 6 for the index pairs 11 22 33 23 31 12;",
      "d_iL = d_ijk times 2 when L is 4, 5 or 6 (d14 = 2 d_123),",
      "as in the standard tables (IEEE Std 176; Nye, ch. VII);",
      "free components: the longitudinal ones first, then the earliest by name (tables may quote an equal one).",
      "          1       2       3       4       5       6",
      "  1     d11    -d11       0     d14       0       0",
      "  2       0       0       0       0    -d14  -2 d11",
      "  3       0       0       0       0       0       0",
      "",
      "d12 = -d11",
      "d25 = -d14",
      "d26 = -2 d11",
      "",
  };
  // Has to be an ASSERT: the next line builds a vector from the first head.size() lines, and with
  // fewer lines that iterator would run past the end.
  ASSERT_GE(lines.size(), head.size()) << r.out;
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + head.size()), head) << r.out;
  // The keys are searched only from the first "operations" on, so that nothing in the heading or
  // the matrix above can satisfy them.
  const std::string operations(r.out.substr(r.out.find("operations")));
  for (const char* key : {"[000]=>1+", "[001]=>H3+", "[001]=>H3+(2)", "[100]=>H2+", "[010]=>H2+", "[110]=>H2+"})
    EXPECT_TRUE(Contains(operations, key)) << key << "\n" << r.out;
  EXPECT_TRUE(Contains(operations, "x along a, y along b*")) << r.out;

  // The plain components: d26 = d_212 = -d_111.
  const ProcessResult plain = Cli({"tensor", "piezoelectric", "32", "--notation", "components"});
  // With components the entries are bare tensor components, so the relation for d26 loses its 2
  // and reads -d11. The newlines around it make the whole line match, so the tables' "-2 d11"
  // could not pass for it.
  ASSERT_EQ(plain.status, 0) << plain.err;
  EXPECT_TRUE(Contains(plain.out, "each entry is the tensor component itself (d14 = d_123), with no factors; the "
                                  "standard tables (IEEE Std 176; Nye, ch. VII) put factors of 2"))
      << plain.out;
  EXPECT_TRUE(Contains(plain.out, "\nd26 = -d11\n")) << plain.out;
}

// Nye's hexagonal stiffness and compliance matrices: c66 = (c11 - c12)/2,
// s66 = 2 (s11 - s12); trigonal -3m: s24 = -s14, s56 = 2 s14.
TEST(CliTensor, PrintsElasticFormsAsNyesTablesDo) {
  const ProcessResult c = Cli({"tensor", "elastic", "6/mmm"});
  ASSERT_EQ(c.status, 0) << c.err;
  // Stiffness has no factors, so c66 is c_1212 itself, which is (c11 - c12)/2. The matrix row is
  // matched with its padding: the columns widen to hold the longest entry, here that of c66.
  for (const char* part : {
           "elastic tensor c (elastic stiffness), Jahn symbol [[V2]2]: rank 4, polar, c_ijkl = c_jikl = c_ijlk = c_klij\n",
           "independent components: 5 (c11, c12, c13, c33, c44)\n",
           "each entry is the tensor component itself (c44 = c_2323), with no factors, as in Nye, ch. VIII; IEEE Std 176;\n",
           "  6              0              0              0              0              0  (c11 - c12)/2\n",
           "\nc66 = (c11 - c12)/2\n"})
    EXPECT_TRUE(Contains(c.out, part)) << part << "\n" << c.out;
  const ProcessResult s = Cli({"tensor", "compliance", "-3m"});
  ASSERT_EQ(s.status, 0) << s.err;
  // Compliance doubles once for each index that is 4, 5 or 6. So s66 = 4 s_1212 = 4 (s11 - s12)/2
  // = 2 (s11 - s12), and s56 = 4 s_3112 = 2 s14, since s14 = 2 s_1123 has only one doubled index.
  for (const char* part : {"s_LM = s_ijkl times 2 for each of L, M that is 4, 5 or 6 (s14 = 2 s_1123, s44 = 4 s_2323),\n",
                           "  5              0              0              0              0            s44          2 s14\n",
                           "\ns24 = -s14\n", "\ns56 = 2 s14\n", "\ns66 = 2 (s11 - s12)\n"})
    EXPECT_TRUE(Contains(s.out, part)) << part << "\n" << s.out;
  // Only the second index M doubles here, which gives a third rule beside those of stiffness and
  // compliance: pi66 = 2 pi_1212 = pi11 - pi12, with neither the 1/2 of c66 nor the 2 of s66.
  const ProcessResult pi = Cli({"tensor", "piezo-optic", "6/mmm"});
  EXPECT_TRUE(Contains(pi.out, "pi_LM = pi_ijkl times 2 when M is 4, 5 or 6 (pi14 = 2 pi_1123, pi41 = pi_2311),\n"))
      << pi.out;
  EXPECT_TRUE(Contains(pi.out, "\npi66 = pi11 - pi12\n")) << pi.out;
  const ProcessResult q = Cli({"tensor", "electrostriction", "m-3m"});
  EXPECT_TRUE(Contains(q.out, "conventions for Q vary, this is the one of the compliances s")) << q.out;
}

// Nye's table of 4mm and 3m gives r42 = r51; the tables of BaTiO3 (4mm) and
// LiNbO3 (3m) quote r51, which the tables' notation keeps free; the rule's
// r42 stays with --notation components. The header says which.
TEST(CliTensor, SaysWhichOfEqualComponentsItKeepsFree) {
  // In each of these groups r42 and r51 are equal, whether or not the group has mirror planes, so
  // the heading must name the exception for all of them.
  for (const char* group : {"4mm", "3m", "6mm", "4", "6"}) {
    SCOPED_TRACE(group);
    const ProcessResult r = Cli({"tensor", "electro-optic", group});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.out, "free components: the longitudinal ones first, then the earliest by name, but r51 "
                                "rather than the equal r42 as the tables name it (--notation components keeps the "
                                "rule).\n"))
        << r.out;
    EXPECT_TRUE(Contains(r.out, "\nr42 = r51\n")) << r.out;
    // The same group under the plain rule: r42 comes before r51 by name, so it stays free and the
    // relation turns round to r51 = r42.
    const ProcessResult rule = Cli({"tensor", "electro-optic", group, "--notation", "components"});
    ASSERT_EQ(rule.status, 0) << rule.err;
    EXPECT_TRUE(Contains(rule.out, "free components: the longitudinal ones first, then the earliest by name: r42, "
                                   "where tables of BaTiO3 and LiNbO3 quote the equal r51.\n"))
        << rule.out;
    EXPECT_TRUE(Contains(rule.out, "\nr51 = r42\n")) << rule.out;
    // The same tensor either way: each form's matrix has r42 and r51 as one entry.
    EXPECT_EQ(Lines(r.out).size(), Lines(rule.out).size());
  }
  // 422 has r41 and r52 = -r41: no r51 = r42, the general line.
  const ProcessResult q = Cli({"tensor", "electro-optic", "422"});
  // The sentence about r51 may appear only where the equality holds. The sign in r52 = -r41
  // belongs to another pair, so the ordinary wording is expected.
  EXPECT_TRUE(Contains(q.out, "then the earliest by name (tables may quote an equal one).\n")) << q.out;
}

// Looks only at the line with the count, over many types and groups, so a row costs one line and
// says nothing of the matrix below it.
TEST(CliTensor, CountsForTextbookCases) {
  struct Case {
    // The arguments after the program's name: the command, then the type, then the group. The
    // trace reads positions 1 and 2, so a row needs all three.
    std::vector<std::string> args;
    // The beginning of the expected line. A row that ends in "(" fixes the number and leaves the
    // names of the free components open.
    std::string count_line;
  };
  // The counts can be checked by hand. For V8 in m-3m, average the eighth power of the trace over
  // the 24 rotations: the identity gives 3^8 = 6561, the eight 3-fold ones 0, and the other
  // fifteen 1 each, so (6561 + 15)/24 = 274. The inversion changes nothing at even rank. For
  // elastic in -1 a symmetric 6 by 6 matrix leaves 6 * 7/2 = 21.
  const Case cases[] = {
      {{"tensor", "elastic", "-1"}, "independent components: 21 ("},
      {{"tensor", "elastic", "-3m1"}, "independent components: 6 (c11, c12, c13, c14, c33, c44)"},
      {{"tensor", "piezoelectric", "-43m"}, "independent components: 1 (d14)"},
      {{"tensor", "piezoelectric", "432"}, "independent components: 0"},
      {{"tensor", "pyroelectric", "4mm"}, "independent components: 1 (p3)"},
      {{"tensor", "pyroelectric", "422"}, "independent components: 0"},
      {{"tensor", "optical-activity", "-42m"}, "independent components: 1 (g11)"},
      {{"tensor", "photoelastic", "m-3m"}, "independent components: 3 (p11, p12, p44)"},
      {{"tensor", "electro-optic", "4mm"}, "independent components: 3 (r13, r33, r51)"},
      {{"tensor", "electro-optic", "3m"}, "independent components: 4 (r13, r22, r33, r51)"},  // Nye; LiNbO3
      {{"tensor", "rank=2,axial", "4mm"}, "independent components: 1 (T12)"},
      {{"tensor", "rank=2,axial", "-6"}, "independent components: 0"},
      // Fumi and Brugger: third-order elastic constants.
      {{"tensor", "third-order-elastic", "m-3m"}, "independent components: 6 (C111, C112, C123, C144, C155, C456)"},
      {{"tensor", "[[V2]3]", "-3"}, "independent components: 20 ("},
      {{"tensor", "V8", "m-3m"}, "independent components: 274 ("},
      {{"tensor", "hall", "6/mmm"}, "independent components: 2 (R123, R132)"},
      {{"tensor", "magnetization", "4/m"}, "independent components: 1 (M3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const ProcessResult r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    // Finds the line by its first word and not by its position, because the number of lines above
    // it depends on the type.
    const auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("independent"); });
    // Must stop the test when the line is missing, since the next statement dereferences the
    // iterator.
    ASSERT_NE(it, lines.end()) << r.out;
    // Cuts the printed line to the length of the expected text. A printed line that is shorter
    // stays as it is and then differs, so it fails rather than passes.
    EXPECT_EQ(it->substr(0, c.count_line.size()), c.count_line);
  }
  const ProcessResult r = Cli({"tensor", "electro-optic", "4mm"});
  EXPECT_TRUE(Contains(r.out, "\nr42 = r51\n")) << r.out;
}

// Types given by a symbol have no preset's name or letter, so the output calls the tensor T and
// spells out its symmetry. Types that time reversal acts on also get a note when the group has no
// operation that carries it.
TEST(CliTensor, JahnSymbolsAndTimeOddTypesSayWhatTheyAre) {
  const ProcessResult toec = Cli({"tensor", "[[V2]3]", "6/mmm"});
  ASSERT_EQ(toec.status, 0) << toec.err;
  // The numbers add up: three interchangeable indices from 1 to 6 give 6 * 7 * 8/6 = 56 entries,
  // of which 10 are free, 36 are 0 and the remaining 10 follow from the free ones. As no factors
  // are used, T456 = (-T144 + T155)/2 relates plain components.
  for (const char* part : {
           "tensor T, Jahn symbol [[V2]3]: rank 6, polar, T_ijklmn = T_jiklmn = T_ijlkmn = T_ijklnm = T_klijmn = T_ijmnkl\n",
           "independent components: 10 (T111, T112, T113, T123, T133, T144, T155, T222, T333, T344)\n",
           "matrix notation T_LMN, L, M, N = 1 2 3 4 5 6 for the index pairs 11 22 33 23 31 12;\n",
           "\nthe other components:\nT122 = T111 + T112 - T222\n", "\nT456 = (-T144 + T155)/2\n",
           "\nand every other component is 0 (36 of them)\n"})
    EXPECT_TRUE(Contains(toec.out, part)) << part << "\n" << toec.out;
  const ProcessResult m = Cli({"tensor", "aeV", "m-3m"});
  ASSERT_EQ(m.status, 0) << m.err;
  // An "a" in the symbol marks a quantity that time reversal turns into its negative. m-3m
  // contains no such operation, so the note must say that the letter had no effect.
  EXPECT_TRUE(Contains(m.out, "tensor T, Jahn symbol aeV: rank 1, axial, time-odd\ntime-odd: no operation of this "
                              "group carries time reversal, so the factor a changes nothing here"))
      << m.out;
  // Without time reversal in the group a star restricts nothing, and the
  // output says which group would: the grey one of a crystal without order.
  const ProcessResult sigma = Cli({"tensor", "conductivity", "4/m"});
  ASSERT_EQ(sigma.status, 0) << sigma.err;
  EXPECT_TRUE(Contains(sigma.out, "time reversal: no operation of this group carries it, so the star in [V2]* changes "
                                  "nothing here; a crystal without magnetic order has the grey group 4/m1'"))
      << sigma.out;
  // The antisymmetric part survives in 4/m, so sigma12 is free. With time reversal in the group
  // the pair would be symmetric, and a 4-fold axis along z then makes sigma12 zero.
  EXPECT_TRUE(Contains(sigma.out, "independent components: 3 (sigma11, sigma12, sigma33)\n")) << sigma.out;
  // A limit group cannot be made grey: the note says how to write the type.
  const ProcessResult fibre = Cli({"tensor", "thermal-conductivity", "inf/m"});
  EXPECT_TRUE(Contains(fibre.out, "for a material without magnetic order, where time reversal is a symmetry, drop the "
                                  "star and write the pair as it then comes out ([V2]* as [V2]"))
      << fibre.out;
  // V2* is restricted by the operations without time reversal in any group.
  const ProcessResult seebeck = Cli({"tensor", "seebeck", "4/m"});
  ASSERT_EQ(seebeck.status, 0) << seebeck.err;
  // The note would mislead here, since for V2* it is not true that a grey group restricts the
  // tensor further, so its absence is what counts.
  EXPECT_FALSE(Contains(seebeck.out, "time reversal: no operation")) << seebeck.out;
  // Braces stand for an antisymmetric pair and brackets for a symmetric one, hence the minus sign
  // in T_ijk = -T_jik.
  const ProcessResult hall = Cli({"tensor", "e{V2}V", "4/mmm"});
  EXPECT_TRUE(Contains(hall.out, "Jahn symbol e{V2}V: rank 3, axial, T_ijk = -T_jik\n")) << hall.out;
}

// Time reversal in magnetic groups: Cr2O3 (-3'm') has the magnetoelectric
// alpha11 = alpha22 and alpha33; the rutile antiferromagnets CoF2, MnF2
// (4'/mmm') the piezomagnetic Lambda14 = Lambda25 and Lambda36; a grey group
// allows no time-odd tensor, and 4/mm'm' a magnetization along z.
TEST(CliTensor, TimeOddTensorsInMagneticGroups) {
  struct Case {
    std::vector<std::string> args;
    // Fragments that must all occur in the output of the one run, in no particular order.
    std::vector<std::string> parts;
  };
  // The rows come in contrasting sets. 4'/mmm' and 4'/mm'm differ only in which set of mirrors
  // carries the prime, and the free pair moves from Lambda14, Lambda36 to Lambda15, Lambda31. In
  // 4/mmm1' time reversal alone is an operation, so M = -M and nothing is left, while the elastic
  // tensor, which is even, keeps its six components.
  const Case cases[] = {
      {{"tensor", "magnetoelectric", "-3'm'"},
       {"independent components: 2 (alpha11, alpha33)\n", "\nalpha22 = alpha11\n"}},
      {{"tensor", "piezomagnetic", "4'/mmm'"}, {"independent components: 2 (Lambda14, Lambda36)\n", "\nLambda25 = Lambda14\n"}},
      {{"tensor", "piezomagnetic", "4'/mm'm"},
       {"independent components: 2 (Lambda15, Lambda31)\n", "\nLambda24 = -Lambda15\n", "\nLambda32 = -Lambda31\n"}},
      {{"tensor", "magnetization", "4/mmm1'"}, {"independent components: 0\n"}},
      {{"tensor", "magnetization", "4/mm'm'"}, {"independent components: 1 (M3)\n"}},
      {{"tensor", "elastic", "4/mmm1'"}, {"independent components: 6 (c11, c12, c13, c33, c44, c66)\n"}},
      // Onsager's relations (Kleiner, Phys. Rev. 142 (1966) 318): the
      // conductivity of a ferromagnet magnetized along z has its Hall part,
      // that of a paramagnet is Nye's symmetric one.
      {{"tensor", "conductivity", "4/mm'm'"},
       {"Jahn symbol [V2]*: rank 2, polar, time reversal takes sigma_ij to sigma_ji\n",
        "independent components: 3 (sigma11, sigma12, sigma33)\n", "\nsigma21 = -sigma12\nsigma22 = sigma11\n"}},
      {{"tensor", "conductivity", "4/mmm1'"}, {"independent components: 2 (sigma11, sigma33)\n"}},
      {{"tensor", "seebeck", "4/mm'm'"},
       {"Jahn symbol V2*: rank 2, polar, time reversal takes it to another tensor\n",
        "independent components: 3 (S11, S12, S33)\n"}},
      {{"tensor", "anomalous-hall", "m'm'm"}, {"independent components: 1 (sigma12)\n", "\n  2  -sigma12         0         0\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const ProcessResult r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    // Every group in the table has operations with time reversal, so the remark that none does
    // must not be printed.
    EXPECT_FALSE(Contains(r.out, "time-odd: no operation")) << r.out;
    for (const auto& part : c.parts) EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  }
}

// Limit groups through their 12-fold stand-ins: a poled ceramic (infm) has
// Nye's d31, d33, d15 with d32 = d31, d24 = d15; an isotropic body two
// elastic constants with c44 = (c11 - c12)/2 and three third-order ones.
TEST(CliTensor, LimitGroupsGiveTheirContinuousForms) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> parts;
  };
  // Optical activity separates the two spherical groups: infinf has rotations only and leaves g11,
  // whereas infinfm contains the inversion, under which an axial tensor of rank 2 changes sign, so
  // g = -g = 0. The elastic rows show the same narrowing: around one axis c44 is still free, and
  // in every direction it becomes (c11 - c12)/2.
  const Case cases[] = {
      {{"tensor", "piezoelectric", "infm"},
       {"independent components: 3 (d15, d31, d33)\n", "\nd24 = d15\n", "\nd32 = d31\n"}},
      {{"tensor", "elastic", "inf/mm"}, {"independent components: 5 (c11, c12, c13, c33, c44)\n", "\nc66 = (c11 - c12)/2\n"}},
      {{"tensor", "elastic", "infinfm"}, {"independent components: 2 (c11, c12)\n", "\nc44 = (c11 - c12)/2\n"}},
      {{"tensor", "third-order-elastic", "Kh"}, {"independent components: 3 (C111, C112, C123)\n"}},
      {{"tensor", "optical-activity", "infinf"}, {"independent components: 1 (g11)\n"}},
      {{"tensor", "optical-activity", "infinfm"}, {"independent components: 0\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args[2]);
    const ProcessResult r = Cli(c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const auto& part : c.parts) EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;
  }
}

// A group may be given by keys of some of its operations instead of a name. The tool multiplies
// them out, then names the group if it is in a standard setting and only its class if it is not.
TEST(CliTensor, GeneratorKeysCloseIntoTheGroup) {
  // A 4-fold rotation about z and a mirror perpendicular to x generate all 8 operations of 4mm, so
  // two keys are enough and the report gives the order of the closed group.
  const ProcessResult r = Cli({"tensor", "pyroelectric", "[001]=>4+", "[100]=>2-(m)"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[1], "defined by dP_i = p_i dT: change of polarization with temperature");
  EXPECT_EQ(lines[2], "point group 4mm (generated by the keys), order 8");
  EXPECT_EQ(lines[3], "independent components: 1 (p3)");

  // In hexagonal axes [210] is 2a + b, which lies 30 degrees from x when x is along a: (2 - 1/2,
  // sqrt(3)/2) = (3/2, sqrt(3)/2). The axis is thus neither x, y nor z, and the relations pick up
  // square roots.
  const ProcessResult tilted = Cli({"tensor", "permittivity", "[210]=>H2+"});
  ASSERT_EQ(tilted.status, 0) << tilted.err;
  EXPECT_TRUE(Contains(tilted.out, "point group generated by the keys, of class 2 but not in its standard setting"))
      << tilted.out;
  // The axis n = (sqrt(3)/2, 1/2, 0) is a principal direction. With principal values u along n and
  // v across it in the plane, eps12 = (u - v) sqrt(3)/4 and eps11 - eps22 = (u - v)/2, so their
  // ratio is sqrt(3)/2.
  EXPECT_TRUE(Contains(tilted.out, "\neps12 = sqrt(3) (eps11 - eps22)/2\n")) << tilted.out;
  // As n is a principal direction, the z component of eps times n vanishes: sqrt(3)/2 eps13 + 1/2
  // eps23 = 0, which gives the factor -sqrt(3).
  EXPECT_TRUE(Contains(tilted.out, "\neps23 = -sqrt(3) eps13\n")) << tilted.out;

  // Entries too long for a column are named in the matrix and given below.
  const ProcessResult d = Cli({"tensor", "piezoelectric", "[210]=>H2+"});
  ASSERT_EQ(d.status, 0) << d.err;
  for (const auto& line : Lines(d.out)) {
    // The rows of the matrix are recognised by their label, two spaces and the row number. Only
    // they are held to 100 characters; the relations below may be longer.
    if (line.starts_with("  1 ") || line.starts_with("  2 ") || line.starts_with("  3 ")) {
      EXPECT_LE(line.size(), 100u) << line;
    }
  }
  // Three parts belong together: the star in the matrix, the line that explains it and the full
  // relation below. Without the last the entry would be lost to the reader.
  EXPECT_TRUE(Contains(d.out, "d16*")) << d.out;
  EXPECT_TRUE(Contains(d.out, "(* too long for the matrix: given below)\n")) << d.out;
  EXPECT_TRUE(Contains(d.out, "\nd16 = sqrt(3) d11 - sqrt(3)/3 d12 - 2 d22\n")) << d.out;
}

// Covers the cases at the edges, where the general wording would read badly: no index at all,
// everything free, everything zero, and a symmetry that is given twice.
TEST(CliTensor, SmallFormsReadNaturally) {
  const ProcessResult scalar = Cli({"tensor", "rank=0", "m-3m"});
  ASSERT_EQ(scalar.status, 0) << scalar.err;
  EXPECT_TRUE(Contains(scalar.out, "\nthe scalar T is free\n")) << scalar.out;
  // A general routine that lists each component with its relation would print the scalar as equal
  // to itself.
  EXPECT_FALSE(Contains(scalar.out, "T = T")) << scalar.out;
  const ProcessResult pseudo = Cli({"tensor", "rank=0,axial", "m"});
  // An axial tensor of rank 0 changes sign under a mirror, so in m it satisfies T = -T and must be
  // 0, unlike the true scalar above.
  EXPECT_TRUE(Contains(pseudo.out, "\nT = 0\n")) << pseudo.out;
  const ProcessResult all_free = Cli({"tensor", "rank=3", "1"});
  ASSERT_EQ(all_free.status, 0) << all_free.err;
  // Group 1 holds only the identity, so all 27 components are free. The blank lines are part of
  // the match: one sentence stands where the list of relations would be, with the operations right
  // after it.
  EXPECT_TRUE(Contains(all_free.out, "\n\nevery component is free\n\noperations")) << all_free.out;
  EXPECT_FALSE(Contains(all_free.out, "the other components:")) << all_free.out;
  const ProcessResult list = Cli({"tensor", "rank=3", "-6"});
  // -6 leaves T_111 and T_222 (Nye's d11 and d22).
  EXPECT_TRUE(Contains(list.out, "independent components: 2 (T111, T222)\n")) << list.out;
  EXPECT_TRUE(Contains(list.out, "\nthe other components:\nT112 = -T222\n")) << list.out;
  // 27 components less 2 free and 6 dependent ones leave 19. T111 fixes T122, T212 and T221, and
  // T222 fixes T112, T121 and T211, each with the opposite sign.
  EXPECT_TRUE(Contains(list.out, "\nand every other component is 0 (19 of them)\n")) << list.out;
  // Naming the same symmetry twice must give it once in the heading, not T_ij = T_ji = T_ji.
  const ProcessResult twice = Cli({"tensor", "rank=2,sym=12,sym=12", "1"});
  EXPECT_TRUE(Contains(twice.out, ": rank 2, polar, T_ij = T_ji\n")) << twice.out;
  // The antisymmetric fourth power of three dimensions has no component.
  const ProcessResult none = Cli({"tensor", "{V4}", "m-3m"});
  ASSERT_EQ(none.status, 0) << none.err;
  EXPECT_TRUE(Contains(none.out, "independent components: 0\n\nevery component is 0")) << none.out;
  // The usual heading about which components are kept free has no meaning when there are none, so
  // the word must not occur at all.
  EXPECT_FALSE(Contains(none.out, "free")) << none.out;
}

// The JSON is matched as text, so the order of the keys and the absence of spaces are part of what
// is fixed here, not only the values.
TEST(CliTensor, JsonGivesCountFreeAndEveryDependentComponent) {
  const ProcessResult r = Cli({"tensor", "elastic", "6/mmm", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The whole object is on one line, which lets a script read one result per line.
  ASSERT_EQ(Lines(r.out).size(), 1u);
  // A dependent component lists its terms in the free ones: c66 has 1/2 of c11 and -1/2 of c12. A
  // component that is zero is still listed, with empty terms, as c14 shows. Coefficients are
  // strings, so that fractions and roots stay exact.
  for (const char* part : {
           "{\"type\":{\"name\":\"elastic\",\"symbol\":\"c\",\"jahn\":\"[[V2]2]\",\"rank\":4,\"parity\":\"polar\","
           "\"time\":\"even\",",
           "\"matrix_notation\":true,\"notation\":\"tables\","
           "\"definition\":\"sigma_ij = c_ijkl eps_kl: stress from strain\"}",
           "\"group\":{\"symbol\":\"6/mmm\",\"class\":\"6/mmm\",\"axes\":\"hexagonal\",\"order\":24,",
           "{\"kind\":\"3\",\"key\":\"[001]=>H3+\",\"matrix\":[[0,-1,0],[1,-1,0],[0,0,1]]}",
           "\"count\":5,\"free\":[{\"name\":\"c11\",\"indices\":[1,1,1,1],\"factor\":\"1\"},"
           "{\"name\":\"c12\",\"indices\":[1,1,2,2],\"factor\":\"1\"},",
           "{\"name\":\"c66\",\"indices\":[1,2,1,2],\"factor\":\"1\",\"terms\":[{\"free\":\"c11\",\"coefficient\":\"1/2\"},"
           "{\"free\":\"c12\",\"coefficient\":\"-1/2\"}]}",
           "{\"name\":\"c14\",\"indices\":[1,1,2,3],\"factor\":\"1\",\"terms\":[]}",
       })
    EXPECT_TRUE(Contains(r.out, part)) << part << "\n" << r.out;

  // The coefficients already include the factor: s66 = 4 s_1212 and s_1212 = (s11 - s12)/2 give 2
  // and -2. A reader who wants the tensor component divides by the factor.
  const ProcessResult s = Cli({"tensor", "compliance", "6/mmm", "--json"});
  EXPECT_TRUE(Contains(s.out, "{\"name\":\"s66\",\"indices\":[1,2,1,2],\"factor\":\"4\",\"terms\":[{\"free\":\"s11\","
                              "\"coefficient\":\"2\"},{\"free\":\"s12\",\"coefficient\":\"-2\"}]}"))
      << s.out;
  // The option stands before the type here, so its position among the arguments must not matter. A
  // vector left alone by the 2-fold axis lies along it, and with the axis 30 degrees from x that
  // means p2 = p1 tan 30 = sqrt(3)/3 p1.
  const ProcessResult tilted = Cli({"tensor", "--json", "pyroelectric", "[210]=>H2+"});
  ASSERT_EQ(tilted.status, 0) << tilted.err;
  EXPECT_TRUE(Contains(tilted.out, "{\"name\":\"p2\",\"indices\":[2],\"factor\":\"1\",\"terms\":[{\"free\":\"p1\","
                                   "\"coefficient\":\"sqrt(3)/3\"}]}"))
      << tilted.out;
  EXPECT_TRUE(Contains(tilted.out, "\"group\":{\"symbol\":\"\",\"class\":\"2\",")) << tilted.out;
}

// Fixes the LaTeX as text: a matrix for tensors that can be written as one, and a list of aligned
// relations for those with three indices or more.
TEST(CliTensor, LatexForAPaper) {
  const ProcessResult r = Cli({"tensor", "piezoelectric", "32", "--latex"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "% piezoelectric tensor d (piezoelectric strain coefficients), Jahn symbol V[V2]: rank 3, polar, "
            "d_ijk = d_ikj; point group 32 (as 321: 2-fold axes along a, b, a+b)\n"
            "% defined by P_i = d_ijk sigma_jk: polarization from stress (and eps_jk = d_ijk E_i)\n"
            "\\begin{equation*}\n"
            "\\begin{pmatrix}\n"
            "d_{11} & -d_{11} & 0 & d_{14} & 0 & 0 \\\\\n"
            "0 & 0 & 0 & 0 & -d_{14} & -2\\,d_{11} \\\\\n"
            "0 & 0 & 0 & 0 & 0 & 0\n"
            "\\end{pmatrix}\n"
            "\\end{equation*}\n");
  // The same relation as in the text output for this key, now with the root inside a fraction and
  // the symbol eps written as \varepsilon.
  const ProcessResult eps = Cli({"tensor", "permittivity", "[210]=>H2+", "--latex"});
  EXPECT_TRUE(Contains(eps.out, "\\varepsilon_{11} & \\tfrac{\\sqrt{3}}{2}(\\varepsilon_{11} - \\varepsilon_{22}) & "
                                "\\varepsilon_{13} \\\\\n"))
      << eps.out;
  const ProcessResult c = Cli({"tensor", "elastic", "6/mmm", "--latex"});
  EXPECT_TRUE(Contains(c.out, " & \\tfrac{1}{2}(c_{11} - c_{12})\n\\end{pmatrix}\n")) << c.out;
  // Three indices do not fit one matrix, so the free components come first and then a relation on
  // each line. The zeros are summed up in one closing line, again without a trailing \\.
  const ProcessResult toec = Cli({"tensor", "third-order-elastic", "m-3m", "--latex"});
  EXPECT_TRUE(Contains(toec.out, "\\begin{align*}\n&\\text{free: } C_{111},\\ C_{112},\\ C_{123},\\ C_{144},\\ "
                                 "C_{155},\\ C_{456} \\\\\nC_{113} &= C_{112} \\\\\n"))
      << toec.out;
  EXPECT_TRUE(Contains(toec.out, "C_{366} &= C_{144} \\\\\n&\\text{every other component is } 0\n\\end{align*}\n"))
      << toec.out;
  // The relations name the free components too (the Hall form of 6mm).
  const ProcessResult hall = Cli({"tensor", "hall", "6mm", "--latex"});
  EXPECT_TRUE(Contains(hall.out, "\\begin{align*}\n&\\text{free: } R_{123},\\ R_{132} \\\\\nR_{231} &= -R_{132} \\\\\n"))
      << hall.out;
}

// Every preset's form for a few groups, pasted into one document that loads
// amsmath, compiles with pdflatex (Debian's texlive-latex-base, which
// scripts/setup.sh installs).
TEST(CliTensor, LatexOfEveryPresetCompiles) {
#ifdef _WIN32
  GTEST_SKIP() << "pdflatex runs on the build machine; the LaTeX is the same text on every system";
#endif
  // "command -v" exits with a status other than 0 when the shell finds no such program. Skipping
  // leaves the test function at once, so nothing below runs without the compiler.
  if (RunProcess("/bin/sh", {"-c", "command -v pdflatex"}).status != 0)
    GTEST_SKIP() << "pdflatex is not installed (Debian: texlive-latex-base, which scripts/setup.sh installs)";
  // The names come from the tool's own list, so a preset added later is compiled here without any
  // change to this test.
  const ProcessResult list = Cli({"tensor", "--list", "--json"});
  ASSERT_EQ(list.status, 0) << list.err;
  std::string body;
  // The groups reach different kinds of output: ordinary point groups, a magnetic one, the
  // inversion alone, where odd polar tensors vanish, and a limit group. Every preset is run in
  // each of them.
  for (const char* group : {"6mm", "32", "m-3m", "4'/m'm'm", "-1", "infm"})
    for (const auto& preset : nlohmann::json::parse(list.out)) {
      const ProcessResult form = Cli({"tensor", preset["name"].get<std::string>(), group, "--latex"});
      ASSERT_EQ(form.status, 0) << form.err;
      // The extra newline leaves a blank line between two forms, which LaTeX takes as the end of a
      // paragraph.
      body += form.out + "\n";
    }
  TempDir dir;
  dir.write("forms.tex", "\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n" + body +
                             "\\end{document}\n");
  // forms.tex is a relative name, so the command needs the temporary directory as the place it
  // runs in. nonstopmode keeps pdflatex from waiting for an answer on the terminal, and
  // halt-on-error ends it at the first error; exec makes its exit status that of the shell.
  const ProcessResult tex =
      RunProcess("/bin/sh", {"-c", "exec pdflatex -interaction=nonstopmode -halt-on-error forms.tex"}, dir.path());
  // Prints only the last 3000 characters of a long log, where the error is. The test on the size
  // is needed because the subtraction is unsigned: with 1200 characters it would wrap to a huge
  // offset and substr would throw.
  EXPECT_EQ(tex.status, 0) << tex.out.substr(tex.out.size() > 3000 ? tex.out.size() - 3000 : 0);
  // TeX begins the line of an error with "! ", so this looks for one at the start of a line.
  EXPECT_FALSE(Contains(tex.out, "\n! ")) << "a LaTeX error";
  EXPECT_TRUE(Contains(tex.out, "Output written on forms.pdf")) << tex.out;
}

TEST(CliTensor, ListAndHelpShowEveryPresetWithItsJahnSymbol) {
  const ProcessResult list = Cli({"tensor", "--list"});
  ASSERT_EQ(list.status, 0) << list.err;
  // A new preset brings a row in the table and a line among the definitions, so it raises the 61
  // below by two. The 2 is the blank line and the heading of the other names, and each new alias
  // adds one to the 6.
  const auto lines = Lines(list.out);
  // The table, a blank line, the definitions; a blank line, the other names.
  ASSERT_EQ(lines.size(), 61u + 2 + 6) << list.out;  // six other names
  EXPECT_TRUE(lines[0].starts_with("TYPE")) << lines[0];
  EXPECT_TRUE(Contains(list.out, "\n  magnetoelectric             P_i = alpha_ij H_j, and mu0 M_j = alpha_ij E_i\n"))
      << list.out;
  // The rows are matched with their padding, so a longer name or symbol that widens a column shows
  // up here as well as a changed entry.
  for (const char* row : {"piezoelectric               d       V[V2]     3     with factors 2, 4        IEEE Std 176; Nye",
                          "third-order-elastic         C       [[V2]3]   6     components (no factors)  Brugger 1964",
                          "hall                        R       e{V2}V    3     components               ITC D, ch. 1.8"})
    EXPECT_TRUE(Contains(list.out, row)) << row << "\n" << list.out;
  const ProcessResult help = Cli({"tensor", "--help"});
  ASSERT_EQ(help.status, 0);
  for (const char* part : {"usage: ombrivax-cli tensor TYPE GROUP... [--notation tables|components] [--json | --latex | --axes AXES]",
                           "rank=N", "sym=IJ:KL", "-3m1 -31m", "y completing the right-handed set", "Jahn symbol",
                           "  compliance                  s       [[V2]2]   elastic compliance\n",
                           "  magnetization               M       aeV       spontaneous magnetization\n",
                           "  conductivity                sigma   [V2]*     electrical conductivity\n",
                           "  seebeck                     S       V2*       Seebeck", "A star after a pair of indices",
                           "  magnetostriction            N       [V2][V2]  magnetostriction",
                           "  toroidal-moment             T       aV        spontaneous toroidal moment\n",
                           "  anomalous-hall              sigma   a{V2}     anomalous Hall",
                           "  magneto-optical             eps     a{V2}     ", "  faraday                     f       e{V2}V    "})
    EXPECT_TRUE(Contains(help.out, part)) << part << "\n" << help.out;
  // The general help must also name the neighbouring commands, so that a reader finds them without
  // knowing them first.
  const ProcessResult usage = Cli({"--help"});
  EXPECT_TRUE(Contains(usage.out, "ombrivax-cli tensor TYPE GROUP..."));
  EXPECT_TRUE(Contains(usage.out, "ombrivax-cli symmetrize TYPE GROUP... FILE"));
  EXPECT_TRUE(Contains(usage.out, "ombrivax-cli group GROUP... [--json]"));
}

TEST(CliTensor, RejectsBadInputWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    // Part of the message only, chosen to hold the argument that was refused and the reason.
    std::string err_part;
  };
  // Some rows form pairs that differ in one respect. V9 and rank=9 both pass the limit of 8 but by
  // different notations, each with its own message. A name followed by a key and a key followed by
  // a name are both refused, and in each order the message points to the argument that does not
  // fit.
  const Case cases[] = {
      {{"tensor", "rigidity", "m-3m"}, "\"rigidity\" is not a tensor type: no preset has that name"},
      {{"tensor", "elastic", "4xyz"}, "\"4xyz\" names no group the tool knows; a group is named by\n"
                                     "  a Hermann-Mauguin symbol: 1 -1 2 m"},
      {{"tensor", "V[V2", "1"}, "\"V[V2\" is not a tensor type: the Jahn symbol stops making sense after \"V[V2\": "
                                "\"]\" is missing"},
      {{"tensor", "V9", "1"}, "the power is above 8, the largest rank solved"},
      {{"tensor", "rank=9", "1"}, "the rank is a whole number from 0 to 8"},
      {{"tensor", "elastic", "[001]=>4+", "[001]=>H3+"}, "the keys mix cubic axes ([001]=>4+) and hexagonal axes"},
      {{"tensor", "elastic", "[110]=>3+"}, "[110]=>3+ is not an operation of a lattice in cubic axes"},
      {{"tensor", "elastic", "4mm", "[001]=>4+"},
       "give one group name or one or more generator keys, not both (\"4mm\" is a group name)"},
      {{"tensor", "elastic", "[001]=>4+", "4mmx"}, "not both (\"4mmx\" is not a key)"},
      {{"tensor", "elastic", "4mm", "422"}, "\"4mm\" and \"422\" are 2 groups: give one"},
      {{"tensor", "elastic"}, "ombrivax-cli: missing argument GROUP after the type \"elastic\"\n"
                              "usage: ombrivax-cli tensor TYPE GROUP"},
      {{"tensor"}, "ombrivax-cli: missing arguments TYPE and GROUP\nusage: ombrivax-cli tensor TYPE GROUP"},
      {{"tensor", "elastic", "1", "--csv"}, "ombrivax-cli: unknown option '--csv'"},
      {{"tensor", "elastic", "1", "--notation", "voigt"}, "--notation takes tables or components, not 'voigt'"},
      {{"tensor", "elastic", "1", "--json", "--latex"}, "give --json or --latex, not both"},
      {{"tensor", "--list", "elastic"}, "--list takes no type or group"},
      {{"group"}, "ombrivax-cli: missing argument\nusage: ombrivax-cli group GROUP"},
  };
  for (const auto& c : cases) {
    // The last argument is the trace because the rows differ in length: {"group"} has no second
    // one.
    SCOPED_TRACE(c.args.back());
    const std::string err = ErrorOf(Cli(c.args));
    EXPECT_TRUE(Contains(err, c.err_part)) << err;
  }
}

// A mistyped name is answered with the nearest names, one line, and not
// with every preset or every form of a group name.
TEST(CliTensor, SuggestsTheNearestNames) {
  // The expected texts that end in a newline right after the suggestion also make sure that
  // nothing follows it on that line.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"tensor", "piezoelectirc", "32"}, "\"piezoelectirc\" is not a tensor type (did you mean piezoelectric?)\n"},
      {{"tensor", "stiffness", "6/mmm"},
       "\"stiffness\" is not a tensor type (did you mean elastic? the preset of elastic stiffness)\n"},
      {{"tensor", "dielectric", "4mm"},
       "\"dielectric\" is not a tensor type (did you mean permittivity? the preset of dielectric permittivity)\n"},
      {{"tensor", "pockels", "4mm"}, "(did you mean electro-optic? the preset of linear electro-optic"},
      {{"tensor", "elastic", "6mmm"}, "\"6mmm\" names no group the tool knows (did you mean 6/mmm?)\n"},
      {{"tensor", "elastic", "m3-m"}, "\"m3-m\" names no group the tool knows (did you mean m-3m?)\n"},
      {{"tensor", "elastic", "C4V", "--jsn"}, "ombrivax-cli: unknown option '--jsn' (did you mean --json?)\n"},
      {{"tensor", "piezoelectirc"}, "\"piezoelectirc\" is not a tensor type (did you mean piezoelectric?)\n"},
      {{"tensr", "elastic", "1"}, "ombrivax-cli: unknown command 'tensr' (did you mean tensor?)\n"},
      {{"speceis", "m-3m", "4mm"}, "ombrivax-cli: unknown command 'speceis' (did you mean species?)\n"},
      {{"species", "m-3m", "4mm", "--frist"}, "ombrivax-cli: unknown option '--frist' (did you mean --first?)\n"},
  };
  for (const auto& c : cases) {
    // The second argument is the misspelt word in some rows only, but each row has one, which this
    // index needs.
    SCOPED_TRACE(c.args[1]);
    const std::string err = ErrorOf(Cli(c.args));
    EXPECT_TRUE(Contains(err, c.err)) << err;
    EXPECT_FALSE(Contains(err, "conductivity")) << err;       // no list of the presets
    EXPECT_FALSE(Contains(err, "Hermann-Mauguin")) << err;  // no list of the forms
  }
  // The group before the type: the swap is said, in every command that takes TYPE GROUP.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"tensor", "4mm", "piezoelectric"}, {"decompose", "4mm", "piezoelectric"}, {"symmetrize", "4mm", "piezoelectric", "-"}})
    EXPECT_EQ(ErrorOf(Cli(args)), "\"4mm\" is a group and \"piezoelectric\" a tensor type: give the type first, then "
                                  "the group (piezoelectric 4mm)\n") << args[0];
  // An alias reads as its preset and says so; tensor --list lists them.
  const ProcessResult piezo = Cli({"tensor", "Piezo", "4mm"});
  ASSERT_EQ(piezo.status, 0) << piezo.err;
  // The argument was "Piezo" and the note gives the alias in its listed spelling, "piezo".
  EXPECT_TRUE(Contains(piezo.out, "\"piezo\" is another name of the preset piezoelectric\n")) << piezo.out;
  const std::string preset = Cli({"tensor", "piezoelectric", "4mm"}).out;
  // The two reports are compared from the point group on, because the note about the alias stands
  // in the part above and would make the full texts differ.
  EXPECT_EQ(piezo.out.substr(piezo.out.find("point group")), preset.substr(preset.find("point group")));
  EXPECT_TRUE(Contains(Cli({"tensor", "--list"}).out,
                       "other names (any case):\n  \"piezo\" is another name of the preset piezoelectric\n"));
  // A preset's name is read without regard to case, as group names are.
  const ProcessResult upper = Cli({"tensor", "Elastic", "6/mmm"});
  ASSERT_EQ(upper.status, 0) << upper.err;
  // Here the full texts must agree: a different case is not an alias, so no note is added.
  EXPECT_EQ(upper.out, Cli({"tensor", "elastic", "6/mmm"}).out);
}

// tensor --list with --json gives the table as JSON, a row for a row; the
// options of a form are refused with --list rather than passed over.
TEST(CliTensor, ListsThePresetsAsJsonOrRefusesAnOption) {
  const ProcessResult text = Cli({"tensor", "--list"});
  ASSERT_EQ(text.status, 0) << text.err;
  const ProcessResult json = Cli({"tensor", "--list", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  const auto list = nlohmann::json::parse(json.out);
  auto rows = Lines(text.out);
  // Keeps the rows up to the first blank line. Without this the definitions and the other names
  // would count as presets in the comparison of sizes below.
  rows.resize(std::find(rows.begin(), rows.end(), "") - rows.begin());  // the table, before the definitions
  // Has to stop the test on a mismatch, since the loop reads rows[i + 1] for every JSON entry.
  ASSERT_EQ(list.size() + 1, rows.size());  // the text has a heading
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE(rows[i + 1]);
    const std::string name = list[i]["name"], symbol = list[i]["symbol"], jahn = list[i]["jahn"];
    EXPECT_TRUE(rows[i + 1].starts_with(name + " ")) << name;
    // The spaces on both sides matter for short symbols: a "d" would otherwise be found inside
    // almost any description.
    EXPECT_TRUE(Contains(rows[i + 1], " " + symbol + " ") && Contains(rows[i + 1], " " + jahn + " "));
    EXPECT_TRUE(Contains(rows[i + 1], "  " + list[i]["source"].get<std::string>())) << list[i];
    EXPECT_TRUE(Contains(text.out, "  " + list[i]["definition"].get<std::string>() + "\n")) << list[i];
    // The rank of the Jahn symbol, as the solver reads it.
    const ProcessResult form = Cli({"tensor", name, "1", "--json"});
    ASSERT_EQ(form.status, 0) << form.err;
    EXPECT_EQ(nlohmann::json::parse(form.out)["type"]["rank"], list[i]["rank"]);
  }
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"tensor", "--list", "--latex"}, {"tensor", "--list", "--notation", "components"},
           {"tensor", "--list", "--axes", "z=1,1,1"}}) {
    SCOPED_TRACE(args[2]);
    // The refused option is the third argument in each row, and the message has to name it.
    EXPECT_TRUE(Contains(ErrorOf(Cli(args)), "ombrivax-cli: " + args[2] + " goes with a type and a group, not with --list\n"));
  }
}

// A tensor property depends on the point group alone: the translations of screw axes and glide
// planes drop out, so 6_3 acts as 6 and c as m.
TEST(CliTensor, SpaceGroupsReduceToTheirPointGroup) {
  // The symbol arrives as four arguments, as a shell splits it when it is typed without quotes,
  // and must be read as one group and not as several.
  const ProcessResult r = Cli({"tensor", "piezoelectric", "P", "63", "m", "c"});
  // Has to come before the check of the status, which would otherwise turn a build without the
  // database into a failure.
  if (Contains(r.err, "not in this build")) GTEST_SKIP() << "built without the space-group database";
  ASSERT_EQ(r.status, 0) << r.err;
  const auto lines = Lines(r.out);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[2], "space group 186 P6_3mc: point group 6mm, order 12");
  // Nye: 6mm has d15 = d24, d31 = d32, d33.
  EXPECT_EQ(lines[3], "independent components: 3 (d15, d31, d33)");
  EXPECT_TRUE(Contains(r.out, "\nd24 = d15\nd32 = d31\n")) << r.out;
  // Quoted, the symbol is a single argument. It is a setting of number 14 with the unique axis
  // along c, so the point group has to be 112/m and not the 2/m of the usual setting along b.
  const ProcessResult setting = Cli({"group", "P 1 1 2_1/b"});
  ASSERT_EQ(setting.status, 0) << setting.err;
  EXPECT_EQ(Lines(setting.out).front(),
            "space group 14 P2_1/c, setting P 1 1 2_1/b: point group 112/m (unique axis c), order 4");
  // R-3c reduces to -3m1 in hexagonal axes with 12 operations. The object keeps both sides: the
  // point group that was used and the space group that was understood from the name.
  const ProcessResult json = Cli({"group", "--json", "R-3c"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_TRUE(Contains(json.out, "{\"symbol\":\"-3m1\",\"class\":\"-3m\",\"axes\":\"hexagonal\",\"order\":12,")) << json.out;
  EXPECT_TRUE(Contains(json.out, "],\"setting\":\"2-fold axes along a, b, a+b\",\"understood\":\"space group 167 R-3c\","
                                 "\"space_group\":{\"number\":167,\"symbol\":\"R-3c\",\"setting\":\"\"}}\n"))
      << json.out;
}

// A Schoenflies symbol does not say how the axes lie, so the help must state which setting is
// meant. D2d could be -42m or -4m2, which have different free components in the same axes.
TEST(CliTensor, HelpNamesTheSettingsOfTheSchoenfliesSymbols) {
  const ProcessResult r = Cli({"tensor", "--help"});
  ASSERT_EQ(r.status, 0);
  for (const char* part : {"D2d = -42m (2-fold axes along a, b)", "D3h = -6m2", "D3d = -3m1", "C2v = mm2 (2-fold axis",
                           "inf infm inf2 inf/m inf/mm infinf infinfm", "P6_3mc, 'P 63 m c', Fm-3m",
                           "112 11m 112/m (unique axis c)"})
    EXPECT_TRUE(Contains(r.out, part)) << part;
  const ProcessResult group = Cli({"group", "--help"});
  EXPECT_TRUE(Contains(group.out, "symbol is \"\" for keys that make a group in none of the"));
}
