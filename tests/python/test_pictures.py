"""Pictures from Python: the SVG's named parts against the group, files in each format, and the
sampled values against closed formulas (Nye: Young's modulus of a cubic crystal)."""

import math
import os
import re

import numpy
import pytest

import ombrivax
from conftest import cli

pytestmark = pytest.mark.skipif(not hasattr(ombrivax._ombrivax, "_stereogram"), reason="built without pictures")


def cubic(c11, c12, c44):
    c = numpy.zeros((6, 6))
    c[:3, :3] = c12
    for i in range(3):
        c[i, i] = c11
        c[i + 3, i + 3] = c44
    return c


@pytest.mark.parametrize("group, positions, mirrors", [("m-3m", 48, 9), ("6/mmm", 24, 7), ("-43m", 24, 6),
                                                       ("4/mmm1'", 32, 5), ("2", 2, 0)])
def test_stereogram_svg_has_a_part_for_each_position_and_mirror(group, positions, mirrors):
    svg = ombrivax.stereogram(group)
    assert svg.startswith("<?xml")
    assert svg.count('class="position ') == positions
    assert svg.count('class="element mirror') == mirrors
    # The operations of the group, counted independently: mirrors have det -1 and trace 1.
    g = ombrivax.group(group)
    m = numpy.unique(numpy.round(numpy.asarray(g.matrices), 9), axis=0)  # a grey group lists each twice
    dets = numpy.round(numpy.linalg.det(m)).astype(int)
    traces = numpy.round(numpy.trace(m, axis1=1, axis2=2)).astype(int)
    assert numpy.count_nonzero((dets == -1) & (traces == 1)) == mirrors


def test_stereogram_of_a_domain_pair_is_the_tools():
    # m-3m > 4mm, the 90 degree pair {S1, S3}: its two W walls of the {110} kind.
    svg = ombrivax.stereogram("m-3m", panels="elements", subgroup="4mm", pair=3)
    status, out, _ = cli("stereogram", "m-3m", "--elements", "--subgroup", "4mm", "--pair", "3")
    # Cairo numbers its surfaces within a process.
    assert status == 0 and re.sub(r'id="surface\d+"', "", svg) == re.sub(r'id="surface\d+"', "", out)
    assert svg.count('<g class="wall ') == 2
    with pytest.raises(ombrivax.Error, match="2 or 3"):
        ombrivax.stereogram("m-3m", subgroup="4mm", pair=4)
    with pytest.raises(ombrivax.Error, match="give it"):
        ombrivax.stereogram("m-3m", pair=2)


def test_stereogram_files_by_extension(tmp_path):
    for name, head in (("a.svg", b"<?xml"), ("a.pdf", b"%PDF-"), ("a.png", b"\x89PNG")):
        path = tmp_path / name
        assert ombrivax.stereogram("-3m", poles=["{100}"], size="50mm", file=path) is None
        assert path.read_bytes().startswith(head)
    with pytest.raises(ombrivax.Error, match="needs the extension .svg, .pdf or .png"):
        ombrivax.stereogram("m", file=tmp_path / "a.gif")
    with pytest.raises(ombrivax.Error, match="names no group"):
        ombrivax.stereogram("7/m")
    with pytest.raises(ombrivax.Error, match="out of range"):
        ombrivax.stereogram("m", size="0")


def test_surface_values_follow_nyes_formula_for_a_cubic_crystal():
    c = cubic(168.4, 121.4, 75.4)
    s = numpy.linalg.inv(c)
    theta, phi, values = ombrivax.surface_values("elastic", c, "young", step=5)
    assert values.shape == (37, 73) and theta[-1] == 180 and phi[-1] == 360
    t, p = numpy.meshgrid(numpy.radians(theta), numpy.radians(phi), indexing="ij")
    l, m, n = numpy.sin(t) * numpy.cos(p), numpy.sin(t) * numpy.sin(p), numpy.cos(t)
    inverse = s[0, 0] - 2 * (s[0, 0] - s[0, 1] - s[3, 3] / 2) * (l * l * m * m + m * m * n * n + n * n * l * l)
    assert numpy.allclose(values, 1 / inverse, rtol=1e-10)


def test_sections_tell_the_sign_of_an_odd_tensor(tmp_path):
    d = numpy.zeros((3, 3, 3))
    d[0, 0, 0], d[0, 1, 1], d[1, 0, 1], d[1, 1, 0] = 2.3, -2.3, -2.3, -2.3
    angle, values, u, v = ombrivax.section_values("piezoelectric", d, (0, 0, 1))
    assert len(angle) == 361
    a = numpy.radians(angle)
    x = numpy.cos(a) * u[0] + numpy.sin(a) * v[0]
    y = numpy.cos(a) * u[1] + numpy.sin(a) * v[1]
    assert numpy.allclose(values, 2.3 * (x ** 3 - 3 * x * y * y), atol=1e-12)
    svg = ombrivax.surface("piezoelectric", d, sections=[(0, 0, 1)])
    assert svg.count('class="section"') == 1 and svg.count('class="surface"') == 1
    ombrivax.surface("elastic", cubic(168.4, 121.4, 75.4), "shear-min", file=tmp_path / "g.png", size=300)
    assert (tmp_path / "g.png").read_bytes().startswith(b"\x89PNG")
    with pytest.raises(ombrivax.Error, match="one of an elastic tensor"):
        ombrivax.surface("piezoelectric", d, "young")
