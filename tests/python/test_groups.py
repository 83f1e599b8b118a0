"""Groups from Python: the operations as arrays, checked as a group here
(closure, orthogonality, the lattice and Cartesian matrices related by the
axes), and errors with the command-line tool's message."""

import numpy as np
import pytest

from conftest import cli_error
import ombrivax

SQRT3 = 3 ** 0.5
HEXAGONAL_AXES = np.array([[1, -0.5, 0], [0, SQRT3 / 2, 0], [0, 0, 1]])  # columns a, b, c


@pytest.mark.parametrize("name", ombrivax.point_groups() + ["4/mm'm'", "m-3m1'", "C2v", "P6_3mc", "112"])
def test_operations_form_a_group(name):
    g = ombrivax.group(name)
    c, r = g.matrices, g.lattice_matrices
    assert c.shape == (g.order, 3, 3) and r.shape == (g.order, 3, 3) and g.time_reversal.shape == (g.order,)
    for m in c:
        assert np.allclose(m @ m.T, np.eye(3))
    b = HEXAGONAL_AXES if g.hexagonal else np.eye(3)
    assert np.allclose(c, b @ r @ np.linalg.inv(b))
    elements = {(m.tobytes(), bool(t)) for m, t in zip(r.astype(np.int64), g.time_reversal)}
    assert len(elements) == g.order
    for m1, t1 in zip(r, g.time_reversal):
        for m2, t2 in zip(r, g.time_reversal):
            assert ((m1 @ m2).astype(np.int64).tobytes(), bool(t1 != t2)) in elements


def test_attributes():
    g = ombrivax.group("4mm")
    assert (g.symbol, g.order, g.schoenflies, g.magnetic, g.limit) == ("4mm", 8, "C4v", False, False)
    assert g.keys[0] == "[000]=>1+"
    assert ombrivax.group("C4v").symbol == "4mm"
    m = ombrivax.group("4/mm'm'")
    assert m.magnetic and m.order == 16 and int(m.time_reversal.sum()) == 8
    assert all(k.endswith("'") == bool(t) for k, t in zip(m.keys, m.time_reversal))
    grey = ombrivax.group("m-3m1'")
    assert grey.order == 96 and int(grey.time_reversal.sum()) == 48
    curie = ombrivax.group("infm")
    assert curie.limit and curie.order is None and curie.matrices.shape == (0, 3, 3)
    assert ombrivax.group(186).symbol == "6mm"
    assert ombrivax.group(["[001]=>4+", "[100]=>2-(m)"]).symbol == "4mm"


@pytest.mark.parametrize("words", [["bogus"], ["4mm", "422"], ["[110]=>3+"]])
def test_errors_carry_the_tools_message(words):
    with pytest.raises(ombrivax.Error) as caught:
        ombrivax.group(words)
    assert isinstance(caught.value, ValueError)
    assert str(caught.value) == cli_error("group", *words)
