"""Tensor forms from Python, checked against numbers worked out here with
NumPy: a tensor of the form is invariant under every operation of the group,
and the form holds every invariant tensor (the group average of any tensor of
the type lies in the span of basis())."""

from fractions import Fraction

import numpy as np
import pytest

import ombrivax


def transform(tensor, matrix, sign):
    """sign * C_ip C_jq ... T_pq..., by contraction over each index in turn."""
    out = tensor
    for axis in range(tensor.ndim):
        out = np.moveaxis(np.tensordot(matrix, out, axes=([1], [axis])), 0, axis)
    return sign * out


def signs(form, group):
    dets = np.rint(np.linalg.det(group.matrices)).astype(int)
    s = np.ones(len(dets))
    if form.axial:
        s = s * dets
    if form.time_odd:
        s = np.where(group.time_reversal, -s, s)
    return s


def group_average(form, group, tensor):
    total = np.zeros_like(tensor)
    for c, s in zip(group.matrices, signs(form, group)):
        total += transform(tensor, c, s)
    return total / len(group.matrices)


CASES = [(t, g) for t in ["piezoelectric", "elastic", "permittivity", "electro-optic", "optical-activity",
                          "third-order-elastic", "magnetoelectric", "piezomagnetic", "magnetization"]
         for g in ["1", "2/m", "mm2", "4mm", "-42m", "32", "-6m2", "6/mmm", "-43m", "m-3m",
                   "4/mm'm'", "-3'm'", "m'm'm", "6'/m'mm'"]]


@pytest.mark.parametrize("type_name,group_name", CASES)
def test_the_form_is_exactly_the_invariant_tensors(type_name, group_name):
    form = ombrivax.tensor(type_name, group_name, notation="components")
    group = form.group
    basis = form.basis()
    assert basis.shape == (form.count,) + (3,) * form.rank
    for b in basis:
        assert np.allclose(group_average(form, group, b), b, atol=1e-12)
    if form.count:
        assert np.linalg.matrix_rank(basis.reshape(form.count, -1)) == form.count
    # A random tensor with the type's own index symmetry (the form under 1),
    # averaged over the group, is a combination of the basis.
    general = ombrivax.tensor(type_name, "1", notation="components")
    rng = np.random.default_rng(7)
    average = group_average(form, group, general.full(rng.normal(size=general.count)))
    if form.count == 0:
        assert np.allclose(average, 0, atol=1e-12)
        return
    flat = basis.reshape(form.count, -1).T
    coefficients, *_ = np.linalg.lstsq(flat, average.ravel(), rcond=None)
    assert np.allclose(flat @ coefficients, average.ravel(), atol=1e-10)


def test_quartz_matches_the_tables():
    # Nye, Physical Properties of Crystals, ch. VII, class 32: d11, d12 = -d11,
    # d14, d25 = -d14, d26 = -2 d11 in the matrix notation.
    form = ombrivax.tensor("piezoelectric", "32")
    assert form.free == ["d11", "d14"] and form.count == 2 and form.rank == 3
    m = form.matrix({"d11": 2.3, "d14": 0.7})
    expected = np.array([[2.3, -2.3, 0, 0.7, 0, 0], [0, 0, 0, 0, -0.7, -4.6], [0, 0, 0, 0, 0, 0]])
    assert np.allclose(m, expected)
    full = form.full({"d11": 2.3, "d14": 0.7})
    assert full[0, 1, 2] == pytest.approx(0.35) and full[0, 2, 1] == pytest.approx(0.35)  # d14 = 2 d_123
    assert full[1, 0, 1] == pytest.approx(-2.3) and full[1, 1, 0] == pytest.approx(-2.3)  # d26 = 2 d_212
    assert np.array_equal(form.full([2.3, 0.7]), full)
    assert form.exact["d26"] == {"d11": Fraction(-2)}
    assert form.exact["d33"] == {}


def test_exact_values_keep_sqrt3():
    # A 2-fold axis along 2a+b, 30 degrees from x: p2 = sqrt(3)/3 p1.
    form = ombrivax.tensor("pyroelectric", "[210]=>H2+")
    assert form.free == ["p1"]
    p2 = form.exact["p2"]["p1"]
    assert p2 == ombrivax.Sqrt3Number(0, Fraction(1, 3))
    assert float(p2) == pytest.approx(3 ** 0.5 / 3) and str(p2) == "sqrt(3)/3"
    assert form.full({"p1": 1.0})[1] == pytest.approx(3 ** 0.5 / 3)


def test_limit_and_space_groups():
    assert ombrivax.tensor("elastic", "infinfm").free == ["c11", "c12"]
    assert ombrivax.tensor("piezoelectric", "P6_3mc").free == ombrivax.tensor("piezoelectric", "6mm").free


@pytest.mark.parametrize("call,message", [
    (lambda: ombrivax.tensor("bogus", "32"), "bogus"),
    (lambda: ombrivax.tensor("piezoelectric", "32", notation="voigt"), "notation= takes tables or components, not 'voigt'"),
    (lambda: ombrivax.tensor("piezoelectric", "32").full({"d11": 1.0}), "d14"),
    (lambda: ombrivax.tensor("piezoelectric", "32").full({"d11": 1, "d14": 2, "d12": 3}), "d12 is no free"),
    (lambda: ombrivax.tensor("piezoelectric", "32").full({"d11": 1, "d14": 2, "x9": 3}), '"x9" is no component of piezoelectric'),
    (lambda: ombrivax.tensor("piezoelectric", "32").full([1.0]), "2 free components"),
    (lambda: ombrivax.tensor("rank=3", "32").matrix([0.0] * ombrivax.tensor("rank=3", "32").count), "no matrix"),
])
def test_refusals_raise_ombrivax_error(call, message):
    with pytest.raises(ombrivax.Error, match=message) as caught:
        call()
    assert isinstance(caught.value, ValueError)
