// Tensor types: rank, parity, time parity and the intrinsic symmetry of the
// indices, named by a preset, a Jahn symbol or a general rank=N form.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrivax {

// The largest rank the solver takes. Invariance under an n-fold rotation
// equals invariance under the continuous rotation about the same axis for
// every rank below n, so a 12-fold axis stands in exactly for an infinite one
// up to this rank (it must stay below 12). At rank 8 every group, the limit
// groups included, is solved in about a second at most; rank 10 would take
// minutes for the spherical groups.
inline constexpr int kMaxTensorRank = 8;

// A permutation of index positions with a sign. Applied to index tuples,
// position k of p(I) holds I[image[k]] (positions from 0); a tensor has the
// symmetry p when T_p(I) = sign T_I for every tuple I.
struct SignedPermutation {
  std::vector<int> image;
  int sign = 1;

  friend bool operator==(const SignedPermutation&, const SignedPermutation&) = default;
};

// q after p: (q * p)(I) = q(p(I)), signs multiplied.
SignedPermutation operator*(const SignedPermutation& q, const SignedPermutation& p);
SignedPermutation IdentityPermutation(int rank);

// The weight of each block of matrix notation: the named entry of a
// component is its value times the product, over the pairs of unequal
// indices, of their block's weight (d_i4 = 2 d_i23 has the weights 1 2).
// Empty: the entries are the components themselves.
struct TensorPreset {
  const char* name;     // "piezoelectric"
  const char* symbol;   // the letter of its component names, "d"
  const char* jahn;     // its Jahn symbol, "V[V2]"
  const char* title;    // "piezoelectric strain coefficients d"
  const char* weights;  // matrix-notation factors per block, "12"; "" for none
  const char* source;   // the table its notation and free components follow
  const char* definition;  // the equation that fixes its sign and index order
};

// Sources: J. F. Nye, Physical Properties of Crystals (chapters named);
// IEEE Standard on Piezoelectricity (Std 176-1987); International Tables for
// Crystallography Vol. D (ITC D), ch. 1.1 (Jahn symbols; Onsager's
// relations), 1.5 (magnetic properties), 1.7 (nonlinear optics); K. Brugger,
// Phys. Rev. 133 (1964) A1611 (third-order elastic constants C_IJK in Voigt
// indices); R. R. Birss, Symmetry and Magnetism (1964), ch. 4 (magnetic
// properties); W. H. Kleiner, Phys. Rev. 142 (1966) 318 (transport tensors
// of magnetically ordered crystals); H. Schmid, Ferroelectrics 252 (2001) 41
// (the toroidal moment).
inline const TensorPreset TensorPresetList[] = {
    {"permittivity",               "eps",    "[V2]",     "dielectric permittivity",                       "",   "Nye, ch. IV",                 "D_i = eps_ij E_j: displacement D in a field E"},
    {"conductivity",               "sigma",  "[V2]*",    "electrical conductivity",                       "",   "Nye, ch. XI; Kleiner 1966",   "j_i = sigma_ij E_j: current density j in a field E"},
    {"thermal-conductivity",       "k",      "[V2]*",    "thermal conductivity",                          "",   "Nye, ch. XI; ITC D, ch. 1.1", "h_i = -k_ij dT/dx_j: heat flux h down a temperature gradient"},
    {"thermal-expansion",          "alpha",  "[V2]",     "thermal expansion",                             "",   "Nye, ch. VI",                 "eps_ij = alpha_ij dT: strain from a change of temperature"},
    {"optical-activity",           "g",      "e[V2]",    "gyration (optical activity)",                   "",   "Nye, ch. XIV",                "G = g_ij l_i l_j: gyration G along the wave normal l"},
    {"pyroelectric",               "p",      "V",        "pyroelectric coefficients",                     "",   "Nye, ch. IV",                 "dP_i = p_i dT: change of polarization with temperature"},
    {"piezoelectric",              "d",      "V[V2]",    "piezoelectric strain coefficients",             "12", "IEEE Std 176; Nye, ch. VII",  "P_i = d_ijk sigma_jk: polarization from stress (and eps_jk = d_ijk E_i)"},
    {"piezoelectric-stress",       "e",      "V[V2]",    "piezoelectric stress coefficients",             "",   "IEEE Std 176; Nye, ch. VII",  "P_i = e_ijk eps_jk: polarization from strain (and sigma_jk = -e_ijk E_i)"},
    {"electro-optic",              "r",      "[V2]V",    "linear electro-optic (Pockels) coefficients",   "",   "Nye, ch. XIII",               "dB_ij = r_ijk E_k: change of the impermeability B = 1/n^2 in a field E"},
    {"elastic",                    "c",      "[[V2]2]",  "elastic stiffness",                             "",   "Nye, ch. VIII; IEEE Std 176", "sigma_ij = c_ijkl eps_kl: stress from strain"},
    {"compliance",                 "s",      "[[V2]2]",  "elastic compliance",                            "22", "Nye, ch. VIII; IEEE Std 176", "eps_ij = s_ijkl sigma_kl: strain from stress"},
    {"photoelastic",               "p",      "[V2][V2]", "elasto-optic (strain-optic) coefficients",      "",   "Nye, ch. XIII",               "dB_ij = p_ijkl eps_kl: change of the impermeability from strain"},
    {"piezo-optic",                "pi",     "[V2][V2]", "piezo-optic (stress-optic) coefficients",       "12", "Nye, ch. XIII",               "dB_ij = pi_ijkl sigma_kl: change of the impermeability from stress"},
    {"electrostriction",           "Q",      "[V2][V2]", "electrostriction (strain from polarization)",   "22", "Nye, ch. VIII",               "eps_ij = Q_ijkl P_k P_l: strain from polarization"},
    {"second-harmonic",            "d",      "V[V2]",    "second-harmonic generation d = chi(2)/2",       "",   "ITC D, ch. 1.7",              "P_i(2w) = 2 eps0 d_ijk E_j(w) E_k(w), d = chi(2)/2"},
    {"second-harmonic-kleinman",   "d",      "[V3]",     "second-harmonic d under Kleinman symmetry",     "",   "ITC D, ch. 1.7",              "P_i(2w) = 2 eps0 d_ijk E_j(w) E_k(w), d symmetric in all indices"},
    {"third-order-susceptibility", "chi",    "V[V3]",    "third-order susceptibility chi(3) of third-harmonic generation", "",   "ITC D, ch. 1.7",              "P_i(3w) = eps0 chi_ijkl E_j(w) E_k(w) E_l(w)"},
    {"third-order-elastic",        "C",      "[[V2]3]",  "third-order elastic constants",                 "",   "Brugger 1964",                "U = C_ijkl eta_ij eta_kl / 2 + C_ijklmn eta_ij eta_kl eta_mn / 6: energy in the strain eta"},
    {"seebeck",                    "S",      "V2*",      "Seebeck (thermoelectric power) coefficients",   "",   "Nye, ch. XII; Kleiner 1966",  "E_i = S_ij dT/dx_j: field from a temperature gradient"},
    {"peltier",                    "Pi",     "V2*",      "Peltier coefficients",                          "",   "Nye, ch. XII; Kleiner 1966",  "h_i = Pi_ij j_j: heat flux carried by a current density j"},
    {"hall",                       "R",      "e{V2}V",   "Hall coefficients",                             "",   "ITC D, ch. 1.8",              "E_i = R_ijk j_j B_k: Hall field from a current density j in a field B"},
    {"magnetization",              "M",      "aeV",      "spontaneous magnetization",                     "",   "ITC D, ch. 1.5",              "M_i in zero field"},
    {"magnetoelectric",            "alpha",  "aeV2",     "linear magnetoelectric coefficients",           "",   "ITC D, ch. 1.5",              "P_i = alpha_ij H_j, and mu0 M_j = alpha_ij E_i"},
    {"piezomagnetic",              "Lambda", "aeV[V2]",  "piezomagnetic coefficients",                    "",   "ITC D, ch. 1.5",              "M_i = Lambda_ijk sigma_jk: magnetization from stress"},
    {"magnetostriction",           "N",      "[V2][V2]", "magnetostriction",                              "",   "ITC D, ch. 1.5; Birss, ch. 4", "eps_ij = N_ijkl M_k M_l: strain from magnetization"},
    {"toroidal-moment",            "T",      "aV",       "spontaneous toroidal moment",                   "",   "Schmid 2001",                 "T_i = (1/2) sum of (r x m)_i over the moments m at r, in zero field"},
    {"anomalous-hall",             "sigma",  "a{V2}",    "anomalous Hall conductivity, the time-odd antisymmetric part of sigma", "",   "Kleiner 1966",                "j_i = sigma_ij E_j with sigma_ij = -sigma_ji, odd in M"},
    {"magneto-optical",            "eps",    "a{V2}",    "time-odd antisymmetric permittivity of the spontaneous Faraday and Kerr effects", "",   "ITC D, ch. 1.1",              "D_i = eps_ij E_j with eps_ij = -eps_ji, odd in M"},
    {"faraday",                    "f",      "e{V2}V",   "Faraday effect",                                "",   "ITC D, ch. 1.1",              "eps_ij = i f_ijk H_k: the antisymmetric permittivity in a field H"},
};

// Other names of presets, as users write them: each the preset it stands
// for and, where the property is another one of the same form, what that
// form is (the tool prints the preset's letter and title).
struct TensorAlias {
  const char* name;    // "piezo"
  const char* preset;  // "piezoelectric"
  const char* note;    // "" when the alias names the preset's own property
};

// Sources: Nye, ch. XI (resistivity, the inverse of the conductivity, of its
// form), ch. XIII (the indicatrix, of the form of the impermeability and
// the permittivity; the quadratic electro-optic coefficients, of the form of
// the elasto-optic ones); ITC D, ch. 1.7 (second-harmonic generation, SHG).
inline const TensorAlias TensorAliasList[] = {
    {"piezo", "piezoelectric", ""},
    {"SHG", "second-harmonic", ""},
    {"dielectric-constant", "permittivity", ""},
    {"resistivity", "conductivity", "the resistivity rho = sigma^-1 has the form of the conductivity sigma"},
    {"refractive-index", "permittivity",
     "the indicatrix B_ij x_i x_j = 1, B = 1/n^2 = eps0 eps^-1, has the form of the permittivity eps"},
    {"Kerr", "photoelastic",
     "the quadratic electro-optic (Kerr) coefficients R_ijkl, dB_ij = R_ijkl E_k E_l, have the form of the "
     "elasto-optic p_ijkl"},
};

// nullptr when the name is not a preset (ASCII letters compared without case).
const TensorPreset* FindTensorPreset(std::string_view name);
// nullptr when the name is not an alias (ASCII letters compared without case).
const TensorAlias* FindTensorAlias(std::string_view name);

struct TensorType {
  std::string name;    // the preset's name, or the text as given
  std::string symbol = "T";  // the letter of the component names; T unless a preset
  std::string jahn;    // the Jahn symbol; empty for a rank=N form
  int rank = 0;
  bool axial = false;     // e: picks up det R
  bool time_odd = false;  // a: changes sign under time reversal
  // Generators of the index symmetry, each once, none the identity.
  std::vector<SignedPermutation> symmetries;
  // Applied to the indices together with an operation that carries time
  // reversal: the identity, or for a pair marked [V2]* (or {V2}*) the
  // exchange of its two indices (with a change of sign): Onsager's relation
  // sigma_ij(M) = sigma_ji(-M) for transport in a magnetically ordered crystal.
  SignedPermutation time_reversal;
  // V2*: time reversal takes the tensor to another one (Seebeck to Peltier),
  // so the operations that carry it restrict nothing alone.
  bool time_reversal_relates = false;
  const TensorPreset* preset = nullptr;
  const TensorAlias* alias = nullptr;  // the alias the preset was named by
};

// A Jahn symbol, as International Tables Vol. D write them: V a polar
// vector index, V2 (or V^2, V²) two of them, [X2] the symmetric and {X2} the
// antisymmetric square of X, [X3] ... higher powers, products by juxtaposition
// (V[V2], [V2][V2]), and prefixes e (axial) and a (time-odd): [[V2]2], aeV.
// A star after a pair of vector indices marks what time reversal does to it
// (ITC D, ch. 1.5): [V2]* a pair it exchanges, {V2}* one it exchanges with
// a change of sign (neither has an index symmetry of its own), V2* a tensor
// it takes to another one.
// Throws Error naming the place where the symbol stops making sense.
TensorType ParseJahnSymbol(std::string_view symbol);

// Comma-separated items: rank=N (0 to kMaxTensorRank, required), polar (the
// default) or axial, and any number of sym=IJ (indices I and J exchange) or
// sym=IJ:KL (the pair IJ exchanges with the pair KL), positions 1 to 9.
// Throws Error naming the form.
TensorType ParseTensorForm(std::string_view form);

// A preset's name or alias, a rank=N form (it has "=") or a Jahn symbol (it
// has V, [ or {). Throws Error for none, with the presets nearest a mistyped name.
TensorType GetTensorType(std::string_view text);

// "did you mean piezoelectric?" for a name near a preset's; for a word of the
// title of one preset alone, "did you mean elastic? the preset of elastic
// stiffness"; "" when none is near.
std::string TensorTypeHint(std::string_view text);

// Every element of the index symmetry group, the identity first: the
// representation of a point-group operation g on the tensors of the type has
// the character  (det g)^axial * average over p of sign(p) * product over the
// cycles of p of tr(g^length). At most rank! elements.
std::vector<SignedPermutation> IndexSymmetryGroup(const TensorType& type);

// "rank 4, polar, c_ijkl = c_jikl = c_ijlk = c_klij";
// "rank 3, axial, R_ijk = -R_jik"; "rank 1, axial, time-odd".
std::string DescribeTensorType(const TensorType& type);

}  // namespace ombrivax
