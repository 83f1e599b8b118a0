"""to_dict() is what the command-line tool prints with --json for the same
arguments: every preset in every setting and in magnetic groups, characters
of the 32 classes and of magnetic groups, products, decompositions,
subgroups and a dozen descents."""

import pytest

from conftest import cli_json, cli_json_many
import ombrivax

MAGNETIC = ["4/mm'm'", "-3'm'", "m'm'm", "6'/m'mm'", "m-3m1'", "2'/m", "4'", "m'"]
CLASSES = ["1", "-1", "2", "m", "2/m", "222", "mm2", "mmm", "4", "-4", "4/m", "422", "4mm", "-42m", "4/mmm",
           "3", "-3", "32", "3m", "-3m", "6", "-6", "6/m", "622", "6mm", "-6m2", "6/mmm", "23", "m-3", "432",
           "-43m", "m-3m"]


def test_every_preset_in_every_setting():
    cases = [(t, g) for t in ombrivax.tensor_types() for g in ombrivax.point_groups() + MAGNETIC + ["infm"]]
    expected = cli_json_many([["tensor", t, g] for t, g in cases])
    for (t, g), json in zip(cases, expected):
        assert ombrivax.tensor(t, g).to_dict() == json, (t, g)


def test_components_notation_and_groups():
    assert ombrivax.tensor("compliance", "6/mmm", notation="components").to_dict() == \
        cli_json("tensor", "compliance", "6/mmm", "--notation", "components")
    for g in ombrivax.point_groups() + MAGNETIC + ["infinfm", "P6_3mc"]:
        assert ombrivax.group(g).to_dict() == cli_json("group", g), g


def test_characters_of_the_32_classes_and_magnetic_groups():
    names = CLASSES + MAGNETIC
    expected = cli_json_many([["characters", g] for g in names])
    for g, json in zip(names, expected):
        assert ombrivax.characters(g).to_dict() == json, g
    assert ombrivax.characters("m-3m", matrices=True).to_dict() == cli_json("characters", "m-3m", "--matrices")


def test_products_decompositions_and_allowed_groups():
    assert ombrivax.product("m-3m", "T1u", "T1u").to_dict() == cli_json("product", "m-3m", "T1u", "T1u")
    assert ombrivax.product("6/mmm", "E1u", "E2g").to_dict() == cli_json("product", "6/mmm", "E1u", "E2g")
    for t, g in [("piezoelectric", "m-3m"), ("elastic", "6/mmm"), ("conductivity", "4/mm'm'"), ("[V2]*", "-3'm'")]:
        assert ombrivax.decompose(t, g).to_dict() == cli_json("decompose", t, g), (t, g)
    assert ombrivax.group_allows("magnetoelectric").to_dict() == cli_json("group", "--allows", "magnetoelectric")
    assert ombrivax.wyckoff("Fd-3m:2").to_dict() == cli_json("group", "Fd-3m:2", "--wyckoff")
    assert ombrivax.wyckoff("R-3c:R", adp=True).to_dict() == cli_json("group", "R-3c:R", "--wyckoff", "--adp")
    assert ombrivax.wyckoff(227).positions[-1]["coordinates"][0] == "0,0,0"  # 8a of origin choice 1
    assert ombrivax.group_allows("pyroelectric", settings=True).to_dict() == \
        cli_json("group", "--allows", "pyroelectric", "--settings")


DESCENTS = [("m-3m", "4mm"), ("m-3m", "3m"), ("4/mmm", "mmm"), ("6/mmm", "6mm"), ("432", "23"), ("mmm", "222"),
            ("6/mmm", "-3m1"), ("m-3m", "4/mmm"), ("-3m", "3"), ("m-3m1'", "4/mm'm'"), ("m-3m1'", "-3m'"),
            ("-3m1'", "-3'm'"), ("4/mmm1'", "mmm1'")]


def test_subgroups_and_a_dozen_descents():
    for g in ["m-3m", "4/mmm", "m-3m1'"]:
        assert ombrivax.subgroups(g).to_dict() == cli_json("subgroups", g), g
    # With first=True the module takes the setting a symbol of several classes
    # names (mmm of 4/mmm), as the tool does with --first; without it both ask.
    expected = cli_json_many([["species", g, f, "--first"] for g, f in DESCENTS])
    for (g, f), json in zip(DESCENTS, expected):
        assert ombrivax.species(g, f, first=True).to_dict() == json, (g, f)
    with pytest.raises(ombrivax.Error, match=r"no\.22 m\[100\] m\[010\] 2\[001\].*give first=True for no\.22\.$"):
        ombrivax.species("m-3m", "mm2")
    assert ombrivax.species("m-3m", "no.23").to_dict() == cli_json("species", "m-3m", "no.23")
    chosen = ombrivax.species("-3m", "3", tensors=["elastic", "optical-activity"]).to_dict()
    assert chosen == cli_json("species", "-3m", "3", "--tensor", "elastic", "--tensor", "optical-activity")
    assert ombrivax.species_list().to_dict() == cli_json("species", "--list")
    assert ombrivax.species("m-3m", "3m", pairs=True).to_dict() == cli_json("species", "m-3m", "3m", "--pairs")
    assert ombrivax.species("-3m1'", "-3'm'", pairs=True).to_dict() == cli_json("species", "-3m1'", "-3'm'",
                                                                                 "--pairs")
    assert ombrivax.species_list(pairs=True).to_dict() == cli_json("species", "--list", "--pairs")


def test_reports_have_their_fields_as_attributes():
    table = ombrivax.characters("4mm")
    assert table.group == table.to_dict()["group"]
    descent = ombrivax.species("m-3m", "4mm")
    assert descent.n == 6 and descent.ferroelectric == 6 and descent.ferroelastic == 3
    with pytest.raises(AttributeError):
        descent.no_such_field
    form = ombrivax.tensor("magnetoelectric", "4/m'")
    assert form.definition == form.to_dict()["type"]["definition"]
    assert ombrivax.tensor("[V2]", "1").definition == "" and "definition" not in ombrivax.tensor("[V2]", "1").to_dict()["type"]
