"""Directions from Python as the tool reads them: 'x,y,z' and tuples Cartesian
whatever group= says, '[uvw]' in the axes of group= and cell= (with angles),
and the directions found read back as indices, as --json gives them."""

import numpy as np
import pytest

from conftest import cli_json
import ombrivax

# Diopside (Sang, Vanpeteghem, Sinogeikin and Bass, Am. Mineral. 96, 224
# (2011)), GPa, in x along a*, y along b, z along c; its cell, beta = 105.63.
DIOPSIDE = ("c11 229.0 c22 179.0 c33 242.5 c44 78.9 c55 68.1 c66 78.2 c12 78.0 c13 69.8 c23 58.0 c15 9.9 "
            "c25 6.1 c35 40.9 c46 6.6")
CELL = (9.746, 8.899, 5.251, 90, 105.63, 90)


def diopside_matrix():
    c = np.zeros((6, 6))
    for name, value in zip(DIOPSIDE.split()[::2], DIOPSIDE.split()[1::2]):
        i, j = int(name[1]) - 1, int(name[2]) - 1
        c[i, j] = c[j, i] = float(value)
    return c


def test_a_monoclinic_cell_gives_the_real_axes(tmp_path):
    path = tmp_path / "c.txt"
    path.write_text(DIOPSIDE + "\n")
    report = ombrivax.directional("elastic", diopside_matrix(), group="2/m", cell=CELL, direction=["[100]", "[001]"])
    assert report.to_dict() == cli_json("directional", "elastic", str(path), "--group", "2/m", "--cell",
                                        ",".join(str(x) for x in CELL), "--direction", "[100]", "--direction", "[001]")
    beta = np.radians(105.63)
    a = report.values[0]
    assert a["direction"] == pytest.approx([np.sin(beta), 0, np.cos(beta)], abs=1e-12)
    # E along n from the compliance by full-index contraction: S_IJ over the
    # factors 2 of each index pair beyond 3.
    s = np.linalg.inv(diopside_matrix())
    pairs = [(0, 0), (1, 1), (2, 2), (1, 2), (0, 2), (0, 1)]
    full = np.zeros((3, 3, 3, 3))
    for I, (i, j) in enumerate(pairs):
        for J, (k, l) in enumerate(pairs):
            value = s[I, J] / ((2 if I > 2 else 1) * (2 if J > 2 else 1))
            for p, q in ((i, j), (j, i)):
                for r, t in ((k, l), (l, k)):
                    full[p, q, r, t] = value
    n = np.array(a["direction"])
    assert a["value"] == pytest.approx(1 / np.einsum("ijkl,i,j,k,l", full, n, n, n, n), rel=1e-12)
    assert a["direction_crystal"]["text"] == "[100]"
    assert report.values[1]["direction_crystal"]["text"] == "[001]"
    assert report.to_dict()["crystal_axes"]["cell"]["angles"] == [90, 105.63, 90]


def test_bare_numbers_and_tuples_are_cartesian_with_a_group():
    eps = np.diag([2.0, 3.0, 5.0])
    report = ombrivax.directional("permittivity", eps, group="6/mmm", direction=["1,1,0", (1, 1, 0), "[110]"])
    cartesian = [1 / np.sqrt(2), 1 / np.sqrt(2), 0]
    assert report.values[0]["direction"] == pytest.approx(cartesian)
    assert report.values[1]["direction"] == pytest.approx(cartesian)
    assert report.values[2]["direction"] == pytest.approx([0.5, np.sqrt(3) / 2, 0])
    assert report.values[2]["direction_crystal"]["four_text"] == "[11-20]"


@pytest.mark.parametrize("keywords, message", [
    ({"group": "2/m", "direction": "[100]"},
     "the direction \"[100]\" of a monoclinic crystal depends on its cell's lengths and angles: give them with "
     "cell= a,b,c,alpha,beta,gamma"),
    ({"direction": "[100]"}, "give its group with group= or its cell with cell="),
    ({"group": "2/m", "direction": "100"}, "\"100\" has no brackets and no commas"),
])
def test_directions_that_need_the_crystal_are_refused(keywords, message):
    with pytest.raises(ombrivax.Error, match=None) as error:
        ombrivax.directional("elastic", diopside_matrix(), **keywords)
    assert message in str(error.value)
