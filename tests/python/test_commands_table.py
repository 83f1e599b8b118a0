"""Python has what the command line has, with the same names: every parameter
of an ombrivax-cli command is a keyword of its Python function, and the
keywords give what the tool gives for the same options."""

import inspect
import json
import os
import re

import numpy as np
import pytest

from conftest import cli, cli_json
import ombrivax

STRUCTURES = os.path.join(os.path.dirname(__file__), "..", "data", "structures")

# The Python functions of each command; a command's parameter is a keyword of
# one of them.
COUNTERPARTS = {
    "key": ["key"],
    "query": ["query"],
    "reference": ["reference"],
    "tensor": ["tensor", "tensor_types"],
    "symmetrize": ["symmetrize"],
    "rotate": ["rotate"],
    "elastic": ["elastic"],
    "directional": ["directional"],
    "group": ["group", "group_allows", "wyckoff"],
    "subgroups": ["subgroups"],
    "species": ["species", "species_list"],
    "characters": ["characters"],
    "product": ["product"],
    "decompose": ["decompose"],
    "crystal": ["crystal", "crystals"],
    "summary": ["summary"],
    "stereogram": ["stereogram"],
    "surface": ["surface"],
}
# The data file's tools, which have no Python function.
WITHOUT_FUNCTION = {"template", "count", "explain", "check"}

# The parameters that are no keyword of the same name, and why, once for all.
# The formats of the output: to_dict() is the JSON.
OUTPUT_FORMATS = {"json", "latex"}
# -o FILE is file= (the pictures and reference write there).
RENAMED = {"output": "file"}
# A parameter that is a function of its own: group --allows TYPE is
# group_allows(TYPE), group G --wyckoff wyckoff(G), tensor --list tensor_types(), species --list species_list().
OWN_FUNCTION = {("group", "allows"): "group_allows", ("group", "wyckoff"): "wyckoff", ("tensor", "list"): "tensor_types",
                ("species", "list"): "species_list"}
# The files a command writes besides its output: species --stereograms DIR
# (in the --format given) writes the stereogram of every domain state, which
# stereogram(G, subgroup=F, pair=j) draws.
FILES_WRITTEN = {("species", "stereograms"), ("species", "format")}
# The FILE a command reads is an array in Python; rotate takes the full array
# (or the 6 x 6 of matrix=), so its notation, which says how FILE is read, has
# no keyword.
READS_FILE = {("rotate", "notation")}
# crystals() takes its paths as a Python iterable (crystal --list FILE) and
# yields its records, which the caller writes where it likes (crystal -o FILE,
# --resume; --summary is summary() of the file).
MANY_FILES = {("crystal", "list"), ("crystal", "output"), ("crystal", "resume"), ("crystal", "summary")}


def keywords(function):
    """The names of a function's parameters: its signature, or for an extension function the
    signature pybind11 writes as its docstring's first line."""
    try:
        return set(inspect.signature(function).parameters)
    except ValueError:
        first = function.__doc__.splitlines()[0]
        return set(re.findall(r"(?:\(|, )\*?(\w+):", first))


def test_every_command_is_classified():
    names = {c["name"] for c in ombrivax._ombrivax._commands()}
    assert names == set(COUNTERPARTS) | WITHOUT_FUNCTION


def test_every_parameter_is_a_keyword_of_the_same_name():
    for command in ombrivax._ombrivax._commands():
        name = command["name"]
        if name in WITHOUT_FUNCTION:
            continue
        functions = [getattr(ombrivax, f) for f in COUNTERPARTS[name]]
        names = set().union(*(keywords(f) for f in functions))
        for parameter in command["parameters"]:
            key = parameter["key"]
            assert parameter["kind"] in ("flag", "value", "repeat"), (name, key)
            if key in OUTPUT_FORMATS or (name, key) in FILES_WRITTEN | READS_FILE | MANY_FILES:
                continue
            if (name, key) in OWN_FUNCTION:
                assert OWN_FUNCTION[name, key] in COUNTERPARTS[name], (name, key)
                continue
            assert RENAMED.get(key, key) in names, (name, key)


def test_the_kinds_of_a_few_parameters():
    table = {c["name"]: {p["key"]: p["kind"] for p in c["parameters"]} for c in ombrivax._ombrivax._commands()}
    assert table["elastic"]["compliance"] == "flag"
    assert table["elastic"]["units"] == "value"
    assert table["directional"]["direction"] == "repeat"
    assert table["species"]["tensor"] == "repeat"


def write_matrix(path, m):
    path.write_text("\n".join(" ".join(repr(float(x)) for x in row) for row in np.atleast_2d(m)) + "\n")
    return str(path)


def hexagonal_stiffness():
    # Magnesium, GPa: C11, C12, C13, C33, C44 and C66 = (C11 - C12)/2.
    c = np.zeros((6, 6))
    c[0, 0] = c[1, 1] = 59.7
    c[0, 1] = c[1, 0] = 26.2
    c[0, 2] = c[2, 0] = c[1, 2] = c[2, 1] = 21.7
    c[2, 2] = 61.7
    c[3, 3] = c[4, 4] = 16.4
    c[5, 5] = (59.7 - 26.2) / 2
    return c


def test_numeric_keywords_give_the_tools_json(tmp_path):
    c = hexagonal_stiffness()
    stiffness = write_matrix(tmp_path / "c.txt", c)
    s = np.linalg.inv(c) * np.array([[1, 1, 1, 2, 2, 2]] * 3 + [[2, 2, 2, 4, 4, 4]] * 3)  # the tables' factors
    compliance_components = write_matrix(tmp_path / "s.txt", np.linalg.inv(c))
    eps = np.diag([2.0, 2.0, 5.0])
    permittivity = write_matrix(tmp_path / "e.txt", eps)
    # LiNbO3's d (3m, pC/N), its 3 x 6 matrix.
    d = [[0, 0, 0, 0, 69.2, -41.6], [-20.8, 20.8, 0, 69.2, 0, 0], [-0.85, -0.85, 6.0, 0, 0, 0]]
    piezoelectric = write_matrix(tmp_path / "d.txt", d)
    cases = [
        (lambda: ombrivax.elastic(c * 1000, units="MPa"), ["elastic", write_matrix(tmp_path / "m.txt", c * 1000),
                                                           "--units", "MPa"]),
        (lambda: ombrivax.elastic(c, group="6/mmm", cell=(3.21, 3.21, 5.21), density=1.74,
                                  direction=["[101]", "[11-20]", (1, 1, 0)]),
         ["elastic", stiffness, "--group", "6/mmm", "--cell", "3.21,3.21,5.21", "--density", "1.74",
          "--direction", "[101]", "--direction", "[11-20]", "--direction", "1,1,0"]),
        (lambda: ombrivax.elastic(c, density=1.74, atoms=(2, 46.4), pressure="0.5GPa"),
         ["elastic", stiffness, "--density", "1.74", "--atoms", "2,46.4", "--pressure", "0.5GPa"]),
        (lambda: ombrivax.elastic(s, compliance=True, units="TPa"),
         ["elastic", write_matrix(tmp_path / "t.txt", s), "--compliance", "--units", "TPa"]),
        (lambda: ombrivax.directional("permittivity", eps, group="4/mmm", cell="1,1,2", direction="[101]"),
         ["directional", "permittivity", permittivity, "--group", "4/mmm", "--cell", "1,1,2", "--direction", "[101]"]),
        (lambda: ombrivax.directional("compliance", np.linalg.inv(c), notation="components", direction=["0,0,1"]),
         ["directional", "compliance", compliance_components, "--notation", "components", "--direction", "0,0,1"]),
        (lambda: ombrivax.directional("elastic", c, group="6/mmm"),
         ["directional", "elastic", stiffness, "--group", "6/mmm"]),
        (lambda: ombrivax.directional("piezoelectric", d, group="3m", direction=["0,0,1", "[01-10]"],
                                      across=["1,0,0", (1, 0, 0)]),
         ["directional", "piezoelectric", piezoelectric, "--group", "3m", "--direction", "0,0,1", "--direction",
          "[01-10]", "--across", "1,0,0", "--across", "1,0,0"]),
        (lambda: ombrivax.tensor("piezoelectric", "-43m", axes="z=1,1,1 x=1,-1,0"),
         ["tensor", "piezoelectric", "-43m", "--axes", "z=1,1,1 x=1,-1,0"]),
        (lambda: ombrivax.tensor("elastic", "4/mmm", notation="components", axes="z=0,0,1 x=1,1,0"),
         ["tensor", "elastic", "4/mmm", "--notation", "components", "--axes", "z=0,0,1 x=1,1,0"]),
        (lambda: ombrivax.species("m-3m", "4mm", tensor=["piezoelectric", "elastic"], first=True),
         ["species", "m-3m", "4mm", "--tensor", "piezoelectric", "--tensor", "elastic", "--first"]),
        (lambda: ombrivax.species("2/m", "-1", pairs=True, strain={"u12": 0.003, "u23": 0.004}),
         ["species", "2/m", "-1", "--pairs", "--strain", "u12=0.003,u23=0.004"]),
    ]
    for make, arguments in cases:
        assert make().to_dict() == cli_json(*arguments), arguments


def test_rotation_keywords_give_the_tools_rotation(tmp_path):
    # A vector's components turned are R's columns (T'_i = R_ip T_p), R as rotate --json prints it.
    vector = write_matrix(tmp_path / "v.txt", [1, 0, 0])
    cases = [
        ({"axis": "1,1,1", "angle": "120"}, ["--axis", "1,1,1", "--angle", "120"]),
        ({"axis": (1, 1, 0), "angle": 35.5}, ["--axis", "1,1,0", "--angle", "35.5"]),
        ({"euler": "30,40,50", "inverse": True}, ["--euler", "30,40,50", "--inverse"]),
        ({"axes": "z=1,0,1 x=0,1,0", "group": "4/mmm", "cell": "1,1,2"},
         ["--axes", "z=1,0,1 x=0,1,0", "--group", "4/mmm", "--cell", "1,1,2"]),
        ({"rotation": np.eye(3)[[1, 2, 0]], "inverse": True}, ["--rotation", "0,1,0,0,0,1,1,0,0", "--inverse"]),
    ]
    for given, options in cases:
        expected = np.array(cli_json("rotate", "pyroelectric", vector, *options)["rotation"])
        turned = np.column_stack([ombrivax.rotate(np.eye(3)[k], **given) for k in range(3)])
        assert np.allclose(turned, expected, atol=1e-15), options


def test_crystal_tensor_is_the_tools():
    if not hasattr(ombrivax._ombrivax, "_crystal"):
        pytest.skip("built without structure files")
    cases = [("quartz.cif", "piezoelectric", None), ("quartz.cif", "elastic", "components"),
             ("rutile.cif", "permittivity", None), ("Cr2O3.mcif", "magnetoelectric", "tables")]
    for name, type, notation in cases:
        path = os.path.join(STRUCTURES, name)
        options = ["--tensor", type] + ([] if notation is None else ["--notation", notation])
        report = ombrivax.crystal(path, tensor=type, notation=notation).to_dict()
        assert report == cli_json("crystal", path, *options), (name, type)
        assert report["tensor"]["type"]["name"] == type
    with pytest.raises(ombrivax.Error, match="notation= goes with tensor="):
        ombrivax.crystal(os.path.join(STRUCTURES, "quartz.cif"), notation="components")
    # Several types at once, as --tensor given again.
    path = os.path.join(STRUCTURES, "quartz.cif")
    report = ombrivax.crystal(path, tensor=["piezoelectric", "elastic"]).to_dict()
    assert report == cli_json("crystal", path, "--tensor", "piezoelectric", "--tensor", "elastic")
    assert [t["type"]["name"] for t in report["tensors"]] == ["piezoelectric", "elastic"]


@pytest.mark.skipif(not hasattr(ombrivax._ombrivax, "_stereogram"), reason="built without pictures")
def test_picture_keywords_draw_what_the_tool_draws(tmp_path):
    c = hexagonal_stiffness()
    stiffness = write_matrix(tmp_path / "c.txt", c)
    eps = write_matrix(tmp_path / "e.txt", np.diag([2.0, 2.0, 5.0]))
    compliance = write_matrix(tmp_path / "s.txt", np.linalg.inv(c))
    cases = [
        (lambda: ombrivax.stereogram("6/mmm", form=["[101]"], cell=(3.21, 3.21, 5.21), elements=True),
         ["stereogram", "6/mmm", "--form", "[101]", "--cell", "3.21,3.21,5.21", "--elements"]),
        (lambda: ombrivax.stereogram("m-3m", form="<111>", poles=["1,1,0"], positions=True),
         ["stereogram", "m-3m", "--form", "<111>", "--poles", "1,1,0", "--positions"]),
        (lambda: ombrivax.stereogram(classes=True, positions=True, size="120mm"),
         ["stereogram", "--classes", "--positions", "--size", "120mm"]),
        (lambda: ombrivax.surface("permittivity", np.diag([2.0, 2.0, 5.0]), section=["(101)", "(001)"], group="4/mmm",
                                  cell="1,1,2", step=10),
         ["surface", eps, "--type", "permittivity", "--section", "(101)", "--section", "(001)", "--group", "4/mmm",
          "--cell", "1,1,2", "--step", "10"]),
        (lambda: ombrivax.surface("compliance", np.linalg.inv(c), property="young", notation="components", step=10),
         ["surface", compliance, "--type", "compliance", "--property", "young", "--notation", "components",
          "--step", "10"]),
        (lambda: ombrivax.surface("elastic", c, group="6/mmm", section="(11-20)", step=10),
         ["surface", stiffness, "--type", "elastic", "--group", "6/mmm", "--section", "(11-20)", "--step", "10"]),
    ]
    for make, arguments in cases:
        status, out, err = cli(*arguments)
        assert status == 0, err
        # Cairo numbers the surfaces it makes in a process.
        assert re.sub(r'id="surface\d+"', "", make()) == re.sub(r'id="surface\d+"', "", out), arguments


def test_lookup_keywords(data_file, tmp_path):
    [by_data] = ombrivax.query("[001]=>4+", data=data_file)
    [by_path] = ombrivax.query("[001]=>4+", data_file)
    assert by_data["rows"] == by_path["rows"] and np.array_equal(by_data["matrix"], by_path["matrix"])
    written = tmp_path / "b.txt"
    assert ombrivax.reference(file=str(written)) is None
    assert cli("reference", "-o", str(tmp_path / "cli.txt"))[0] == 0
    assert written.read_bytes() == (tmp_path / "cli.txt").read_bytes() == ombrivax.reference()
