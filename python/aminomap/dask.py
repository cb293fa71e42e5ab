"""Placing on a Dask cluster: each part of the inputs is read and placed by
aminomap-cli's reader and engine on a worker, into a map sent to every
worker once.

    from distributed import Client
    import aminomap, aminomap.dask
    client = Client("tcp://scheduler:8786")
    model = aminomap.SammonMap.load("map.csv")
    frame = aminomap.dask.place(model, ["db1.fasta", "db2.fasta"], client=client)
    aminomap.dask.to_csv(frame, "placed.csv")

The workers read the files themselves: they must see them at the same paths.
"""

import collections
import os

import dask
import dask.bag
import dask.dataframe
import numpy as np
import pandas as pd

from aminomap import _engine
from aminomap.sammon_map import _whole
from aminomap.sequences import CODES, COLUMNS, HEADER_FIELDS, lengths_and_compositions

# A part of a FASTA input holds about this many bytes (some 100,000 entries).
DEFAULT_PARTITION_SIZE = 64 * 2**20


def place(sammon_map, paths_or_bag, client=None, partition_size=DEFAULT_PARTITION_SIZE,
          threads=1):
    """Places every entry of the inputs alone into the finished sammon_map
    (which stays fixed), as `aminomap-cli place` does: a dask dataframe with
    the columns of aminomap-cli's tables (id, description, length, A ... Y,
    x, y), one row per entry in the order of the inputs.

    paths_or_bag is a path or a list of paths (FASTA files are cut into
    parts of about partition_size bytes at entry boundaries; a file of the
    program's own format is one part), or a dask bag whose items are
    (id, description, sequence) tuples or sequence texts (one part per
    partition). client is a distributed Client (the current one when None,
    else Dask's local scheduler); threads is what each part is placed on.
    Inputs that cannot be read or hold no entry raise OSError or ValueError
    here, with aminomap-cli's messages; an entry without residues raises
    when its part is computed.
    """
    sammon_map._placing_map()  # refuses a map that is not fitted
    threads = _whole("threads", threads)
    if isinstance(partition_size, bool) or not isinstance(partition_size, int) or partition_size < 1:
        raise ValueError(f"partition_size takes a whole number of at least 1, not {partition_size!r}")
    if isinstance(paths_or_bag, dask.bag.Bag):
        parts = paths_or_bag.to_delayed()
        job, pieces = _place_items, parts
    else:
        pieces = _file_parts(paths_or_bag, partition_size)
        job = _place_part
    client = _current_client() if client is None else client
    shared = sammon_map if client is None else client.scatter(sammon_map, broadcast=True,
                                                              hash=False)
    placed = [dask.delayed(job, pure=True)(shared, piece, threads) for piece in pieces]
    return dask.dataframe.from_delayed(placed, meta=_frame([], [], [], np.zeros((0, 20)),
                                                           np.zeros((0, 2))),
                                       verify_meta=False)


def to_csv(frame, path, client=None):
    """Writes a dataframe of place as aminomap-cli writes its table, byte for
    byte ("-": standard output): the parts are computed a few at a time and
    written in order, and the file is replaced only once it is whole."""
    writer = _engine.TableWriter(os.fspath(path))
    client = _current_client() if client is None else client
    parts = frame.to_delayed()
    if client is None:
        for part in parts:
            _write(writer, part.compute())
    else:
        window = 2 * max(1, sum(client.nthreads().values()))
        pending = collections.deque()
        for part in parts:
            pending.append(client.compute(part))
            if len(pending) >= window:
                _write(writer, pending.popleft().result())
        while pending:
            _write(writer, pending.popleft().result())
    writer.finish()


def _write(writer, part):
    writer.add(list(part["id"]), list(part["description"]), part["length"].to_numpy(),
               part[list(CODES)].to_numpy(), part[["x", "y"]].to_numpy())


def _file_parts(paths, partition_size):
    if isinstance(paths, (str, os.PathLike)):
        paths = [paths]
    pieces = []
    for path in map(os.fspath, paths):
        if path == "-":
            raise ValueError("standard input cannot be placed on a cluster: give a file that "
                             "the workers can read")
        if _engine.is_fasta(path) and not _is_gzip(path):
            pieces += [(path, part) for part in _engine.fasta_parts(path, partition_size)]
        else:
            _engine.read_sequences(path)  # refused here as aminomap-cli refuses it
            pieces.append((path, None))
    if not pieces:
        raise ValueError("no input: give at least one path")
    return pieces


def _is_gzip(path):
    """Whether the file begins as gzip data does: it is read whole, as one part,
    since a part of it cannot be expanded alone."""
    try:
        with open(path, "rb") as file:
            return file.read(2) == b"\x1f\x8b"
    except OSError:
        return False  # the reader gives its own message for the file


def _place_part(sammon_map, piece, threads):
    path, part = piece
    ids, descriptions, lengths, fractions = _engine.read_sequences(path, part)
    return _frame(ids, descriptions, lengths, fractions, sammon_map._place(fractions, threads))


def _place_items(sammon_map, items, threads):
    ids, descriptions, sequences = [], [], []
    for item in items:
        if isinstance(item, (str, bytes)):
            item = ("", "", item)
        identifier, description, sequence = item
        ids.append(identifier)
        descriptions.append(description)
        sequences.append(sequence)
    lengths, fractions = lengths_and_compositions(sequences)
    return _frame(ids, descriptions, lengths, fractions, sammon_map._place(fractions, threads))


def _frame(ids, descriptions, lengths, fractions, placed):
    columns = {"id": pd.Series(ids, dtype=object),
               "description": pd.Series(descriptions, dtype=object)}
    for name, values in zip(HEADER_FIELDS, _engine.header_fields(list(descriptions))):
        columns[name] = pd.Series(values, dtype=object)
    columns["length"] = np.asarray(lengths, dtype=np.int64)
    for k, code in enumerate(CODES):
        columns[code] = fractions[:, k]
    columns["x"] = placed[:, 0]
    columns["y"] = placed[:, 1]
    return pd.DataFrame(columns, columns=list(COLUMNS))


def _current_client():
    try:
        from distributed import get_client
        return get_client()
    except (ImportError, ValueError):
        return None
