"""The lookup from Python: keys, queries of a data file, the reference file."""

import numpy as np
import pytest

from conftest import cli
import ombrivax


def test_key_as_the_window_composes_it():
    assert ombrivax.key("110", "3+(2)") == "[110]=>3+(2)"
    status, out, _ = cli("key", "-111", "H6-(2)")
    assert ombrivax.key("-111", "H6-(2)") == out.strip() and status == 0


def test_reference_is_the_shipped_file(data_file):
    with open(data_file, "rb") as f:
        assert ombrivax.reference() == f.read()


def test_query_returns_the_rows_and_their_matrix(data_file, tmp_path):
    [match] = ombrivax.query("[001]=>4+", data_file)
    assert match["key"] == b"[001]=>4+"
    assert match["rows"] == [b"0 -1 0", b"1 0 0", b"0 0 1"]
    four = ombrivax.group("[001]=>4+")
    assert any(np.array_equal(match["matrix"], m) for m in four.lattice_matrices)
    assert ombrivax.query("[001]=>4-(9)", data_file) == []
    odd = tmp_path / "b.txt"
    odd.write_bytes(b"[001]=>H3+\r\n0 1 x\r\n\xb0\xa1 0\r\n0 0 1\r\n")
    [m] = ombrivax.query("[001]=>h3+", str(odd))
    assert m["matrix"] is None and m["rows"][1] == b"\xb0\xa1 0"


def test_a_missing_file_is_an_error(tmp_path):
    with pytest.raises(ombrivax.Error):
        ombrivax.query("[001]=>4+", str(tmp_path / "none.txt"))
