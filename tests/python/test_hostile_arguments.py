"""Wrong arguments of every kind at every public function: each is refused
with ombrivax.Error or TypeError and a message that names what was wrong,
never a crash, a converter's text or an answer made of NaN."""

import copy
import os
import pathlib
import pickle
import signal
import threading

import numpy as np
import pytest

import ombrivax

STRUCTURES = os.path.join(os.path.dirname(__file__), "..", "data", "structures")
RUTILE = os.path.join(STRUCTURES, "rutile.cif")
PICTURES = hasattr(ombrivax._ombrivax, "_stereogram")
CRYSTALS = hasattr(ombrivax._ombrivax, "_crystal")
EYE = np.eye(3)
STIFF = np.diag([100.0] * 3 + [40.0] * 3)
STIFF[:3, :3] += 50 * (1 - np.eye(3))
NAN = float("nan")

# Hostile values of each argument, and where each goes: (call, argument).
HOSTILE = [None, 1.5, b"m-3m", 2 ** 2000, NAN, [[NAN, 0, 0]], np.eye(2), np.ones((3, 4)), "x\x00.svg", object()]

CALLS = {
    "group": lambda v: ombrivax.group(v),
    "tensor group": lambda v: ombrivax.tensor("elastic", v),
    "tensor type": lambda v: ombrivax.tensor(v, "m"),
    "full": lambda v: ombrivax.tensor("piezoelectric", "32").full(v),
    "matrix": lambda v: ombrivax.tensor("piezoelectric", "32").matrix(v),
    "characters": lambda v: ombrivax.characters(v),
    "subgroups": lambda v: ombrivax.subgroups(v),
    "species g": lambda v: ombrivax.species(v, "4mm"),
    "species f": lambda v: ombrivax.species("m-3m", v),
    "species tensors": lambda v: ombrivax.species("m-3m", "4mm", tensors=v),
    "symmetrize": lambda v: ombrivax.symmetrize("electro-optic", "m", v),
    "rotate tensor": lambda v: ombrivax.rotate(v, EYE),
    "rotate rotation": lambda v: ombrivax.rotate(EYE, v),
    "elastic": lambda v: ombrivax.elastic(v),
    "elastic directions": lambda v: ombrivax.elastic(STIFF, density=3, directions=v),
    "directional": lambda v: ombrivax.directional("permittivity", v),
    "directional elastic": lambda v: ombrivax.directional("elastic", v),
    "query path": lambda v: ombrivax.query("[001]=>2", path=v),
    "reference": lambda v: ombrivax.reference(file=v),
}
if CRYSTALS:
    CALLS["crystal"] = lambda v: ombrivax.crystal(v)
if PICTURES:
    CALLS.update({
        "stereogram": lambda v: ombrivax.stereogram(v),
        "stereogram file": lambda v: ombrivax.stereogram("m", file=v),
        "stereogram poles": lambda v: ombrivax.stereogram("m", poles=v),
        "stereogram pair": lambda v: ombrivax.stereogram("m-3m", subgroup="4mm", pair=v),
        "surface": lambda v: ombrivax.surface("permittivity", v),
        "surface sections": lambda v: ombrivax.surface("permittivity", EYE, sections=v),
        "surface step": lambda v: ombrivax.surface("permittivity", EYE, step=v),
        "surface_values": lambda v: ombrivax.surface_values("elastic", v),
        "section_values": lambda v: ombrivax.section_values("permittivity", EYE, v),
    })

# The converter's texts that say nothing of the argument (its "incompatible
# function arguments" lists each argument's name and type, which is enough).
CONVERTER_TEXTS = ("Unable to cast", "PYBIND11")


@pytest.mark.parametrize("call", sorted(CALLS))
@pytest.mark.parametrize("value", HOSTILE, ids=repr)
def test_a_hostile_argument_is_refused_with_a_message(call, value, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    try:
        result = CALLS[call](value)
    except (ombrivax.Error, TypeError) as e:
        text = str(e)
        assert text and not any(t in text for t in CONVERTER_TEXTS), text
        return
    # Accepted: then the answer holds no NaN, and nothing was written under a cut name.
    assert "nan" not in repr(result).lower()
    assert not os.path.exists("x")


@pytest.mark.parametrize("call, argument, message", [
    ("group", None, "name= takes a group's name (str), its number (int) or a list of generator keys (str), not NoneType"),
    ("group", b"m-3m", "not bytes"),
    ("tensor group", None, "group= takes a group's name"),
    ("species g", None, "g= takes a group's name"),
    ("full", None, "values takes a dict {name: number} or a sequence of 2 numbers in the order of the free "
                   "components (d11, d14)"),
    ("full", [2 ** 2000, 1], "a value in values= is too large for a floating-point number."),
    ("full", [NAN, 1], "a value in values= is not finite (nan)"),
    ("rotate tensor", None, "tensor= takes an array of numbers, not NoneType"),
    ("elastic directions", [[NAN, 0, 0]], "a direction has a component that is not finite."),
])
def test_the_message_names_the_argument(call, argument, message):
    with pytest.raises((ombrivax.Error, TypeError)) as e:
        CALLS[call](argument)
    assert message in str(e.value)


# Every tensor argument is checked against the type's shapes: the full array,
# (3,) * rank, or the form's matrix in the tables' notation.
@pytest.mark.parametrize("call, shape, shapes", [
    (lambda a: ombrivax.directional("permittivity", a), (2, 2), "(3, 3)"),
    (lambda a: ombrivax.directional("permittivity", a), (3, 4), "(3, 3)"),
    (lambda a: ombrivax.directional("elastic", a), (3, 3, 3, 1), "(3, 3, 3, 3) or (6, 6)"),
    (lambda a: ombrivax.directional("piezoelectric", a, group="1"), (6, 3), "(3, 3, 3) or (3, 6)"),
    (lambda a: ombrivax.symmetrize("electro-optic", "m", a), (3, 6), "(3, 3, 3) or (6, 3)"),
    (lambda a: ombrivax.symmetrize("elastic", "m-3m", a), (3, 3, 3, 1), "(3, 3, 3, 3) or (6, 6)"),
    (lambda a: ombrivax.symmetrize("permittivity", "m-3m", a), (9,), "(3, 3)"),
] + ([
    (lambda a: ombrivax.surface("permittivity", a), (3, 4), "(3, 3)"),
    (lambda a: ombrivax.surface_values("elastic", a), (6, 5), "(3, 3, 3, 3) or (6, 6)"),
    (lambda a: ombrivax.section_values("permittivity", a, [0, 0, 1]), (2, 2), "(3, 3)"),
] if PICTURES else []))
def test_a_tensor_of_the_wrong_shape_is_refused_naming_the_shapes(call, shape, shapes):
    with pytest.raises(ombrivax.Error) as e:
        call(np.ones(shape))
    assert f"is an array of shape {shapes}, not {str(shape).replace(',)', ',)')}" in str(e.value)


def test_the_matrix_shapes_are_read_as_the_tool_reads_them():
    # The electro-optic tensor's matrix is 6 x 3, the piezoelectric one's 3 x 6:
    # read so, each gives the tensor it stands for.
    r = np.arange(18.0).reshape(6, 3)
    full = ombrivax.symmetrize("electro-optic", "1", r).nearest
    assert full[1, 2, 0] == full[2, 1, 0] == r[3, 0]
    d = np.arange(18.0).reshape(3, 6)
    full = ombrivax.symmetrize("piezoelectric", "1", d).nearest
    assert full[0, 1, 2] == pytest.approx(d[0, 3] / 2)


@pytest.mark.parametrize("path", ["x\x00.svg", b"x\x00.svg", pathlib.PurePosixPath("x\x00.svg")], ids=repr)
def test_a_nul_in_a_path_is_refused_and_nothing_is_written(path, tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    calls = [lambda: ombrivax.reference(file=path), lambda: ombrivax.query("[001]=>2", path=path)]
    if PICTURES:
        calls.append(lambda: ombrivax.stereogram("m", file=path))
    if CRYSTALS:
        calls.append(lambda: ombrivax.crystal(RUTILE.encode() + b"\x00ignored"))
    for call in calls:
        with pytest.raises(ombrivax.Error, match="holds a NUL character"):
            call()
    assert os.listdir(tmp_path) == []


@pytest.mark.skipif(not PICTURES, reason="built without pictures")
def test_paths_may_be_bytes_and_path_like_and_need_not_be_utf8(tmp_path):
    name = os.fsencode(tmp_path) + b"/caf\xe9.svg"
    ombrivax.stereogram("m", file=name)
    ombrivax.stereogram("m", file=tmp_path / "b.svg")
    assert sorted(os.listdir(os.fsencode(tmp_path))) == [b"b.svg", b"caf\xe9.svg"]


@pytest.mark.skipif(not CRYSTALS, reason="built without structure files")
def test_a_label_that_is_no_utf8_is_shown_with_the_replacement_character(tmp_path):
    text = pathlib.Path(RUTILE).read_bytes().replace(b"Ti1 ", b'"Ti\xe91" ')
    path = os.fsencode(tmp_path) + b"/\xe9.cif"
    with open(path, "wb") as f:
        f.write(text)
    labels = [a["label"] for a in ombrivax.crystal(path).to_dict()["atoms"]]
    assert "Ti\ufffd1" in labels


def test_a_str_of_tensors_is_one_type():
    assert [t["type"] for t in ombrivax.species("m-3m", "4mm", tensors="elastic").to_dict()["tensors"]] == ["elastic"]


@pytest.mark.skipif(not PICTURES, reason="built without pictures")
def test_a_zero_section_is_refused_as_the_tool_refuses_it():
    for call in (lambda: ombrivax.section_values("permittivity", EYE, [0, 0, 0]),
                 lambda: ombrivax.surface("permittivity", EYE, sections=[[0, 0, 0]])):
        with pytest.raises(ombrivax.Error, match="is zero: it points nowhere"):
            call()


@pytest.mark.parametrize("make", [
    lambda: ombrivax.group("6mm"), lambda: ombrivax.group("4/mm'm'"), lambda: ombrivax.group("infm"),
    lambda: ombrivax.group(["[001]=>4+"]), lambda: ombrivax.group("P2_1/c"),
])
def test_groups_copy_and_pickle_as_the_same_group(make):
    g = make()
    for other in (copy.copy(g), copy.deepcopy(g), pickle.loads(pickle.dumps(g))):
        assert other.to_dict() == g.to_dict()


def test_a_group_named_otherwise_pickles_as_the_same_operations():
    g = ombrivax.group("C4v")
    other = pickle.loads(pickle.dumps(g))
    assert (other.symbol, other.keys) == (g.symbol, g.keys)


@pytest.mark.parametrize("type, group, notation", [
    ("piezoelectric", "32", "tables"), ("V[V2]", "6/mmm", "components"), ("rank=3,axial", "4'", "tables"),
])
def test_tensor_forms_copy_and_pickle_as_the_same_form(type, group, notation):
    f = ombrivax.tensor(type, group, notation)
    for other in (copy.copy(f), copy.deepcopy(f), pickle.loads(pickle.dumps(f))):
        assert other.to_dict() == f.to_dict()
        assert other.notation == f.notation


# Slow calls: KeyboardInterrupt arrives during the call, and other threads
# run while it computes.
SLOW = [lambda: ombrivax.species("m-3m", "1", tensors=["V8", "V[V4]"])]
if PICTURES:
    # A picture takes a step of 1 degree at the finest; its samples may be finer.
    SLOW.append(lambda: ombrivax.surface_values("elastic", STIFF, property="shear-min", step=0.2))


@pytest.mark.parametrize("slow", SLOW)
def test_ctrl_c_interrupts_a_slow_call(slow):
    timer = threading.Timer(0.2, lambda: os.kill(os.getpid(), signal.SIGINT))
    finished = False
    timer.start()
    try:
        slow()
        finished = True
    except KeyboardInterrupt:
        pass
    finally:
        timer.join()
    assert not finished


@pytest.mark.skipif(not PICTURES, reason="built without pictures")
def test_other_threads_run_during_a_picture():
    steps = 0
    done = threading.Event()

    def count():
        nonlocal steps
        while not done.wait(0.001):
            steps += 1

    counter = threading.Thread(target=count)
    counter.start()
    try:
        ombrivax.surface("elastic", STIFF, property="shear-min", step=1, sections=[(0, 0, 1), (1, 1, 1), (1, 0, 0)])
    finally:
        done.set()
        counter.join()
    assert steps > 100
