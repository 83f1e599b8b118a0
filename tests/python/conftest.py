"""What the Python tests share: the command-line tool of the same build, run
as a process, for comparing the module's answers with the tool's."""

import concurrent.futures
import json
import os
import subprocess

import pytest

CLI = os.environ.get("OMBRIVAX_CLI", "ombrivax-cli")
DATA = os.path.join(os.path.dirname(__file__), "..", "..", "data", "b.txt")


def cli(*args):
    """The tool's exit status, standard output and standard error (text)."""
    r = subprocess.run([CLI, *args], capture_output=True, text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
    return r.returncode, r.stdout, r.stderr


def cli_json(*args):
    status, out, err = cli(*args, "--json")
    assert status == 0, err
    return json.loads(out)


def cli_json_many(argument_lists):
    """json.loads of each command's --json output, the commands run two at a time."""
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        return list(pool.map(lambda a: cli_json(*a), argument_lists))


def cli_error(*args):
    """The message of a command that fails: what it writes to standard error."""
    status, _, err = cli(*args)
    assert status == 2, err
    return err.rstrip("\n")


@pytest.fixture(scope="session")
def data_file():
    return os.path.abspath(DATA)
