"""Input as papers and crystal files give it: constants by name in any case
and dependent names, read as the tool reads a measurement; a crystal's point
group in its setting; stiffness and density with their units."""

import os

import numpy as np
import pytest

import ombrivax

STRUCTURES = os.path.join(os.path.dirname(__file__), "..", "data", "structures")


def test_matrix_reads_names_as_symmetrize_reads_them():
    form = ombrivax.tensor("elastic", "m-3m")
    plain = form.matrix({"c11": 165.7, "c12": 63.9, "c44": 79.6})
    # Silicon, as tables print it: upper case, and c66 for c44 (equal in m-3m).
    assert np.array_equal(form.matrix({"C11": 165.7, "C12": 63.9, "C66": 79.6}), plain)
    assert plain[5, 5] == 79.6 and plain[0, 1] == 63.9
    # A dependent entry that departs from the form is refused.
    with pytest.raises(ombrivax.Error, match="c66 is no free component of this form and the value given, 70, "
                                             "is not what the form makes it from the others, 79.6"):
        form.matrix({"c11": 165.7, "c12": 63.9, "c44": 79.6, "c66": 70})


def test_tensor_takes_a_crystal_in_its_setting():
    if not hasattr(ombrivax._ombrivax, "_crystal"):
        pytest.skip("built without structure files")
    crystal = ombrivax.crystal(os.path.join(STRUCTURES, "P-31m_model.cif"))
    assert (crystal.point_group["symbol"], crystal.point_group["tensor_group"]) == ("-3m", "-31m")
    form = ombrivax.tensor("elastic", crystal)
    # -31m has its twofold axes along y: c15 where -3m1 has c14 (Nye, ch. VIII).
    assert "c15" in form.free and "c14" not in form.free
    assert form.free == ombrivax.tensor("elastic", "-31m").free
    magnetic = ombrivax.crystal(os.path.join(STRUCTURES, "Cr2O3.mcif"))
    assert ombrivax.tensor("magnetoelectric", magnetic).free == \
        ombrivax.tensor("magnetoelectric", magnetic.magnetic_point_group["symbol"]).free


def test_elastic_units_and_density():
    c = np.diag([165.7, 165.7, 165.7, 79.6, 79.6, 79.6])
    c[:3, :3] += 63.9 * (1 - np.eye(3))
    plain = ombrivax.elastic(c, density=2.329).to_dict()
    assert ombrivax.elastic(c, density="2329kg/m3", units="gpa").to_dict() == plain
    with pytest.raises(ombrivax.Error, match="1.657e.11 is a stiffness in Pa, give units= Pa"):
        ombrivax.elastic(c * 1e9)
    with pytest.raises(ombrivax.Error, match="2329 is a density in kg/m3: write 2329kg/m3 or 2.329"):
        ombrivax.elastic(c, density=2329)
