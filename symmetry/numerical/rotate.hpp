// Turning numeric tensors into another frame: by full index contraction for
// any rank, and for the 6 x 6 matrix notation by the Bond matrices, the
// tables' factors kept (stiffness c none, compliance s 2 and 4).
#pragma once

#include <vector>

#include "numerical/linalg.hpp"

namespace ombrivax {

// `t` holds all 3^rank components in index order (T111, T112, ..., as
// TensorForm::places); the result is T'_i..l = (det R)^axial R_ip .. R_ls T_p..s.
std::vector<double> RotateTensor(const std::vector<double>& t, int rank, bool axial, const RealMatrix3& r);

// The Bond matrices of R for the pairs 11 22 33 23 31 12: M turns stresses
// (Voigt vector sigma_I), N engineering strains (gamma_4 = 2 eps_23); N = M^-T.
// C' = M C M^T and S' = N S N^T (Auld, Acoustic Fields and Waves in Solids,
// vol. 1, ch. 3).
Matrix6 BondStressMatrix(const RealMatrix3& r);
Matrix6 BondStrainMatrix(const RealMatrix3& r);
Matrix6 RotateStiffness(const Matrix6& c, const RealMatrix3& r);
Matrix6 RotateCompliance(const Matrix6& s, const RealMatrix3& r);

// The 81 components of a stiffness (c_ijkl = c_IJ) or of a compliance
// (s_ijkl = s_IJ / (w_I w_J), w = 1 for 11 22 33 and 2 for 23 31 12), and
// back (from the tuple of the pair's first order: 23, 31, 12).
std::vector<double> StiffnessTensor(const Matrix6& c);
std::vector<double> ComplianceTensor(const Matrix6& s);
Matrix6 StiffnessMatrix(const std::vector<double>& t);
Matrix6 ComplianceMatrix(const std::vector<double>& t);

// The index pair (from 0) of Voigt index I = 0..5: 00 11 22 12 20 01.
inline constexpr int kVoigtPairs[6][2] = {{0, 0}, {1, 1}, {2, 2}, {1, 2}, {2, 0}, {0, 1}};

}  // namespace ombrivax
