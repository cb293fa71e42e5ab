"""What the Python tests share: the real aminomap-cli, the bundled samples,
and a runner that gives the tool's message for a failed input."""

import csv
import os
import pathlib
import subprocess

import numpy as np
import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SAMPLES = pathlib.Path(os.environ.get("AMINOMAP_SAMPLES", ROOT / "samples"))
CLI = os.path.abspath(os.environ.get("AMINOMAP_CLI", ROOT / "build" / "apps" / "aminomap-cli"))


def run_cli(*words, cwd=None, stdin=None):
    """aminomap-cli with words; its exit status, standard output, standard error."""
    done = subprocess.run([CLI, *map(str, words)], cwd=cwd, input=stdin, capture_output=True,
                          timeout=600, check=False)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "surrogateescape")


def cli_ok(*words, **kw):
    status, out, err = run_cli(*words, **kw)
    assert status == 0, err
    return out


def cli_message(*words, **kw):
    """The message aminomap-cli gives for a failed input, without its prefix."""
    status, _, err = run_cli(*words, **kw)
    assert status == 1, err
    assert err.startswith("aminomap-cli: ") and err.endswith("\n"), err
    return err[len("aminomap-cli: "):-1]


def read_table(path):
    """A table aminomap-cli wrote, as columns: exact floats (its reals are the
    shortest texts that read back as the same double)."""
    with open(path, newline="", encoding="utf-8", errors="surrogateescape") as handle:
        rows = list(csv.DictReader(handle))
    codes = "ACDEFGHIKLMNPQRSTVWY"
    return {
        "id": [row["id"] for row in rows],
        "description": [row["description"] for row in rows],
        "length": np.array([int(row["length"]) for row in rows], dtype=np.int64),
        "fractions": np.array([[float(row[c]) for c in codes] for row in rows]),
        "xy": np.array([[float(row["x"]), float(row["y"])] for row in rows if row["x"]]),
    }


def same_bits(a, b):
    """Two float arrays hold the same doubles, bit for bit."""
    a = np.ascontiguousarray(a, dtype=np.float64)
    b = np.ascontiguousarray(b, dtype=np.float64)
    return a.shape == b.shape and np.array_equal(a.view(np.uint64), b.view(np.uint64))


@pytest.fixture(scope="session")
def sample_fasta():
    return SAMPLES / "proteins64.fasta"


@pytest.fixture(scope="session")
def sample_seq():
    return SAMPLES / "proteins64.seq"


@pytest.fixture(scope="session")
def new_sequences():
    return SAMPLES / "new_sequences.seq"
