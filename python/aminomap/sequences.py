"""Sequences and their compositions, read and counted by aminomap-cli's code."""

from aminomap import _engine
from aminomap.paths import path_text
from aminomap.sammon_map import _DEFAULTS, _whole

# The twenty one-letter codes in the order of the fractions, and the columns
# of aminomap-cli's tables.
CODES = tuple("ACDEFGHIKLMNPQRSTVWY")
HEADER_FIELDS = ("accession", "entry_name", "organism", "taxon", "gene")
COLUMNS = ("id", "description") + HEADER_FIELDS + ("length",) + CODES + ("x", "y")


def read_sequences(path, format="auto", max_residues=_DEFAULTS["max_residues"]):
    """Every entry of a FASTA file, a sequence file of the program's own
    format or a table of compositions (one that aminomap-cli's compose or map
    wrote, an aminomap-batch export-csv file, any CSV with the columns A to
    Y), or "-" for standard input, as aminomap-cli reads it; gzip, zstd, xz
    and bzip2 data is expanded. format is "auto" (the content tells, whatever
    the name, once expanded), "fasta", "own" or "table", as aminomap-cli's
    --format.

    Returns (ids, descriptions, lengths, compositions): two lists of str, an
    int64 array of the residues counted (a table's length column, 0 without
    one) and a float64 array of shape (n, 20) of their fractions. A file that
    cannot be read raises OSError; one of none of the formats, one without
    any entry, with an entry of no residue or of more than max_residues
    residues, or with a line longer than max_residues bytes (or 1 MiB,
    whichever is more) ValueError, each with aminomap-cli's message; so does
    an unknown format.
    """
    max_residues = _whole("max_residues", max_residues)
    return _engine.read_sequences(path_text("path", path), None, format, max_residues)


def compositions(sequences):
    """The fractions of ACDEFGHIKLMNPQRSTVWY in each sequence text, shape
    (n, 20), residues counted in either case as in FASTA files; a sequence
    without any of the twenty codes raises ValueError."""
    if isinstance(sequences, (str, bytes)):
        raise ValueError("compositions takes a list of sequences, not one text")
    return _engine.count_sequences([_text(s) for s in sequences])[1]


def lengths_and_compositions(sequences, first=0):
    """The residues counted and the fractions of each sequence text; a
    sequence refused is named by its place among them plus first."""
    return _engine.count_sequences([_text(s) for s in sequences], first)


def _text(sequence):
    if isinstance(sequence, bytes):
        return sequence.decode("latin-1")
    if not isinstance(sequence, str):
        raise ValueError(f"a sequence must be a str, not {type(sequence).__name__}")
    return sequence
