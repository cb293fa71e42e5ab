"""Sequences and their compositions, read and counted by aminomap-cli's code."""

import os

from aminomap import _engine
from aminomap.sammon_map import _DEFAULTS, _whole

# The twenty one-letter codes in the order of the fractions, and the columns
# of aminomap-cli's tables.
CODES = tuple("ACDEFGHIKLMNPQRSTVWY")
HEADER_FIELDS = ("accession", "entry_name", "organism", "taxon", "gene")
COLUMNS = ("id", "description") + HEADER_FIELDS + ("length",) + CODES + ("x", "y")


def read_sequences(path, max_residues=_DEFAULTS["max_residues"]):
    """Every entry of a FASTA file (by its name: .fasta, .fa, .faa, .fas), a
    sequence file of the program's own format (any other name) or "-" for
    standard input (FASTA), as aminomap-cli reads it; gzip, zstd, xz and
    bzip2 data is expanded.

    Returns (ids, descriptions, lengths, compositions): two lists of str, an
    int64 array of the residues counted and a float64 array of shape (n, 20)
    of their fractions. A file that cannot be read raises OSError, one
    without any entry, with an entry of no residue or of more than
    max_residues residues, or with a line longer than max_residues bytes (or
    1 MiB, whichever is more) ValueError, each with aminomap-cli's message.
    """
    max_residues = _whole("max_residues", max_residues)
    return _engine.read_sequences(os.fspath(path), max_residues=max_residues)


def compositions(sequences):
    """The fractions of ACDEFGHIKLMNPQRSTVWY in each sequence text, shape
    (n, 20), residues counted in either case as in FASTA files; a sequence
    without any of the twenty codes raises ValueError."""
    if isinstance(sequences, (str, bytes)):
        raise ValueError("compositions takes a list of sequences, not one text")
    return _engine.count_sequences([_text(s) for s in sequences])[1]


def lengths_and_compositions(sequences):
    """The residues counted and the fractions of each sequence text."""
    return _engine.count_sequences([_text(s) for s in sequences])


def _text(sequence):
    if isinstance(sequence, bytes):
        return sequence.decode("latin-1")
    if not isinstance(sequence, str):
        raise ValueError(f"a sequence must be a str, not {type(sequence).__name__}")
    return sequence
