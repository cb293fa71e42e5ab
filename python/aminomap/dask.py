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
import datetime
import functools
import os
import reprlib
import weakref

import dask
import dask.bag
import dask.dataframe
import numpy as np
import pandas as pd

from aminomap import _engine
from aminomap.files_read import read_file, refuse_output_over
from aminomap.paths import path_text
from aminomap.sammon_map import _DEFAULTS, _whole
from aminomap.sequences import CODES, COLUMNS, HEADER_FIELDS, lengths_and_compositions

# A part of a FASTA input holds about this many bytes (some 100,000 entries).
DEFAULT_PARTITION_SIZE = 64 * 2**20

# The files each frame of place was made from (its map's and its inputs), which
# to_csv refuses to write over; by the frame's id while it lives (frames of the
# same graph hash alike and compare as frames).
_FILES_READ = {}


def place(sammon_map, paths_or_bag, client=None, partition_size=DEFAULT_PARTITION_SIZE,
          threads=1, max_residues=_DEFAULTS["max_residues"]):
    """Places every entry of the inputs alone into the finished sammon_map
    (which stays fixed), as `aminomap-cli place` does: a dask dataframe with
    the columns of aminomap-cli's tables (id, description, length, A ... Y,
    x, y), one row per entry in the order of the inputs.

    paths_or_bag is a path or a list of paths (FASTA files are cut into
    parts of about partition_size bytes at entry boundaries; a file of the
    program's own format is one part), or a dask bag whose items are
    (id, description, sequence) tuples or sequence texts (one part per
    partition). client is a distributed Client (the current one when None,
    else Dask's local scheduler); threads is what each part is placed on;
    max_residues holds the entries and lines of the files as read_sequences
    holds them.
    Inputs that cannot be read or hold no entry raise OSError or ValueError
    here, with aminomap-cli's messages; an entry without residues raises
    when its part is computed.
    """
    sammon_map._placing_map()  # refuses a map that is not fitted
    threads = _whole("threads", threads)
    max_residues = _whole("max_residues", max_residues)
    if isinstance(partition_size, bool) or not isinstance(partition_size, int) or partition_size < 1:
        raise ValueError(f"partition_size takes a whole number of at least 1, not {partition_size!r}")
    client = _current_client() if client is None else client
    files_read = list(sammon_map.files_read_)
    if isinstance(paths_or_bag, dask.bag.Bag):
        job, pieces = _place_items, _bag_parts(paths_or_bag, client)
    else:
        pieces = _file_parts(paths_or_bag, partition_size, max_residues)
        job = functools.partial(_place_part, max_residues=max_residues)
        files_read += filter(None, map(read_file, dict.fromkeys(path for path, _, _ in pieces)))
    shared = sammon_map if client is None else client.scatter(sammon_map, broadcast=True,
                                                              hash=False)
    placed = [dask.delayed(job, pure=True)(shared, piece, threads) for piece in pieces]
    frame = dask.dataframe.from_delayed(placed, meta=_frame([], [], [], np.zeros((0, 20)),
                                                            np.zeros((0, 2))),
                                        verify_meta=False)
    _FILES_READ[id(frame)] = files_read
    weakref.finalize(frame, _FILES_READ.pop, id(frame), None)
    return frame


def to_csv(frame, path, client=None):
    """Writes a dataframe of place as aminomap-cli writes its table, byte for
    byte ("-": standard output): the parts are computed a few at a time and
    written in order, and the file is replaced only once it is whole. A file
    that place read for the frame (an input, the file its map was loaded
    from) is refused with ValueError before anything is computed, as
    aminomap-cli place refuses an output that is an input."""
    path = path_text("path", path)
    refuse_output_over(path, _FILES_READ.get(id(frame), ()))
    writer = _engine.TableWriter(path)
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


def _file_parts(paths, partition_size, max_residues):
    if isinstance(paths, (str, bytes, os.PathLike)):
        paths = [paths]
    pieces = []
    for path in (path_text("paths_or_bag", path) for path in paths):
        if path == "-":
            raise ValueError("standard input cannot be placed on a cluster: give a file that "
                             "the workers can read")
        try:
            stamp = _stamp(path)
        except OSError:
            _engine.check_input(path, max_residues)  # the reader's message for the file
            raise
        if _engine.can_cut_into_parts(path):
            parts = _engine.fasta_parts(path, partition_size, max_residues)
        else:
            # Read whole by one worker; here only its first entry is read.
            _engine.check_input(path, max_residues)
            parts = [None]
        _check_unchanged(path, stamp)
        pieces += [(path, part, stamp) for part in parts]
    if not pieces:
        raise ValueError("no input: give at least one path")
    return pieces


# The parts were cut from the file as it was when place was called: a file
# changed since (cut short, written on, replaced) would give other rows, or
# parts that start within an entry, so each part's read is refused instead.
def _stamp(path):
    status = os.stat(path)
    return status.st_size, status.st_mtime_ns, status.st_ino


def _check_unchanged(path, stamp):
    try:
        now = _stamp(path)
    except OSError as error:
        raise OSError(f"{path} changed after place was called: it was {_described(stamp)}, "
                      f"now it cannot be read ({error.strerror})") from None
    if now != stamp:
        replaced = "replaced by a file of " if now[2] != stamp[2] else ""
        raise OSError(f"{path} changed after place was called: it was {_described(stamp)}, "
                      f"now {replaced}{_described(now)}")


def _described(stamp):
    size, nanoseconds, _ = stamp
    seconds, fraction = divmod(nanoseconds, 10**9)
    moment = datetime.datetime.fromtimestamp(seconds, datetime.timezone.utc)
    return f"{size} bytes modified at {moment:%Y-%m-%d %H:%M:%S}.{fraction:09d} UTC"


def _place_part(sammon_map, piece, threads, max_residues):
    path, part, stamp = piece
    _check_unchanged(path, stamp)
    try:
        ids, descriptions, lengths, fractions = _engine.read_sequences(
            path, part, max_residues=max_residues)
    finally:
        # A read that failed on a changed file is the change's fault, not an entry's.
        _check_unchanged(path, stamp)
    return _frame(ids, descriptions, lengths, fractions, sammon_map._place(fractions, threads))


# The bag's items are looked at once when place is called, as files are
# scanned: a bad one is named by its index in the whole bag, which a part
# alone cannot know, and each part learns the index of its first item.
def _bag_parts(bag, client):
    parts = bag.to_delayed()
    checks = [dask.delayed(_checked_items, pure=True)(part) for part in parts]
    counted = dask.compute(*checks) if client is None else client.gather(client.compute(checks))
    pieces, first = [], 0
    for part, (count, bad) in zip(parts, counted):
        if bad is not None:
            index, item = bad
            raise TypeError(f"the item at {first + index} of the bag is {item}: an item must be "
                            "a sequence text (str or bytes) or an (id, description, sequence) "
                            "tuple or list, id and description str")
        pieces.append((part, first))
        first += count
    return pieces


def _checked_items(items):
    """How many items a part holds, and the first that is not one placing
    takes (its index in the part and what it is), or None."""
    count = 0
    for index, item in enumerate(items):
        count += 1
        if not _is_item(item):
            return count, (index, reprlib.repr(item))
    return count, None


def _is_item(item):
    if isinstance(item, (str, bytes)):
        return True
    return (isinstance(item, (tuple, list)) and len(item) == 3 and isinstance(item[0], str)
            and isinstance(item[1], str) and isinstance(item[2], (str, bytes)))


def _place_items(sammon_map, piece, threads):
    items, first = piece
    items = [("", "", item) if isinstance(item, (str, bytes)) else item for item in items]
    ids = [item[0] for item in items]
    descriptions = [item[1] for item in items]
    lengths, fractions = lengths_and_compositions([item[2] for item in items], first)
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
