"""read_sequences holds entries and lines to max_residues as aminomap-cli
holds them to --max-residues, and reads compressed files as it does."""

import bz2
import gzip
import lzma
import shutil
import subprocess

import numpy as np
import pytest

import aminomap
from conftest import cli_message

LONG = {
    "entry.fasta": ">a\nACDEF\n>b two\nACD\nEFG\n",
    "entry.seq": ">H\nNAME1\nACD\nEFGH*\n",
    "line.fasta": ">a\n" + "A" * (1 << 20) + "A\n",
}


@pytest.mark.parametrize("name", LONG)
def test_an_entry_or_line_over_the_limit_raises_the_cli_message(tmp_path, name):
    path = tmp_path / name
    path.write_text(LONG[name])
    expected = cli_message("compose", path, "--max-residues", "5", "-o", tmp_path / "out.csv")
    with pytest.raises(ValueError) as raised:
        aminomap.read_sequences(path, max_residues=5)
    assert str(raised.value) == expected.replace("(--max-residues)", "(max_residues)")
    assert "longer than" in str(raised.value)


def test_endless_input_stops_at_the_default_limit():
    with pytest.raises(ValueError) as raised:
        aminomap.read_sequences("/dev/zero")
    assert str(raised.value) == "/dev/zero:1: line 1 is longer than 10000000 bytes (max_residues)"


def test_an_entry_at_the_limit_is_read(tmp_path):
    (tmp_path / "s.fasta").write_text(LONG["entry.fasta"])
    _, _, lengths, _ = aminomap.read_sequences(tmp_path / "s.fasta", max_residues=6)
    assert lengths.tolist() == [5, 6]


@pytest.mark.parametrize("value", [0, -1, 2.5, True, "7"])
def test_max_residues_takes_a_whole_number_of_at_least_one(tmp_path, value):
    (tmp_path / "s.fasta").write_text(">a\nA\n")
    with pytest.raises(ValueError) as raised:
        aminomap.read_sequences(tmp_path / "s.fasta", max_residues=value)
    assert str(raised.value) == f"max_residues takes a whole number of at least 1, not {value!r}"


def _zstd(data):
    if shutil.which("zstd") is None:
        pytest.skip("no zstd tool")
    return subprocess.run(["zstd", "-q", "-c"], input=data, capture_output=True,
                          check=True).stdout


CODECS = {
    "in.fasta.gz": gzip.compress,
    "in.fasta.xz": lzma.compress,
    "in.fasta.bz2": bz2.compress,
    "in.fasta.zst": _zstd,
    "zstd_named_plain.fasta": _zstd,
    "padded.fasta.gz": lambda data: gzip.compress(data) + bytes(1024),
    # A name that says nothing: the format is told from what the data expands to.
    "x.pep.gz": gzip.compress,
    "x.pep.xz": lzma.compress,
    "x.pep.bz2": bz2.compress,
    "x.pep.zst": _zstd,
}


@pytest.mark.parametrize("name", CODECS)
def test_compressed_files_read_as_the_plain_file(tmp_path, name):
    fasta = b">a one\nACDE\nFGH\n>b\nmkvl\n"
    (tmp_path / "plain.fasta").write_bytes(fasta)
    (tmp_path / name).write_bytes(CODECS[name](fasta))
    plain = aminomap.read_sequences(tmp_path / "plain.fasta")
    packed = aminomap.read_sequences(tmp_path / name)
    assert packed[:2] == plain[:2]
    assert np.array_equal(packed[2], plain[2]) and np.array_equal(packed[3], plain[3])
