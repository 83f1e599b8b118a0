"""Measurements, frames, elastic and directional analysis and crystals from
Python: to_dict() against the tool's --json for the same input, and the
arrays against NumPy."""

import json
import os

import numpy as np
import pytest

from conftest import cli, cli_json
import ombrivax

STRUCTURES = os.path.join(os.path.dirname(__file__), "..", "data", "structures")


def rotation_about_z(degrees):
    t = np.radians(degrees)
    return np.array([[np.cos(t), np.sin(t), 0], [-np.sin(t), np.cos(t), 0], [0, 0, 1]])


def test_symmetrize_matches_the_tool_and_gives_an_invariant_tensor(tmp_path):
    measured = np.array([[2.31, -2.28, 0, 0.73, 0, 0], [0, 0.05, 0, 0, -0.69, -4.65], [0, 0, 0, 0, 0, 0]])
    path = tmp_path / "d.txt"
    path.write_text("\n".join(" ".join(str(x) for x in row) for row in measured) + "\n")
    report = ombrivax.symmetrize("piezoelectric", "32", measured)
    assert report.to_dict() == cli_json("symmetrize", "piezoelectric", "32", str(path))
    form = ombrivax.tensor("piezoelectric", "32")
    free = {f["name"]: f["value"] for f in report.free}
    assert np.allclose(report.nearest, form.full(free), atol=1e-12)
    # The full tensor gives the same fit as its matrix.
    again = ombrivax.symmetrize("piezoelectric", "32", report.nearest)
    assert np.allclose(again.nearest, report.nearest) and again.forbidden == pytest.approx(0, abs=1e-12)


def test_rotate_by_contraction_and_by_bond_matrices():
    rng = np.random.default_rng(3)
    d = rng.normal(size=(3, 3, 3))
    r = rotation_about_z(30)
    assert np.allclose(ombrivax.rotate(d, r), np.einsum("ia,jb,kc,abc->ijk", r, r, r, d))
    c = ombrivax.tensor("elastic", "1", notation="components")
    values = rng.normal(size=c.count)
    full = c.full(values)
    turned_matrix = ombrivax.rotate(c.matrix(values), r, matrix="stiffness")
    turned_full = np.einsum("ia,jb,kc,ld,abcd->ijkl", r, r, r, r, full)
    pairs = [(0, 0), (1, 1), (2, 2), (1, 2), (2, 0), (0, 1)]
    assert np.allclose(turned_matrix, [[turned_full[p + q] for q in pairs] for p in pairs])
    with pytest.raises(ombrivax.Error, match="det"):
        ombrivax.rotate(d, np.diag([1.0, 1.0, 2.0]))


def cubic(c11, c12, c44):
    c = np.zeros((6, 6))
    c[:3, :3] = c12
    np.fill_diagonal(c[:3, :3], c11)
    c[3:, 3:] = np.diag([c44] * 3)
    return c


def test_elastic_matches_the_tool_and_the_closed_formulas(tmp_path):
    c = cubic(165.7, 63.9, 79.6)  # silicon, GPa
    path = tmp_path / "c.txt"
    path.write_text("\n".join(" ".join(str(x) for x in row) for row in c) + "\n")
    report = ombrivax.elastic(c)
    assert report.to_dict() == cli_json("elastic", str(path))
    s = np.linalg.inv(c)
    # 1/E(<100>) = S11 and 1/E(<111>) = S11 - 2(S11 - S12 - S44/2)/3 for a cubic crystal.
    assert report.young["min"] == pytest.approx(1 / s[0, 0], rel=1e-6)
    assert report.young["max"] == pytest.approx(1 / (s[0, 0] - 2 * (s[0, 0] - s[0, 1] - s[3, 3] / 2) / 3), rel=1e-6)
    assert report.stable and report.voigt["bulk"] == pytest.approx((165.7 + 2 * 63.9) / 3)


def test_directional_matches_the_tool(tmp_path):
    eps = np.diag([2.0, 3.0, 5.0])
    path = tmp_path / "e.txt"
    path.write_text("2 0 0\n0 3 0\n0 0 5\n")
    report = ombrivax.directional("permittivity", eps, [(1, 1, 0)])
    assert report.to_dict() == cli_json("directional", "permittivity", str(path), "--direction", "1,1,0")
    assert report.values[0]["value"] == pytest.approx(2.5)
    assert (report.min, report.max, report.anisotropy) == (pytest.approx(2), pytest.approx(5), pytest.approx(2.5))


def test_directional_takes_an_array_of_directions_in_one_call():
    eps = np.diag([2.0, 3.0, 5.0])
    # T(n) = sum_i eps_ii n_i^2: 2.5 along [110], 5 along [002], 10/3 along [111].
    rows = np.array([(1, 1, 0), (0, 0, 2), (1, 1, 1)], dtype=float)
    report = ombrivax.directional("permittivity", eps, rows, direction=["1,0,0"])
    assert report.values["value"] == pytest.approx([2.5, 5, 10 / 3, 2])
    assert report.values[1]["direction"] == pytest.approx([0, 0, 1])
    listed = ombrivax.directional("permittivity", eps, rows.tolist(), direction=["1,0,0"]).to_dict()
    array = report.to_dict()
    for record, item in zip(array.pop("values"), listed.pop("values")):
        assert (list(record["direction"]), record["value"]) == (pytest.approx(item["direction"]), pytest.approx(item["value"]))
    assert array == listed
    # Young's modulus of a cubic crystal along [100]: (C11 - C12)(C11 + 2 C12)/(C11 + C12).
    c = np.zeros((6, 6))
    c[:3, :3] = 60
    c[range(3), range(3)] = 160
    c[range(3, 6), range(3, 6)] = 80
    young = ombrivax.directional("elastic", c, np.array([[3.0, 0, 0]]))
    assert young.values["value"] == pytest.approx([100 * 280 / 220])


@pytest.mark.parametrize("directions, message", [
    (np.zeros((2, 2)), "n x 3"),
    (np.zeros(3), "n x 3"),
    (np.zeros((2, 3)), "zero"),
    (np.array([[1.0, np.nan, 0]]), "row 0 of the directions"),
])
def test_directional_refuses_an_array_that_is_not_directions(directions, message):
    with pytest.raises(ombrivax.Error, match=message):
        ombrivax.directional("permittivity", np.eye(3), directions)


def test_crystal_matches_the_tool():
    if not hasattr(ombrivax._ombrivax, "_crystal"):
        pytest.skip("built without structure files")
    files = sorted(f for f in os.listdir(STRUCTURES) if f.endswith(".cif") or f.endswith(".mcif"))
    good = [f for f in files if cli("crystal", os.path.join(STRUCTURES, f))[0] == 0]
    assert good
    for f in good:
        path = os.path.join(STRUCTURES, f)
        assert ombrivax.crystal(path).to_dict() == cli_json("crystal", path), f
    bad = [f for f in files if f not in good]
    for f in bad:
        with pytest.raises(ombrivax.Error):
            ombrivax.crystal(os.path.join(STRUCTURES, f))


def test_crystal_refuses_a_cell_no_crystal_has():
    # A cell of 1e308 Å once crashed spglib, and the interpreter with it.
    if not hasattr(ombrivax._ombrivax, "_crystal"):
        pytest.skip("built without structure files")
    for tensor in (None, "elastic"):
        with pytest.raises(ombrivax.Error, match="_cell_length_a is 1e308 Å, not a length a crystal's cell has"):
            ombrivax.crystal(os.path.join(STRUCTURES, "bad", "huge_cell.cif"), tensor=tensor)


def test_directional_takes_the_types_own_matrix():
    # A 3 x 6 d_iL in the tables' notation (d_iL = 2 d_ijk for L = 4, 5, 6, IEEE
    # Std 176) against the longitudinal d(n) = d_ijk n_i n_j n_k summed by hand.
    rng = np.random.default_rng(7)
    d = rng.normal(size=(3, 6))
    pair = {(0, 0): 0, (1, 1): 1, (2, 2): 2, (1, 2): 3, (2, 1): 3, (0, 2): 4, (2, 0): 4, (0, 1): 5, (1, 0): 5}
    full = np.zeros((3, 3, 3))
    for i in range(3):
        for (j, k), L in pair.items():
            full[i, j, k] = d[i, L] / (2 if L >= 3 else 1)
    directions = [[1, 2, 3], [0.3, -1, 0.5]]
    values = [v["value"] for v in ombrivax.directional("piezoelectric", d, directions=directions).values]
    for n, value in zip(directions, values):
        n = np.array(n) / np.linalg.norm(n)
        assert value == pytest.approx(np.einsum("ijk,i,j,k", full, n, n, n), rel=1e-12)
    assert values == [v["value"] for v in ombrivax.directional("piezoelectric", full, directions=directions).values]


PAIRS = [(0, 0), (1, 1), (2, 2), (1, 2), (2, 0), (0, 1)]


def full_stiffness(c):
    t = np.zeros((3, 3, 3, 3))
    for a, (i, j) in enumerate(PAIRS):
        for b, (k, l) in enumerate(PAIRS):
            for p, q in ((i, j), (j, i)):
                for r, s in ((k, l), (l, k)):
                    t[p, q, r, s] = c[a, b]
    return t


def voigt(t):
    return np.array([[t[i, j, k, l] for (k, l) in PAIRS] for (i, j) in PAIRS])


def turned(t, r):
    return np.einsum("ia,jb,kc,ld,abcd->ijkl", r, r, r, r, t)


def test_the_numbers_symmetry_is_found_in_any_orientation(tmp_path):
    # Silicon with x along [111], y along [1-10]: elastic finds m-3m, and its
    # rotation, applied here by NumPy, gives back the cubic constants.
    x, y = np.array([1, 1, 1]) / np.sqrt(3), np.array([1, -1, 0]) / np.sqrt(2)
    frame = np.array([x, y, np.cross(x, y)])
    silicon = full_stiffness(cubic(165.7, 63.9, 79.6))
    given = voigt(turned(silicon, frame))
    report = ombrivax.elastic(given)
    laue = report.laue_class
    assert laue["symbol"] == "m-3m" and laue["turned"]
    assert np.allclose(voigt(turned(full_stiffness(given), np.array(laue["rotation"]))), cubic(165.7, 63.9, 79.6), atol=1e-8)
    assert report.zener == pytest.approx(2 * 79.6 / (165.7 - 63.9))
    path = tmp_path / "c.txt"
    path.write_text("\n".join(" ".join(repr(float(v)) for v in row) for row in given) + "\n")
    assert report.to_dict() == cli_json("elastic", str(path))
    # directional and symmetrize say the same of the numbers (without a group).
    d = ombrivax.directional("elastic", given)
    assert d.own_symmetry["group"] == "m-3m" and not d.own_symmetry["given_axes"]
    assert d.to_dict() == cli_json("directional", "elastic", str(path))
    # A permittivity with principal values 1, 2, 3 turned about z: mmm, its
    # axes along the principal axes.
    eps = rotation_about_z(30) @ np.diag([1.0, 2.0, 3.0]) @ rotation_about_z(30).T
    s = ombrivax.symmetrize("permittivity", "1", eps)
    own = s.own_symmetry
    assert own["group"] == "mmm" and not own["given_axes"]
    r = np.array(own["rotation"])
    principal = r @ eps @ r.T
    assert np.allclose(principal - np.diag(np.diag(principal)), 0, atol=1e-9)
    assert sorted(np.diag(principal)) == pytest.approx([1, 2, 3])
