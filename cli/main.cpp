#include <clocale>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli.hpp"
#include "error.hpp"
#include "nearest.hpp"

using namespace ombrivax;
using namespace ombrivax::cli;

namespace {

const Command kCommands[] = {
    {"key", "key DIRECTION ELEMENT",
     "Prints the query key of an axis direction and a symmetry element, as the window composes it:\n"
     "  ombrivax-cli key 110 '3+(2)'   prints   [110]=>3+(2)\n", RunKey},
    {"template", "template [-o FILE]",
     "Writes the combination list (all 988 keys, CR LF line ends), the template of a data file.\n"
     "  -o FILE   where to write it (default a.txt in the current folder); an existing file is replaced\n", RunTemplate},
    {"count", "count [-d FILE]",
     "Prints the actual matrix count, (lines - 988) / 3, as the window shows it.\n"
     "  -d FILE   the data file (default b.txt in the current folder)\n", RunCount},
    {"query", "query KEY [-d FILE]",
     "Prints what the window appends for KEY: for every matching line of the data file (ASCII letters\n"
     "compared without case), that line with the label, then the three lines after it.\n"
     "Exit status 0 when something matched, 1 when nothing did.\n"
     "  -d FILE   the data file (default b.txt in the current folder)\n", RunQuery},
    {"reference", "reference [-o FILE]",
     "Writes the reference data file, computed from the definitions: the 988 keys in catalogue order,\n"
     "each key that has a matrix followed by its three rows (\"0 -1 0\"), ASCII, CR LF line ends.\n"
     "data/b.txt is this file.\n"
     "  -o FILE   where to write it (default standard output); an existing file is replaced\n", RunReference},
    {"explain", "explain (KEY [-d FILE] | SYMBOL --axes cubic|hexagonal)",
     "Explains an operation. For a KEY ([111]=>3-): its definition, its name as International Tables\n"
     "write it (-3+ [111]), Jones symbol, kind, order, determinant and trace, and the matrix computed\n"
     "from the definition next to the one stored in the data file, with a warning when they differ or\n"
     "the file has none. Without the default data file it explains from the definition alone.\n"
     "For a Jones SYMBOL (-y,x-y,z) in the given axes: the same, and every key whose matrix it is.\n"
     "Exit status 0 when explained (warnings included), 2 for input it cannot explain.\n"
     "  -d FILE         the data file (default b.txt in the current folder, if there is one)\n"
     "  --axes AXES     cubic or hexagonal: the axes of a Jones symbol\n", RunExplain},
    {"check", "check [-d FILE]",
     "Checks a data file made by hand from the template against the definitions: keys unknown, out\n"
     "of order, repeated or missing, rows from which three integers cannot be read (spaces, tabs,\n"
     "commas and brackets around them are fine), matrices that differ from the definition, matrices\n"
     "missing or given to a key that has none. One line per finding, FILE:LINE: message.\n"
     "Exit status 0 when clean, 1 with findings, 2 when the file cannot be read.\n"
     "  -d FILE   the data file (default b.txt in the current folder)\n", RunCheck},
    {"tensor", "tensor TYPE GROUP... [--notation tables|components] [--json | --latex] | tensor --list [--json]",
     "Applies Neumann's principle: prints how many components of a property tensor the symmetry of a\n"
     "point group leaves independent, the form of the tensor in Cartesian axes, every other component\n"
     "as an exact combination of the free ones (zero when none), and the operations of the group.\n"
     "TYPE is a preset (below; --list shows them in a table with their sources), a Jahn symbol or a\n"
     "general form, of rank 0 to 8.\n"
     "A Jahn symbol, as International Tables Vol. D write them: V is one polar vector index, V2 (or V^2)\n"
     "two of them, [X2] the symmetric and {X2} the antisymmetric square of X, [X3] the symmetric cube\n"
     "and so on, products side by side, and the prefixes e (axial: it picks up det R) and a (time-odd:\n"
     "it changes sign under the operations of a magnetic group that carry time reversal):\n"
     "  [V2] symmetric rank 2   V[V2] piezoelectric d   [[V2]2] elastic   [[V2]3] third-order elastic\n"
     "  e{V2}V Hall   aeV magnetization   (quote brackets in a shell: '[[V2]2]')\n"
     "A star after a pair of indices says what time reversal does to it (Onsager's relations for\n"
     "transport in a magnetic crystal): [V2]* a pair it exchanges (T_ij to T_ji, so the conductivity\n"
     "[V2]* of a magnet has an antisymmetric Hall part, and is symmetric only in a grey group), {V2}*\n"
     "one it exchanges with a change of sign, V2* a tensor it takes to another one (Seebeck to Peltier):\n"
     "only the operations without time reversal restrict it.\n"
     "A general form (component letter T), items separated by commas: rank=N, polar (the default) or\n"
     "axial, and sym=IJ (indices I and J exchange) or sym=IJ:KL (the pair IJ exchanges with the pair\n"
     "KL) as often as needed: rank=3,axial   rank=4,sym=12,sym=34,sym=12:34 (the elastic tensor).\n"
     "GROUP names the point group in one of these forms (in one word, quoted, or in several):\n"
     "  Hermann-Mauguin symbols in the settings of International Tables (monoclinic with unique axis b;\n"
     "  trigonal and hexagonal groups in hexagonal axes; 32 = 321, 3m = 3m1, -3m = -3m1):\n"
     "    1 -1 2 m 2/m 222 mm2 mmm 4 -4 4/m 422 4mm -42m -4m2 4/mmm 3 -3 32 321 312 3m 3m1 31m\n"
     "    -3m -3m1 -31m 6 -6 6/m 622 6mm -6m2 -62m 6/mmm 23 m-3 432 -43m m-3m\n"
     "  other orientations: 112 11m 112/m (unique axis c), 211 m11 2/m11 (unique axis a), 2mm m2m\n"
     "    (the 2-fold axis along a, b)\n"
     "  old and full symbols: m3m m3 mm, 4/m 2/m 2/m, 6/m2/m2/m, -3 2/m 1, 4/m -3 2/m and the like;\n"
     "    a lost bar is restored and said (6m2, 62m, 42m, 4m2, 43m); minus signs, combining overlines,\n"
     "    subscripts and full-width characters pasted from papers read as their ASCII\n"
     "  Schoenflies symbols, in any case (C2v, c_2v): C1 Ci C2 Cs C2h D2 C2v D2h C4 S4 C4h D4 C4v D2d\n"
     "    D4h C3 C3i D3 C3v D3d C6 C3h C6h D6 C6v D3h D6h T Th O Td Oh (also S2 C1h V Vh Vd S6), each\n"
     "    in the setting of its class symbol: D2d = -42m (2-fold axes along a, b), D3h = -6m2 (mirrors\n"
     "    perpendicular to a, b, a+b), D3 = 321, C3v = 3m1, D3d = -3m1, C2v = mm2 (2-fold axis\n"
     "    along c), C2 Cs C2h with unique axis b\n"
     "  limit (Curie) groups, the axis along z: inf infm inf2 inf/m inf/mm infinf infinfm, also with\n"
     "    the sign of infinity or as Cinfv, Dinfh, K, Kh (infm: a poled ceramic; inf/mm: a fibre\n"
     "    texture; infinfm: isotropic material)\n"
     "  a space group by symbol or number, reduced to its point group in the matching setting:\n"
     "    P6_3mc, 'P 63 m c', Fm-3m, 'P 1 1 2_1/b' (unique axis c: 112/m), C6v^4, 186, sg23 (1 2 3 4 6 23\n"
     "    32 222 alone are point groups); rhombohedral groups in hexagonal axes; not in builds\n"
     "    without spglib\n"
     "  one or more generator keys, all in cubic or all in hexagonal axes (H elements), which the\n"
     "    command closes into a group: '[001]=>4+' '[100]=>2+'\n"
     "A magnetic point group is a symbol with a prime on each part whose operations carry time reversal\n"
     "(\"4'/m'm'm\", \"m'm2'\", \"-3'm'\", \"mm'm\" in another orientation), or a symbol followed by 1' for the\n"
     "grey group, every operation with and without time reversal (\"4/mmm1'\", \"11'\"); or keys with a trailing\n"
     "prime for time reversal (\"[001]=>4+'\") and 1' for time reversal itself. In a shell, put a symbol or key\n"
     "with a prime in double quotes.\n"
     "The heading says what was understood: \"space group 186 P6_3mc: point group 6mm, order 12\".\n"
     "Cartesian axes: x along a, z along c, y completing the right-handed set (along b* in\n"
     "hexagonal axes). Rank 3 types with one symmetric pair (d_iL, r_Lk) and types made of symmetric\n"
     "pairs (c_LM, C_LMN) use matrix notation: the pairs 11 22 33 23 31 12 count 1 to 6. Each named\n"
     "property follows its standard table (Nye; the IEEE standard on piezoelectricity): d_iL carries 2\n"
     "on L = 4, 5, 6 (d14 = 2 d_123); s_LM and Q_LM carry 2 when one of L, M is 4, 5 or 6 and 4 when\n"
     "both are; pi_LM carries 2 when M is; c, e, r, p and the second-harmonic d carry none. The header\n"
     "says which rule and table a form follows. Free components are the longitudinal ones first,\n"
     "then the earliest by name (r42 in 4mm, where tables of BaTiO3 quote the equal r51; every\n"
     "equality is printed); entries too long for the matrix are marked * and given below it.\n"
     "  --notation N  tables (the default) or components: every entry the tensor component itself\n"
     "  --json        one JSON object: type (with jahn, time, notation), group (order, operations with\n"
     "                key and matrix), count, free components and every dependent one as terms {free,\n"
     "                coefficient}, each with its factor; coefficients are exact, as \"-1\", \"1/2\",\n"
     "                \"sqrt(3)/3\" or \"1/2+sqrt(3)/2\"\n"
     "  --latex       the form for a paper, for a document that loads amsmath: a pmatrix in an\n"
     "                equation*, or an align* of the free components and the relations\n"
     "  --list        the presets in a table: letter, Jahn symbol, rank, matrix entries, source; with\n"
     "                --json an array of objects: name, symbol, jahn, title, rank, entries, source\n"
     "Presets (letter, Jahn symbol):\n", RunTensor, WriteTensorTypeHelp},
    {"symmetrize", "symmetrize TYPE GROUP... FILE [--notation tables|components] [--json]",
     "Brings a measured tensor to the symmetry of a point group: prints the nearest tensor with that\n"
     "symmetry, its free parameters, and the size of the part the symmetry forbids. Nearest is in the\n"
     "norm of the full tensor, |T|^2 = the sum of T_ijk^2 over every index tuple (not over matrix\n"
     "entries, which carry factors 2 and 4): there the nearest tensor is the group average, the\n"
     "orthogonal projection onto the tensors of the form.\n"
     "FILE (- for standard input) holds the measurement in one of three ways:\n"
     "  the matrix as tensor prints it, row by row (matrix notation with the tables' factors unless\n"
     "  --notation components), with or without the row and column numbers that symmetrize prints;\n"
     "  all 3^rank components in index order (T111, T112, ..., T333), as a flattened array;\n"
     "  entries by name, \"d11 2.3\" or \"d11 = 2.3\": the independent components of the group's form\n"
     "  (as tensor lists them; an entry the form makes a multiple of one, r51 = r42, sets it too) fix\n"
     "  every component tied to them (c22 = c11, c66 = (c11 - c12)/2 in 6/mmm); a named entry that is\n"
     "  not free keeps its value and is checked against the form (the departures are printed); an\n"
     "  independent component left unset is refused with the list of what is missing.\n"
     "Numbers are decimal, with or without a point or an exponent (200, 1.5, -1.5e-3), each of a size\n"
     "up to about 1.8e308; spaces, commas, semicolons and brackets separate them;\n"
     "# starts a comment. TYPE and GROUP as for tensor.\n"
     "  --notation N  tables (the default) or components\n"
     "  --json        one JSON object: type, notation, free [{name, value}], entries, matrix, norm,\n"
     "                asymmetric, forbidden, forbidden_fraction\n", RunSymmetrize},
    {"rotate", "rotate TYPE FILE (--rotation R | --axis U,V,W --angle DEG | --euler P1,P,P2 | --axes AXES) [--json]",
     "Turns a numeric tensor (TYPE as for tensor, FILE read as symmetrize reads it) into a new frame and\n"
     "prints it there, in the tables' matrix notation where the type has one. R's rows are the new axes\n"
     "written in the old frame: T'_ij.. = (det R)^axial R_ik R_jl .. T_kl.. (the 6 x 6 stiffness and\n"
     "compliance turn by the Bond matrices, C' = M C M^T and S' = N S N^T, with the same result).\n"
     "  --rotation R     the 9 entries of R row by row, orthogonal to 1e-4 (the nearest orthogonal matrix\n"
     "                   is used); an improper one (det -1) is said, and axial tensors take det R\n"
     "  --axis U,V,W --angle DEG   the new axes are the old ones turned by DEG about the axis\n"
     "  --euler P1,P,P2  Bunge's Euler angles in degrees (Z X Z: phi1 about z, Phi about the new x, phi2\n"
     "                   about the new z); R is the orientation matrix g, sample to crystal axes\n"
     "  --axes AXES      new axes by directions, \"z=1,1,1 x=1,-1,0\" (two of x, y, z, the third\n"
     "                   completing a right-handed set, or all three): Cartesian, or with --group in\n"
     "                   the crystal's axes, hexagonal ones in three or four indices (z=0,0,0,1)\n"
     "  --group GROUP    the crystal's group: its axes for directions, its form for entries by name\n"
     "  --cell A,B,C     the cell lengths, for a direction that depends on their ratio ([101] of a\n"
     "                   tetragonal crystal)\n"
     "  --inverse        turn by R^T instead (crystal to sample axes, with --euler)\n"
     "  --notation N     tables (the default) or components\n"
     "  --json           one JSON object: type, notation, matrix, entries, components [{indices,\n"
     "                   value}], rotation, determinant, proper\n", RunRotate},
    {"elastic", "elastic FILE [--compliance] [--units U] [--group GROUP] [--density RHO [--direction U,V,W]...] [--json]",
     "Analyses an elastic stiffness matrix C (6 x 6, FILE read as symmetrize reads it: the 36 numbers,\n"
     "the 81 components, or entries by name with --group): whether it is symmetric (nearly: the mean\n"
     "(C + C^T)/2 is used; beyond the tolerance it is refused), its eigenvalues and Born stability, the\n"
     "necessary and sufficient stability conditions of its Laue class (Mouhat and Coudert, Phys. Rev. B\n"
     "90, 224104 (2014)), each evaluated, the compliance S = C^-1, the Voigt, Reuss and Hill bulk and\n"
     "shear moduli, Young's modulus and Poisson's ratio, the universal anisotropy index A^U (Ranganathan\n"
     "and Ostoja-Starzewski 2008) and for cubic crystals Zener's ratio; and over all directions the\n"
     "minimum and maximum of Young's modulus E(n), the linear compressibility beta(n), the shear modulus\n"
     "G(n, m) and Poisson's ratio nu(n, m) (m perpendicular to n), with their directions, searched and\n"
     "then refined to 1e-6 of the value or better.\n"
     "  --compliance     FILE holds the compliance S instead (the tables' factors 2 and 4 in it)\n"
     "  --units U        Pa, kPa, MPa, GPa (the default), TPa, kbar or Mbar; S in their inverse\n"
     "  --group GROUP    the crystal's group: its Laue class's conditions (without it, the highest\n"
     "                   class whose form the numbers have), its form for entries by name, its axes\n"
     "                   for directions (--cell A,B,C where a direction needs the cell's lengths)\n"
     "  --tolerance X    relative: how far the numbers may be from symmetric and from a class's form\n"
     "                   (default 0.001)\n"
     "  --density RHO    in g/cm^3: Christoffel's sound velocities (km/s), their extremes, and along\n"
     "  --direction D    each direction given (repeatable)\n"
     "  --json           one JSON object: units, input, stable, eigenvalues, symmetric, asymmetry,\n"
     "                   stiffness, compliance, laue_class, conditions, voigt, reuss, hill (each bulk,\n"
     "                   shear, young, poisson), universal_anisotropy, zener, young,\n"
     "                   linear_compressibility, shear, poisson (each min, min_direction, max,\n"
     "                   max_direction, anisotropy), density, velocities, velocity_extremes\n", RunElastic},
    {"directional", "directional TYPE FILE [--direction U,V,W]... [--group GROUP] [--json]",
     "Prints a tensor's value along directions and its minimum and maximum over all directions with\n"
     "where they occur: T(n) = T_ij n_i n_j for rank 2 (permittivity, thermal expansion, conductivity),\n"
     "the longitudinal d(n) = d_ijk n_i n_j n_k for rank 3 (any rank alike), Young's modulus E(n) for\n"
     "elastic and compliance. TYPE as for tensor; FILE read as symmetrize reads it.\n"
     "  --direction D    a direction (repeatable): u,v,w, Cartesian, or with --group in the crystal's\n"
     "                   axes (four indices in hexagonal axes; --cell A,B,C where lengths matter)\n"
     "  --notation N     tables (the default) or components, for FILE\n"
     "  --json           one JSON object: quantity, values [{direction, value}], min, min_direction,\n"
     "                   max, max_direction, anisotropy\n", RunDirectional},
    {"group", "group GROUP... [--json] | group --allows TYPE [--settings] [--json]",
     "Prints the point group that GROUP names (any form that tensor --help lists): what was understood,\n"
     "its setting and order, and each operation with its kind and one catalogue key. A magnetic\n"
     "group says its kind (grey, black-and-white) and family (G, and H: the operations without time\n"
     "reversal) and marks time reversal with a prime on the kind and the key. For a limit group, which\n"
     "has no finite list, what it holds and the generators of its finite stand-in.\n"
     "  --json   one JSON object: symbol, class, axes, order, operations with key and matrix; a magnetic\n"
     "           group adds magnetic {kind, type, family {G, H}} and time_reversal to each operation;\n"
     "           then setting (where the class has several, else \"\"), understood (else \"\"), and\n"
     "           space_group when one was named. symbol is \"\" for keys that make a group in none of the\n"
     "           named settings. A limit group: symbol, ascii, schoenflies, understood, limit, order\n"
     "           (null), elements, max_rank, stand_in (generators with kind, text, exact Cartesian matrix)\n"
     "With --allows TYPE (TYPE as for tensor), lists the types of magnetic point groups, ordinary ones\n"
     "included, in which the tensor type has a nonzero form: one standard symbol per type, of the 122.\n"
     "  --settings   every oriented group of the settings instead (158: mm'm and mmm' beside m'mm)\n"
     "  --json       a JSON array of the symbols, one string each\n", RunGroup},
    {"subgroups", "subgroups GROUP... [--json]",
     "Lists every subgroup of a point group (GROUP as for tensor) in classes of subgroups conjugate under\n"
     "the group: for each class its number, order, index, how many subgroups it holds (1: a normal\n"
     "subgroup), its point-group class and the orientation of one of them in the group's axes, each\n"
     "position of the symbol with the direction of its axis or mirror normal (4/m[001] m[100] m[110]:\n"
     "4/m along [001], mirrors normal to [100] and [110]), and the lattice of maximal subgroups: the\n"
     "classes of the maximal subgroups of that subgroup, with how many when more than one. The numbers\n"
     "name F in species. For a magnetic group (4/mmm1', 4/mm'm'), its magnetic subgroups in classes,\n"
     "each with its magnetic type and an orientation with primes (4/m[001] m'[100] m'[110]).\n"
     "  --json   one JSON object: group, subgroups (the count), classes with number, order, index,\n"
     "           class, orientation, normal, conjugates (the orientation of each), generators (keys)\n"
     "           and maximal ({class, count})\n", RunSubgroups},
    {"species", "species (G F... [--tensor TYPE]... [--first] | --list) [--pairs] [--json]",
     "Analyses a symmetry descent G > F, a phase transition from a parent phase of point group G to a\n"
     "phase of point group F: the n = |G|/|F| domain states, each with its symmetry g F g^-1 and the\n"
     "operations g of G that map domain state 1 onto it; how many domain states differ in spontaneous\n"
     "polarization and in spontaneous strain, and Aizu's classification (fully, partially or\n"
     "non-ferroelectric and ferroelastic); and for property tensors the components free in F but not\n"
     "in G, with the tensor in every domain state written in the free components of domain state 1.\n"
     "G is one word: a group name (as for tensor), or generator keys separated by commas. F is\n"
     "  a group name                    that setting when G holds it, else the one class of subgroups\n"
     "                                  of G of its point-group class (4mm, 3m, 321, 2mm, C4v); when G\n"
     "                                  has several classes of that point-group class (m-3m > mm2), they\n"
     "                                  are listed with numbers and orientations to choose from\n"
     "  an oriented symbol              as subgroups prints it: '4[001] m[100] m[110]', '2[110]'\n"
     "  no.N (or '#N')                  the class numbered N in `ombrivax-cli subgroups G`\n"
     "  generator keys                  '[001]=>4+' '[100]=>2-(m)', operations of G\n"
     "A magnetic descent starts from a grey group G1' (m-3m1', the paramagnetic phase) and goes to a\n"
     "magnetic subgroup F (4/mm'm', -3m', mmm1'; primes in oriented symbols and keys: 4/m[001] m'[100]\n"
     "m'[110], [001]=>4+'): the domain states, time reversal among the operations that map them, and the\n"
     "ferromagnetic ones (those that differ in spontaneous magnetization) beside the ferroelectric and\n"
     "ferroelastic ones; its default tensors are magnetization, polarization, strain, magnetoelectric\n"
     "and piezomagnetic; its order parameter is a co-representation of G1' (mT1g: odd under time\n"
     "reversal), with couplings to M, P and u and the Landau condition. The correlation is not given.\n"
     "  --tensor TYPE   the tensors to show, as often as needed (default: polarization, strain,\n"
     "                  permittivity, piezoelectric, elastic); TYPE as for tensor, or polarization\n"
     "                  (P, rank 1) or strain (u, symmetric rank 2)\n"
     "  --first         for a group name of several classes, the first listed (that setting)\n"
     "  --list          every species of Aizu over the 32 classes, one per class of F under the\n"
     "                  rotations and reflections that map G onto itself (212), with n, the numbers\n"
     "                  of ferroelectric and ferroelastic domain states and the classification\n"
     "  --pairs         the domain pairs {S1, Sj} in classes under G: twin law, twinning operations,\n"
     "                  symmetry of the pair, the tensors that differ (polarization, strain and those\n"
     "                  asked for; secondary ferroics where neither differs), the walls along which the\n"
     "                  states meet without stress (W walls as (hkl), S walls by their normal) and the\n"
     "                  neutral ones; with --list, the number of classes and walls of every species\n"
     "  --stereograms DIR  (builds with pictures) writes into the folder DIR, which must exist, the\n"
     "                  stereogram of G's elements for each domain state with those of its symmetry\n"
     "                  g F g^-1 in blue (domain-state-N.svg), and all of them on one sheet\n"
     "                  (domain-states.svg); an ordinary G only\n"
     "  --json          one JSON object (with --list, an array of objects with G, F, n,\n"
     "                  ferroelectric and ferroelastic)\n", RunSpecies},
    {"characters", "characters GROUP... [--json] [--matrices]",
     "Prints the character table of a point group (GROUP as for tensor): its classes of conjugate\n"
     "operations, named as the printed tables name them (E, 2C4, C2, 2C2', i, 2S4, sigma_h, 2sigma_v ...),\n"
     "each with its operations and their catalogue keys; the exact characters of the irreducible\n"
     "representations under Mulliken's labels (complex-conjugate pairs as 1E and 2E in terms of epsilon\n"
     "and i, with their sum E, irreducible over the real numbers); the functions that transform as each\n"
     "(x, y, z; Rx, Ry, Rz; quadratic); and the selection rules: infrared (as x, y, z), Raman (as a\n"
     "symmetric rank 2 tensor), hyper-Raman (as V[V2]), silent (neither infrared nor Raman). The rules\n"
     "behind the labels follow the table. For a magnetic group with time reversal, its co-representations\n"
     "instead: Wigner's types a, b, c, from the table of H.\n"
     "  --matrices   also the real orthogonal matrices of every representation of dimension 2 or 3, one per\n"
     "               operation, in the Cartesian axes (x along a, z along c)\n"
     "  --json       one JSON object: group, epsilon, classes (name, size, operations), irreps (label,\n"
     "               dimension, characters: numbers, or strings where complex, \"-i\" or \"\\u03b5*\" for\n"
     "               epsilon*; real, physical, infrared, raman, hyper_raman, silent), physical (the same for\n"
     "               the physically irreducible representations, with parts, basis and, with --matrices,\n"
     "               matrices), rules; for a magnetic group: group, unitary, classes, corepresentations\n"
     "               (label, type, dimension, characters on H's classes, from)\n", RunCharacters},
    {"product", "product GROUP... R1 R2 [--json]",
     "Decomposes the direct product of two representations of a point group (GROUP as for tensor; R1 and R2\n"
     "labels of its character table such as Eg, A2u, E' or 1E, letter case ignored, \" for ''); when R1 and R2\n"
     "are the same, also its symmetric square [R1^2] and antisymmetric square {R1^2}.\n"
     "  --json   one JSON object: group, representations, terms (irrep, multiplicity), and for a square\n"
     "           symmetric_square and antisymmetric_square\n", RunProduct},
    {"decompose", "decompose TYPE GROUP... [--json] [--notation tables|components]",
     "Decomposes the tensors of a type (TYPE as for tensor) into the irreducible representations of a point\n"
     "group (GROUP as for tensor): 21 components of the elastic tensor of m-3m = 3 A1g + 3 Eg + T1g + 3 T2g.\n"
     "The multiplicity of the identity representation is the number of independent components that tensor\n"
     "finds. A magnetic group is decomposed over its family's G; the invariants of a time-odd type are then\n"
     "counted by the representation of G that is -1 on the operations with time reversal (none in a grey\n"
     "group). For each representation, the combinations of components that transform as it, partners in\n"
     "brackets transforming as the matrices of characters --matrices (up to 256 components).\n"
     "  --notation   the names of the components as tensor gives them: tables (the default: the matrix\n"
     "               notation of the type's standard table, d14 = 2 d_123) or components (d14 = d_123)\n"
     "  --json       one JSON object: type, group, over (G), notation, components, invariants,\n"
     "               invariant_irrep, free, terms (irrep, multiplicity, dimension, combinations: per copy\n"
     "               the partners as text)\n", RunDecompose},
    {"crystal", "crystal FILE [--block NAME] [--tolerance T] [--tensor TYPE [--notation N]] [--json]",
     "Reads a crystal from a structure file (CIF 1.1 or 2.0, magnetic CIF) and prints its formula, cell, space\n"
     "group (as found from the atoms by spglib, and as the file states it), point group and its setting, the\n"
     "magnetic space and point group of a magnetic CIF, the orthonormal frame of the standard tables as the\n"
     "matrix from the file's cell, every atom's Wyckoff position and site symmetry, and the zone-centre modes\n"
     "of the primitive cell by irreducible representation (labels of characters): total, acoustic, optic, the\n"
     "infrared-active, Raman-active and silent optic modes, and each Wyckoff position's part.\n"
     "  --block NAME    the data block to read (default: the first)\n"
     "  --tolerance T   spglib's tolerance for positions, in Å (default 0.001)\n"
     "  --tensor TYPE   instead of atoms and modes, the form of a tensor (TYPE as for tensor) under the crystal's\n"
     "                  point group, magnetic when the file has moments, in the crystal's frame\n"
     "  --notation N    with --tensor: tables (the default) or components\n"
     "  --json          one JSON object: file, block, formula, z, cell, space_group {number, symbol, full, hall},\n"
     "                  stated_space_group, point_group {symbol, schoenflies, setting_symbol, setting}, frame,\n"
     "                  atoms [{label, wyckoff, site_symmetry, ...}], modes {total, acoustic, optic: label to\n"
     "                  multiplicity; infrared, raman, silent: labels; wyckoff}, magnetic_space_group\n"
     "                  {bns_number, symbol, type}, magnetic_point_group {symbol, ...} (null without moments),\n"
     "                  notes; with --tensor also tensor {type, count, free, dependent}\n", RunCrystal},
#ifdef OMBRIVAX_PICTURES
    {"stereogram", "stereogram GROUP... [-o FILE] [--elements | --positions] [--size SIZE] [--poles POLES] [--form FORMS] [--subgroup F [--pair J]]",
     "Draws the stereographic projections of a point group (GROUP as for tensor, magnetic groups too) in the\n"
     "style of International Tables, Vol. A, chapter 10.1: the general positions of a general point (a dot\n"
     "above the plane of projection, an open circle below it, a dot in a circle where two coincide) and the\n"
     "symmetry elements by their graphical symbols (2-, 3-, 4-, 6-fold axes as a filled lens, triangle,\n"
     "square, hexagon at their poles; -3 a triangle with a small circle, -4 an open square with a lens, -6 an\n"
     "open hexagon with a triangle; a small circle in a symbol or at the centre for the centre of symmetry;\n"
     "mirrors as heavy great circles, the primitive heavy when the plane of projection is one), side by\n"
     "side, with the group's symbol, order and axes as a caption. z points at the viewer, x to the right.\n"
     "In a magnetic group, operations and positions with time reversal are red; a grey group has every\n"
     "position twice, the one with time reversal as a red halo, and says so in the caption.\n"
     "Without -o the SVG is written to standard output. In the SVG each general position is a <g> of class\n"
     "\"position upper\" or \"position lower\" (and \"time-reversed\"), each symmetry element one of class\n"
     "\"element\" and its kind (mirror, axis-2, axis-3, axis-4, axis-6, rotoinversion-3, rotoinversion-4,\n"
     "rotoinversion-6, inversion; \"primed\" with time reversal), with data-x and data-y, its place in the\n"
     "unit circle.\n"
     "  -o FILE         where to write it: .svg, .pdf or .png by the extension; an existing file is replaced,\n"
     "                  and only by a whole picture\n"
     "  --size SIZE     the width: pixels (800, the default, or 800px) or millimetres (120mm); 96 pixels an inch\n"
     "  --elements      only the symmetry elements;  --positions  only the general positions\n"
     "  --poles POLES   directions u,v,w or [uvw] and planes (hkl) in the group's axes, separated by spaces\n"
     "                  (\"1,0,0 [111] (110)\"), each drawn as a small square with its label\n"
     "  --form FORMS    the same with every direction or plane normal equivalent under the group: \"{110}\",\n"
     "                  \"<111>\"\n"
     "  --cell A,B,C    the cell lengths, for poles that depend on their ratio\n"
     "  --subgroup F    a subgroup of GROUP, named as species names F: its elements drawn over the group's\n"
     "                  in blue\n"
     "  --pair J        with --subgroup F: the walls of the domain pair {S1, SJ} (J a pair that species G F\n"
     "                  --pairs shows): each W wall as the great circle of its plane in green, solid where\n"
     "                  neutral, dashed where charged, its (hkl) on its trace; walls of any orientation and\n"
     "                  S walls, which turn with the strain, in the caption. In the SVG each wall is a <g> of\n"
     "                  class \"wall neutral\" or \"wall charged\", with data-x, data-y (the pole of its plane)\n"
     "                  and data-label\n"
     "  --classes       instead of GROUP, the 32 classes on one sheet: their symmetry elements, or with\n"
     "                  --positions their general positions\n", RunStereogram},
    {"surface", "surface FILE --type TYPE [--property PROPERTY] [--section HKL]... [-o FILE] [--size SIZE]",
     "Draws a directional property of a measured tensor (FILE read as symmetrize reads it, TYPE as for tensor)\n"
     "as a shaded surface, the radius |f(n)| along each direction n, coloured by the value with a scale,\n"
     "seen from above the first octant with the Cartesian axes; and the sections of --section as polar plots\n"
     "(positive values solid blue, negative ones dashed red). Without -o the SVG goes to standard output.\n"
     "  --property P    value (the default: what directional prints, Young's modulus for elastic tensors, else\n"
     "                  the longitudinal value), longitudinal, and for elastic and compliance: young,\n"
     "                  compressibility, shear-min, shear-max, poisson-min, poisson-max (the extremes of G(n, m)\n"
     "                  and nu(n, m) over m perpendicular to n)\n"
     "  --section HKL   the plane (hkl) whose section to plot, as 0,0,1 or (001) (repeatable)\n"
     "  --group GROUP   the crystal's group: its form for entries by name, its axes for planes\n"
     "  --cell A,B,C    the cell lengths, for planes that depend on their ratio\n"
     "  --notation N    tables (the default) or components, for FILE\n"
     "  --step DEG      the grid of the surface (default 3 degrees; sections are sampled every degree)\n"
     "  -o FILE         .svg, .pdf or .png;  --size SIZE  as for stereogram\n", RunSurface},
#endif
    {"completion", "completion bash",
     "Prints the bash completion script of ombrivax-cli (commands, options, tensor types, group symbols,\n"
     "directions and elements), made from the program's own tables. The installed program has it in\n"
     "bash-completion's folder; to try it in a shell:  source <(ombrivax-cli completion bash)\n", RunCompletion},
};

}  // namespace

std::span<const Command> ombrivax::cli::Commands() { return kCommands; }

namespace {

std::string Usage() {
  std::string text = "usage: ombrivax-cli COMMAND [ARGS]\n       ombrivax-cli --help | --help-all | --version\ncommands:\n";
  for (const auto& c : kCommands) text.append("  ombrivax-cli ").append(c.synopsis).append("\n");
  return text + "ombrivax-cli COMMAND --help tells more about a command, --help-all about all of them.\n";
}

// Every command's help, for the manual page (help2man makes it from this):
// the usage, what the tool is, then a section of commands with a heading
// for each ("NAME SYNOPSIS:", its help indented under it).
std::string FullHelp() {
  std::string text =
      "Usage: ombrivax-cli COMMAND [ARGS]\n"
      "  or:  ombrivax-cli --help | --help-all | --version\n"
      "The lookup of the window for scripts (keys, the template, the matrix count, queries), the reference\n"
      "data file with explanations and checks of data files, and the form of property tensors under the\n"
      "crystallographic point groups. ombrivax-cli COMMAND --help tells about one command.\n";
  text += "\n*Commands*\n";
  for (const auto& c : kCommands) {
    text.append("ombrivax-cli ").append(c.synopsis).append(":\n");
    for (std::string_view help = c.help; !help.empty();) {
      const std::size_t end = help.find('\n') + 1;
      text.append("  ").append(help.substr(0, end));
      help.remove_prefix(end);
    }
    text += "\n";
  }
  return text;
}

void WriteError(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

int UsageFailure(const std::string& message, const Command* command) {
  std::string text = "ombrivax-cli: " + message + "\n";
  text += command ? std::string("usage: ombrivax-cli ").append(command->synopsis).append("\n") : Usage();
  WriteError(text);
  return 2;
}

// The one line every failure ends in, after what standard output already holds.
int Failure(std::string_view message) {
  std::fflush(stdout);
  WriteError(ErrorBoxText(message) + "\n");
  return 2;
}

int Run(std::vector<std::string> words) {
  if (words.empty()) return UsageFailure("no command given", nullptr);
  if (words[0] == "--help" || words[0] == "-h") {
    WriteOut(Usage());
    return 0;
  }
  if (words[0] == "--help-all") {
    WriteOut(FullHelp());
    return 0;
  }
  if (words[0] == "--version") {
    WriteLine("ombrivax-cli " OMBRIVAX_VERSION);
    return 0;
  }
  const Command* command = nullptr;
  for (const auto& c : kCommands)
    if (words[0] == c.name) command = &c;
  if (!command) {
    std::vector<std::string> names{"--help", "--help-all", "--version"};
    for (const auto& c : kCommands) names.emplace_back(c.name);
    const std::string hint = DidYouMean(words[0], names);
    return UsageFailure("unknown command '" + Abbreviated(words[0]) + "'" + (hint.empty() ? "" : " (" + hint + ")"), nullptr);
  }
  words.erase(words.begin());
  for (const auto& w : words) {
    if (w == "--") break;
    if (w == "--help") {
      WriteOut(std::string("usage: ombrivax-cli ").append(command->synopsis).append("\n").append(command->help));
      if (command->more_help) command->more_help();
      return 0;
    }
  }
  try {
    return command->run(words);
  } catch (const UsageError& e) {
    return UsageFailure(e.what(), command);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  UseBinaryOutput();
  // Every failure, running out of memory included, ends in one line and exit
  // status 2; so does a write to standard output that fails at any point.
  int status = 0;
  try {
    status = Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const Error& e) {
    return Failure(e.what());
  } catch (const std::bad_alloc&) {
    return Failure("Out of memory");
  } catch (const std::length_error&) {
    return Failure("Out of memory");
  } catch (const std::exception& e) {
    return Failure(e.what());
  }
  const std::string write_error = FinishOutput();
  if (!write_error.empty()) {
    WriteError(ErrorBoxText(write_error) + "\n");
    return 2;
  }
  return status;
}
