"""Waves along directions from Python: what elastic --piezoelectric --dielectric gives, and an
independent numpy computation of LiNbO3's stiffened velocities and couplings (A. W. Warner, M. Onoe
and G. A. Coquin, J. Acoust. Soc. Am. 42, 1223 (1967): constants, and k = 0.68 for the X cut's
fast shear wave)."""

import numpy as np

from conftest import cli_json
import ombrivax

EPS0 = 8.8541878128e-12
PAIRS = [(0, 0), (1, 1), (2, 2), (1, 2), (2, 0), (0, 1)]
C = np.array([[203, 53, 75, 9, 0, 0], [53, 203, 75, -9, 0, 0], [75, 75, 245, 0, 0, 0],
              [9, -9, 0, 60, 0, 0], [0, 0, 0, 0, 60, 9], [0, 0, 0, 0, 9, 75]], float)
E = np.array([[0, 0, 0, 0, 3.7, -2.5], [-2.5, 2.5, 0, 3.7, 0, 0], [0.2, 0.2, 1.3, 0, 0, 0]])
EPS = np.diag([44.0, 44.0, 29.0])
RHO = 4.70


def full_index(n):
    """rho v^2 (GPa) ascending without and with the field, and each stiffened rank's k_n^2."""
    c = np.zeros((3, 3, 3, 3))
    e = np.zeros((3, 3, 3))
    for a, (i, j) in enumerate(PAIRS):
        for k in range(3):
            e[k, i, j] = e[k, j, i] = E[k, a]
        for b, (k, l) in enumerate(PAIRS):
            for p, q in {(i, j), (j, i)}:
                for r, s in {(k, l), (l, k)}:
                    c[p, q, r, s] = C[a, b]
    gamma = np.einsum("ijkl,i,k->jl", c, n, n)
    g = np.einsum("kij,k,i->j", e, n, n)
    eps_n = n @ EPS @ n * EPS0
    stiff = gamma + np.outer(g, g) / eps_n * 1e-9
    plain = np.linalg.eigvalsh(gamma)
    values, vectors = np.linalg.eigh(stiff)
    return plain, values, (g @ vectors) ** 2 / eps_n * 1e-9 / values


def test_stiffened_waves_as_the_tool_gives_them_and_as_numpy_does(tmp_path):
    directions = [[1, 0, 0], [0, np.cos(np.radians(36)), np.sin(np.radians(36))], [0.3, -0.5, 0.8]]
    report = ombrivax.elastic(C, density=RHO, directions=directions, piezoelectric=E, dielectric=EPS).to_dict()
    for name, value in [("c.txt", C), ("e.txt", E), ("eps.txt", EPS)]:
        np.savetxt(tmp_path / name, value)
    args = ["elastic", str(tmp_path / "c.txt"), "--density", "4.70", "--piezoelectric", str(tmp_path / "e.txt"),
            "--dielectric", str(tmp_path / "eps.txt")]
    for d in directions:
        args += ["--direction", ",".join(repr(float(x)) for x in d)]
    assert report["velocities"] == cli_json(*args)["velocities"]
    for d, entry in zip(directions, report["velocities"]):
        n = np.array(d, float) / np.linalg.norm(d)
        plain, stiff, field = full_index(n)
        s = entry["stiffened"]
        rank = [int(np.argmin(abs(stiff - m))) for m in s["rho_v2"]]
        assert np.allclose(s["rho_v2"], stiff[rank], rtol=1e-10)
        assert np.allclose(s["coupling_squared"], 1 - plain[rank] / stiff[rank], atol=1e-10)
        assert np.allclose(s["field_coupling_squared"], field[rank], atol=1e-10)
    x = report["velocities"][0]["stiffened"]
    assert abs(np.sqrt(x["field_coupling_squared"][1]) - 0.68) < 0.005
