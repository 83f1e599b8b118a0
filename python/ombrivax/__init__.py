"""Point-group symmetry for crystallography, from Python.

The same library as the command-line tool ombrivax-cli: exact tensor forms
under Neumann's principle (ordinary and magnetic point groups), groups,
character tables, subgroups and phase-transition descents. Every report has
to_dict(), equal to what ``ombrivax-cli ... --json`` prints for the same
arguments; arrays are NumPy arrays.

    >>> import ombrivax
    >>> form = ombrivax.tensor("piezoelectric", "32")
    >>> form.free
    ['d11', 'd14']
"""

import copy
import os

from . import _ombrivax
from ._ombrivax import *  # noqa: F401,F403
from ._ombrivax import Error, Group, TensorForm, __version__  # noqa: F401

# The names as users see them, ombrivax.Error rather than the extension's.
for _type in (Error, Group, TensorForm):
    _type.__module__ = "ombrivax"
del _type


# Every function takes the parameters of its ombrivax-cli command as keywords of
# the same names (ombrivax._ombrivax._commands() lists them), their values as
# the tool's words or as Python values: a flag True or False, a repeated
# parameter (direction, tensor, section, form) a list. Some stay out: json
# and latex (to_dict() is the JSON); output, which is file=; the FILE a
# command reads, which Python takes as an array (and rotate's notation, which
# says how FILE is read); group --allows, group --wyckoff, tensor --list and
# species --list, which are group_allows, wyckoff, tensor_types and
# species_list; and species
# --stereograms DIR, whose pictures stereogram() draws.


def _word(value, key="value"):
    """A keyword's value as the command line's word: text as it is, numbers joined by commas
    (cell=(3, 3, 5) is '3,3,5'), None for a keyword not given."""
    if value is None or isinstance(value, str):
        return value
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return str(value)
    if isinstance(value, (list, tuple)) and all(isinstance(x, (int, float, str)) and not isinstance(x, bool)
                                                for x in value):
        return ",".join(str(x) for x in value)
    raise TypeError(f"{key}= takes a word (str) or numbers, not {type(value).__name__}")


def _words(values, key="value"):
    """A repeated parameter's values as words: one word (a str is one item, never its letters) or a
    list of them."""
    if values is None:
        return []
    if isinstance(values, str):
        return [values]
    if not isinstance(values, (list, tuple)):
        raise TypeError(f"{key}= takes a word (str) or a list of them, not {type(values).__name__}")
    return [_word(v, key) for v in values]


def _number(value, key):
    """A keyword's number as a float: a TypeError naming the keyword for anything else."""
    if isinstance(value, (str, bytes, bool)) or value is None:
        raise TypeError(f"{key}= takes a number, not {type(value).__name__}")
    try:
        return float(value)
    except (TypeError, ValueError) as e:
        raise TypeError(f"{key}= takes a number, not {type(value).__name__}") from e
    except OverflowError as e:
        raise Error(f"{key}= is too large for a floating-point number.") from e


def _whole(value, key):
    """A keyword's whole number: a TypeError naming the keyword for another type, Error beyond 2**63."""
    if isinstance(value, bool) or not isinstance(value, int):
        raise TypeError(f"{key}= takes a whole number (int), not {type(value).__name__}")
    if not 0 <= value < 2 ** 63:
        raise Error(f"{key}= takes a whole number from 1, not {value if abs(value) < 10 ** 20 else 'one so large'}.")
    return value


def _one_of(name, plural, singular):
    """The values of a keyword that also has its earlier plural spelling."""
    if plural is not None and singular is not None:
        raise TypeError(f"give {name}= or {name}s=, not both")
    return plural if plural is not None else singular


class Report:
    """A report of the library: its fields as attributes (report.n, report.states), and to_dict(),
    equal to json.loads of what ombrivax-cli prints with --json for the same arguments."""

    __slots__ = ("_kind", "_data", "_nearest")

    def __init__(self, kind, data):
        self._kind = kind
        self._data = data
        self._nearest = None

    @property
    def nearest(self):
        """symmetrize: the nearest tensor with the group's symmetry, as a full NumPy array."""
        if self._nearest is None:
            raise AttributeError(f"a {self._kind} report has no field 'nearest'")
        return self._nearest

    def __getattr__(self, name):
        data = object.__getattribute__(self, "_data")
        if isinstance(data, dict) and name in data:
            return data[name]
        raise AttributeError(f"a {self._kind} report has no field {name!r}")

    def __dir__(self):
        return sorted(set(super().__dir__()) | (set(self._data) if isinstance(self._data, dict) else set()))

    def to_dict(self):
        """The report as the command-line tool's --json gives it (a copy: change it freely)."""
        return copy.deepcopy(self._data)

    def __repr__(self):
        return f"<ombrivax {self._kind} report>"


def characters(group, matrices=False):
    """The character table of a point group, computed exactly (ombrivax-cli characters GROUP);
    for a magnetic group its co-representations. matrices: the real matrices of each representation."""
    return Report("characters", _ombrivax._characters(group, matrices))


def product(group, r1, r2):
    """The direct product of two representations of GROUP, decomposed (ombrivax-cli product)."""
    return Report("product", _ombrivax._product(group, r1, r2))


def decompose(type, group, notation="tables"):
    """The tensors of TYPE decomposed into the representations of GROUP (ombrivax-cli decompose)."""
    return Report("decompose", _ombrivax._decompose(type, group, notation))


def group_allows(type, settings=False):
    """The magnetic point groups in which TYPE has a nonzero form (ombrivax-cli group --allows TYPE);
    settings: every oriented group of the settings rather than one per type. to_dict() is the list."""
    return Report("group_allows", _ombrivax._group_allows(type, settings))


def wyckoff(group, adp=False):
    """The Wyckoff positions of a space group (ombrivax-cli group SPACEGROUP --wyckoff): a symbol or
    number, 'Fd-3m:2' or 'R-3c:R' for the database's choice, a Hall symbol or 'hall N'. Fields as the
    JSON: positions [{multiplicity, letter, site_symmetry, site_order, parameters, coordinates}], centring;
    adp=True adds each position's displacement parameters, U_ij referred to a*, b*, c* (--adp): free,
    relations, and form, six rows U11 ... U23 of the exact coefficients (text) of the free components."""
    return Report("wyckoff", _ombrivax._wyckoff(str(group), bool(adp)))


def subgroups(group):
    """The subgroups of GROUP in classes, ordinary or magnetic (ombrivax-cli subgroups GROUP)."""
    return Report("subgroups", _ombrivax._subgroups(group))


def tensor(type, group, notation="tables", axes=None):
    """The form of a property tensor under a group (ombrivax-cli tensor TYPE GROUP). TYPE is a preset
    ('piezoelectric'), a Jahn symbol ('V[V2]') or a general form ('rank=3,axial'); GROUP any name
    ombrivax.group() takes. notation: 'tables' (the standard tables' matrix notation and factors) or
    'components'. With AXES ('z=1,1,1 x=1,-1,0', directions in the group's axes) the exact form in that
    frame, a Report as tensor --axes --json gives it. GROUP may be a crystal report (what crystal()
    returns): its point group in its setting, magnetic when it has moments (point_group['tensor_group'])."""
    if isinstance(group, Report) and group._kind == "crystal":
        group = group.point_group["tensor_group"]
    if axes is None:
        return _ombrivax.tensor(type, group, notation)
    return Report("tensor_axes", _ombrivax._tensor_in_axes(type, group, notation, axes))


def species(g, f, tensors=None, pairs=False, first=False, tensor=None, strain=None):
    """The descent G > F: domain states, ferroic classification, order parameter and the tensors in
    every domain state (ombrivax-cli species G F [--tensor T]... [--pairs] [--first]). F is a name,
    an oriented symbol, 'no.N', or a list of generator keys; tensor (or tensors): the types to show,
    default as the tool's; pairs: the classes of domain pairs with their twin laws and walls too (domain_pairs).
    A symbol that G's subgroups of several classes have (mm2 in m-3m) raises Error listing them,
    unless first=True takes the one in the symbol's setting. strain (with pairs=True): values of S1's
    free strain components, as --strain takes them ('u11=0.01,u22=-0.01') or a dict {'u11': 0.01}:
    each pair's walls at them as unit normals and (hkl), and the disorientation (at_strain)."""
    words = _words(f, "f")
    types = _words(_one_of("tensor", tensors, tensor), "tensor")
    if isinstance(strain, dict):
        strain = ",".join(f"{name}={float(value)!r}" for name, value in strain.items())
    return Report("species", _ombrivax._species(g, words, types, bool(pairs), bool(first),
                                                None if strain is None else str(strain)))


def species_list(pairs=False):
    """Aizu's 212 species over the 32 classes (ombrivax-cli species --list [--pairs]). to_dict() is
    the list."""
    return Report("species_list", _ombrivax._species_list(bool(pairs)))


class Sqrt3Number:
    """An exact number a + b*sqrt(3), a and b fractions.Fraction (hexagonal axes bring sqrt(3))."""

    __slots__ = ("rational", "sqrt3")

    def __init__(self, rational, sqrt3):
        from fractions import Fraction  # imported when first needed: it takes a while

        self.rational = Fraction(rational)
        self.sqrt3 = Fraction(sqrt3)

    def __float__(self):
        return float(self.rational) + float(self.sqrt3) * 3.0 ** 0.5

    def __eq__(self, other):
        if isinstance(other, Sqrt3Number):
            return self.rational == other.rational and self.sqrt3 == other.sqrt3
        if isinstance(other, int) or type(other).__name__ == "Fraction":
            return self.sqrt3 == 0 and self.rational == other
        return NotImplemented

    def __hash__(self):
        return hash((self.rational, self.sqrt3))

    def __neg__(self):
        return Sqrt3Number(-self.rational, -self.sqrt3)

    def __repr__(self):
        return f"Sqrt3Number({self.rational!s}, {self.sqrt3!s})"

    def __str__(self):
        def part(f):
            return str(f.numerator) if f.denominator == 1 else f"{f.numerator}/{f.denominator}"
        b = self.sqrt3
        root = ("" if abs(b.numerator) == 1 else f"{abs(b.numerator)}*") + "sqrt(3)"
        root += "" if b.denominator == 1 else f"/{b.denominator}"
        if self.rational == 0:
            return ("-" if b < 0 else "") + root
        return part(self.rational) + ("-" if b < 0 else "+") + root


def symmetrize(type, group, measured, notation="tables"):
    """A measured tensor brought to the symmetry of GROUP (ombrivax-cli symmetrize): MEASURED is the
    full tensor (shape (3,) * rank) or its matrix in the notation's matrix (3 x 6 for d, 6 x 6 for c).
    The report's fields are those of --json (free, entries, matrix, norm, forbidden...), and
    report.nearest is the nearest tensor with the group's symmetry, full (shape (3,) * rank)."""
    result = _ombrivax._symmetrize(type, group, measured, notation)
    report = Report("symmetrize", result["report"])
    object.__setattr__(report, "_nearest", result["nearest"])
    return report


def elastic(matrix, compliance=False, group=None, density=None, directions=(), tolerance=None, units="GPa",
            cell=None, direction=(), pressure=None, atoms=None, piezoelectric=None, dielectric=None):
    """The elastic analysis of a 6 x 6 stiffness C in UNITS (GPa by default; Pa, kPa, MPa, TPa, kbar,
    Mbar, in any case) or compliance S with compliance=True in their inverse, as ombrivax-cli elastic FILE --json
    gives it: stability (Born, and the necessary and sufficient conditions of the Laue class, of GROUP
    or found from the numbers in any orientation: laue_class['rotation'] turns C's axes to the class's,
    laue_class['axes_stiffness'] is C in them), Voigt, Reuss and Hill moduli, anisotropy, the directional extremes;
    with density (a number in g/cm^3, or a text with its unit as --density: '2648kg/m3') the velocities along DIRECTIONS (Cartesian 3-vectors) and along DIRECTION
    (as --direction: Cartesian numbers 'x,y,z' or a tuple of three, or '[uvw]' or '[uvtw]' in the
    crystal's axes, of GROUP or of CELL 'a,b,c' or 'a,b,c,alpha,beta,gamma'; docs/frames.md): each
    branch's polarization, energy (group) velocity and power-flow angle; with PIEZOELECTRIC (e_iL in C/m^2,
    3 x 6, or the full 3 x 3 x 3 array) and DIELECTRIC (eps^S_ij / eps0, 3 x 3) in C's axes, the velocities
    stiffened by the field and the coupling factors, as --piezoelectric and --dielectric give them;
    with density and atoms (N, V: N atoms in a cell of V cubic angstroms, or a structure file, as --atoms) the Debye temperature
    and the minimum thermal conductivities; with pressure (a number in UNITS, or a text with its unit,
    '10GPa', as --pressure) Born's conditions under that hydrostatic pressure. Every direction found
    is also read in the crystal's axes where they are known (the keys ending in '_crystal')."""
    frame_group = group if isinstance(group, str) else None
    data = _ombrivax._elastic(matrix, compliance, group, density,
                              [[_number(x, "directions") for x in d] for d in directions], tolerance, units,
                              frame_group,
                              _word(cell, "cell"), _words(direction, "direction"),
                              _word(pressure, "pressure"), _word(atoms, "atoms"), piezoelectric, dielectric)
    return Report("elastic", data)


def rotate(tensor, rotation=None, axial=False, matrix="", *, axis=None, angle=None, euler=None, axes=None,
           group=None, cell=None, inverse=False):
    return _ombrivax.rotate(tensor, rotation, axial, matrix, axis=_word(axis, "axis"), angle=_word(angle, "angle"),
                            euler=_word(euler, "euler"), axes=_word(axes, "axes"), group=_word(group, "group"),
                            cell=_word(cell, "cell"), inverse=bool(inverse))


rotate.__doc__ = _ombrivax.rotate.__doc__.split("\n", 2)[-1].strip() + (
    "\nNumbers may be given as numbers: angle=120, axis=(1, 1, 1), cell=(3, 3, 5).")


def directional(type, tensor, directions=(), group=None, cell=None, notation=None, direction=(), across=()):
    """The value of TENSOR along directions and its extremes over all directions (ombrivax-cli
    directional): T(n) = T_ij n_i n_j for rank 2, the longitudinal d(n) for rank 3, Young's modulus
    E(n) for 'elastic' and 'compliance' (give the full tensor or the type's matrix in its table's
    notation: 6 x 6 for c and s, 3 x 6 for d, 6 x 3 for r).
    DIRECTIONS are Cartesian 3-vectors; DIRECTION as --direction: Cartesian 'x,y,z', or '[uvw]' or
    '[uvtw]' in the crystal's axes, of GROUP or of CELL 'a,b,c' or 'a,b,c,alpha,beta,gamma'. With GROUP or NOTATION the tensor may
    also be the matrix of the group's form in that notation, as the tool reads FILE. Without GROUP,
    report.own_symmetry is the symmetry the numbers have in any orientation (group, rotation to its
    axes, the tensor in them), as symmetrize's report has it too.

    DIRECTIONS as a NumPy array of shape (n, 3) are computed in one call: the report's 'values' is
    then a structured array of n records ('direction', the unit vector; 'value'), values['value']
    every value in order and values[i] the record of direction i, the extremes as with a list."""
    import numpy

    if isinstance(directions, numpy.ndarray):
        data, rows = _ombrivax._directional_array(type, tensor, directions, _word(group, "group"),
                                                  _word(cell, "cell"), notation, _words(direction, "direction"),
                                                  _words(across, "across"))
        data["values"] = rows.view(_DIRECTIONAL_VALUE)[:, 0]
        return Report("directional", data)
    data = _ombrivax._directional(type, tensor, [list(map(float, d)) for d in directions],
                                  _word(group, "group"), _word(cell, "cell"), notation, _words(direction, "direction"),
                                  _words(across, "across"))
    return Report("directional", data)


# A record of directional's values for an array of directions: 4 doubles.
_DIRECTIONAL_VALUE = [("direction", float, (3,)), ("value", float)]


def crystal(path, block="", tolerance=1e-3, tensor=None, notation=None):
    """A crystal read from a CIF or magnetic CIF file (ombrivax-cli crystal FILE --json): its space
    group as stated and as found by spglib (at TOLERANCE, in the cell's length unit), point group,
    atoms with Wyckoff letters and site symmetries, frame and zone-centre modes; BLOCK names a data
    block (default the first). With TENSOR (a type as for tensor, or a list of them) also the report's
    'tensors': the forms under the crystal's point group (magnetic with moments) in its frame, in
    NOTATION ('tables' or 'components'), the first also as 'tensor', as crystal FILE --tensor TYPE
    --json gives them."""
    if not hasattr(_ombrivax, "_crystal"):
        raise Error("this build has no structure files (built without gemmi and spglib).")
    types = _words(tensor, "tensor")
    return Report("crystal", _ombrivax._crystal(path, block, tolerance, types, notation))


def crystals(paths, processes=None, tensor=None, block="", tolerance=1e-3, notation=None, timeout=60, memory=4096,
             progress=None):
    """Many structure files read at once, as ombrivax-cli crystal FILE... does: PATHS is a path or an
    iterable of them, a folder standing for its *.cif and *.mcif files (in subfolders too). Each file is
    read by a worker process, PROCESSES at once (default: the processors this process may run on), in
    TIMEOUT seconds and MEMORY MiB at most; the other keywords are crystal()'s, for every file. Yields
    a Report per file as each ends, not in the order given (report.file names it): the crystal's, or for
    a file that gives none one with report.failure ('error', 'time limit', 'memory limit' or 'crash')
    and report.error, its message. PROGRESS, when given, is called after each with (done, total,
    failed)."""
    if not hasattr(_ombrivax, "_crystal"):
        raise Error("this build has no structure files (built without gemmi and spglib).")
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    screening = _ombrivax._CrystalScreening(
        list(paths), block, _word(_number(tolerance, "tolerance")), tensor, notation,
        None if processes is None else str(_whole(processes, "processes")), _word(_number(timeout, "timeout")),
        str(_whole(memory, "memory")))
    return _records(screening, progress)


def _records(screening, progress):
    """The screening's reports as they end (crystals() checks its keywords before the first)."""
    total, done, failed = len(screening.files), 0, 0
    while True:
        record = screening.next()
        if record is None:
            return
        done += 1
        failed += record[1]
        if progress is not None:
            progress(done, total, failed)
        yield Report("crystal", record[2])


def summary(path):
    """The counts of the JSON Lines that ombrivax-cli crystal writes for many files (ombrivax-cli
    summary FILE --json): files, reports, failures, and the files by space group, point group, magnetic
    type and failure reason."""
    return Report("summary", _ombrivax._summary(path))


def _dpi(dpi):
    return "" if dpi is None else str(dpi)


def _pictures():
    if not hasattr(_ombrivax, "_stereogram"):
        raise Error("this build has no pictures (built without Cairo).")
    return _ombrivax


def stereogram(group=None, panels="both", poles=(), size="800", file=None, subgroup=None, pair=None, elements=False,
               positions=False, form=(), cell=None, classes=False, dpi=None):
    """The stereograms of a point group (ombrivax-cli stereogram): the general positions and the
    symmetry elements in the style of International Tables, PANELS 'both', 'positions' or
    'elements'; POLES like '1,1,1', '(110)' or '{100}' (a form: every equivalent one). Without FILE
    the SVG text is returned; with it the picture is written there (.svg, .pdf or .png) and None is
    returned. SIZE is the width: '800' pixels or '120mm'; DPI the resolution of a PNG (default 300
    for a width in mm). SUBGROUP (as species names F) draws its elements in light blue, and PAIR j with it the walls of the domain pair {S1, Sj} (--pair). elements=True
    or positions=True draws that panel alone (as panels=); FORM lists poles drawn with every one
    equivalent to them ('{100}' without braces: '100'); CELL a,b,c the lengths for poles that need them.
    classes=True draws the elements (with positions=True the general positions) of the 32 classes on
    one sheet, without GROUP."""
    words = _words(subgroup, "subgroup")
    if classes:
        if group is not None or words or pair is not None or poles or form:
            raise Error("classes=True draws the 32 classes and takes no group, subgroup=, pair=, poles= or form=.")
        return _pictures()._stereogram_classes(bool(positions), str(size), file, _dpi(dpi))
    if group is None:
        raise TypeError("stereogram() takes a group, or classes=True")
    if elements and positions:
        raise Error("elements=True and positions=True each draw one of the two; leave both out for both.")
    panels = "elements" if elements else "positions" if positions else panels
    return _pictures()._stereogram(group, panels, _words(poles, "poles"), str(size), file,
                                   words, 0 if pair is None else _whole(pair, "pair"), _words(form, "form"),
                                   _word(cell, "cell"), _dpi(dpi))


def surface(type, tensor, property="value", sections=(), step=3, size="800", file=None, section=(), group=None,
            cell=None, notation=None, dpi=None, density=None):
    """A directional property of TENSOR (the full array, or the type's matrix in its table's
    notation) as a shaded surface with a colour scale (ombrivax-cli surface), and the polar
    plots of its sections by the planes whose Cartesian normals SECTIONS lists, and by the planes
    SECTION lists as --section does: '(hkl)' or '(hkil)' in the crystal's axes, of GROUP or CELL, or a
    normal 'x,y,z' in Cartesian numbers; with GROUP or
    NOTATION the tensor may also be the matrix of the group's form in that notation. PROPERTY:
    value, longitudinal, transverse-min, transverse-max (rank 3), young, compressibility, shear-min,
    shear-max, poisson-min, poisson-max, and
    with DENSITY (as --density: a number in g/cm^3 or a text with its unit) slowness and group-velocity,
    whose three sheets are drawn as the sections only. SVG text without FILE, else written to FILE and
    None; DPI as for stereogram()."""
    return _pictures()._surface(type, tensor, property, list(sections), _number(step, "step"), str(size),
                                file, _words(section, "section"), _word(group, "group"), _word(cell, "cell"),
                                notation, _dpi(dpi), None if density is None else str(density))


def surface_values(type, tensor, property="value", step=3):
    """The property sampled as the surface draws it: (theta, phi, values), the polar angles and
    azimuths in degrees (0 to 180 and 0 to 360 by STEP) and values[i, j] along
    (sin theta_i cos phi_j, sin theta_i sin phi_j, cos theta_i)."""
    return _pictures()._surface_values(type, tensor, property, _number(step, "step"))


def section_values(type, tensor, normal, property="value", step=1):
    """The property along the great circle perpendicular to NORMAL (Cartesian): (angle, values, u,
    v), values[i] along cos(angle_i) u + sin(angle_i) v, angles in degrees from 0 to 360 by STEP."""
    return _pictures()._section_values(type, tensor, property, normal, _number(step, "step"))
