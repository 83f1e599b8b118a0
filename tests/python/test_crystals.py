"""crystals(): many structure files read by worker processes, each record the
one ombrivax-cli crystal writes for the file among many; summary(); and the
guide's screening on Dask's distributed scheduler with two workers."""

import gc
import glob
import json
import os
import subprocess
import sys

import pytest

from conftest import cli
import ombrivax

STRUCTURES = os.path.join(os.path.dirname(__file__), "..", "data", "structures")
EXAMPLES = os.path.join(os.path.dirname(__file__), "..", "..", "docs", "examples")
pytestmark = pytest.mark.skipif(not hasattr(ombrivax._ombrivax, "_crystal"), reason="a build without structure files")


def files():
    """The fixtures, the broken ones of bad/ among them, and a file that is missing."""
    return sorted(glob.glob(os.path.join(STRUCTURES, "**", "*.cif"), recursive=True) +
                  glob.glob(os.path.join(STRUCTURES, "*.mcif"))) + [os.path.join(STRUCTURES, "missing.cif")]


def cli_records(tmp_path, paths, *options):
    out = tmp_path / "cli.jsonl"
    status, _, err = cli("crystal", *paths, "-o", str(out), *options)
    assert status == 0, err
    return [json.loads(line) for line in out.read_text(encoding="utf-8").splitlines()]


def test_crystals_yields_the_records_of_the_command_line(tmp_path):
    paths = files()
    calls = []
    reports = list(ombrivax.crystals(paths, processes=3, progress=lambda *a: calls.append(a)))
    by_file = {r.file: r.to_dict() for r in reports}
    assert len(reports) == len(by_file) == len(paths)
    assert [by_file[p] for p in paths] == cli_records(tmp_path, paths)
    # The failures are reports too, with the message crystal FILE gives.
    missing = by_file[paths[-1]]
    assert missing == {"file": paths[-1], "failure": "error",
                       "error": f'Cannot open file "{paths[-1]}". No such file or directory.'}
    assert sum(1 for r in reports if "failure" in r.to_dict()) == 12
    # One call a file, done counting up to the total, the failures to 12.
    assert [c[0] for c in calls] == list(range(1, len(paths) + 1))
    assert {c[1] for c in calls} == {len(paths)}
    assert calls[-1][2] == 12


def test_crystals_takes_a_folder_and_the_options_of_crystal(tmp_path):
    reports = list(ombrivax.crystals(STRUCTURES, processes=2, tensor="magnetoelectric", notation="components"))
    # The folder's files are its *.cif and *.mcif, those of bad/ too.
    assert sorted(os.path.normpath(r.file) for r in reports) == sorted(os.path.normpath(p) for p in files()[:-1])
    cr2o3 = next(r for r in reports if r.file.endswith("Cr2O3.mcif"))
    alone = ombrivax.crystal(os.path.join(STRUCTURES, "Cr2O3.mcif"), tensor="magnetoelectric", notation="components")
    assert cr2o3.tensor == alone.to_dict()["tensor"]


def test_crystals_refuses_a_mistake_before_any_file():
    with pytest.raises(ombrivax.Error, match="processes= takes a whole number from 1 to 1024, not '0'"):
        ombrivax.crystals(STRUCTURES, processes=0)
    with pytest.raises(ombrivax.Error, match='"nonsense" is not a tensor type'):
        ombrivax.crystals(STRUCTURES, tensor="nonsense")
    with pytest.raises(TypeError, match="timeout= takes a number"):
        ombrivax.crystals(STRUCTURES, timeout="soon")


def test_a_file_past_the_time_limit_is_a_record(tmp_path):
    # 5,000 atoms without symmetry: spglib's search takes seconds.
    lines = ["data_many", "_cell_length_a 60", "_cell_length_b 60", "_cell_length_c 60", "loop_",
             "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y", "_atom_site_fract_z"]
    lines += [f"C{k} {(k // 324 + 0.5) / 18:.5f} {(k // 18 % 18 + 0.5) / 18:.5f} {(k % 18 + 0.5 + (k % 7) / 20) / 18:.5f}"
              for k in range(5000)]
    slow = tmp_path / "slow.cif"
    slow.write_text("\n".join(lines) + "\n")
    reports = {r.file: r for r in ombrivax.crystals([str(slow), os.path.join(STRUCTURES, "rutile.cif")], timeout=1)}
    assert reports[str(slow)].to_dict() == {"file": str(slow), "failure": "time limit",
                                            "error": "no report within 1 s, the limit of timeout=."}
    assert reports[os.path.join(STRUCTURES, "rutile.cif")].space_group["number"] == 136


def children():
    """The processes whose parent is this one (their /proc/PID/stat)."""
    found = set()
    for stat in glob.glob("/proc/[0-9]*/stat"):
        try:
            with open(stat) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue  # ended meanwhile
        if int(fields[1]) == os.getpid():
            found.add(int(stat.split("/")[2]))
    return found


@pytest.mark.skipif(not os.path.exists("/proc/self/stat"), reason="no /proc to find the workers in")
def test_a_screening_left_early_ends_its_workers():
    before = children()
    screening = ombrivax.crystals(files(), processes=2)
    next(screening)
    assert len(children() - before) == 2
    screening.close()
    del screening
    gc.collect()
    assert children() - before == set()


def test_summary_counts_as_the_command_line(tmp_path):
    records = cli_records(tmp_path, files())
    status, out, err = cli("summary", str(tmp_path / "cli.jsonl"), "--json")
    assert status == 0, err
    s = ombrivax.summary(tmp_path / "cli.jsonl")
    assert s.to_dict() == json.loads(out)
    failed = sum("failure" in r for r in records)
    assert (s.files, s.reports, s.failures) == (len(records), len(records) - failed, failed)


def test_the_guide_screening_runs_on_dask_with_two_workers(tmp_path):
    pytest.importorskip("dask.bag")
    pytest.importorskip("distributed")
    paths = files()
    out = tmp_path / "dask.jsonl"
    r = subprocess.run([sys.executable, os.path.join(EXAMPLES, "screen_dask.py"), str(out), *paths],
                       capture_output=True, text=True, timeout=300)
    assert r.returncode == 0, r.stderr
    assert r.stdout == f"{len(paths)} records written to {out} by 2 workers\n"
    dask = [json.loads(line) for line in out.read_text(encoding="utf-8").splitlines()]
    assert dask == cli_records(tmp_path, paths)
