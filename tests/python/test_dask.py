"""Placing on a Dask cluster gives exactly the rows of one process, in input
order, and survives a worker that dies."""

import bz2
import gzip
import lzma
import os
import signal
import subprocess
import sys

import dask.bag
import numpy as np
import pandas as pd
import pytest

import aminomap
import aminomap.dask
from aminomap import _engine
from conftest import cli_message, cli_ok, same_bits

distributed = pytest.importorskip("distributed")

RESIDUES = "ACDEFGHIKLMNPQRSTVWY"


def write_fasta(path, count, seed, line_end="\n", start=""):
    """count made-up proteins, the same for the same seed: families of
    different compositions, wrapped at 60, partly in lower case."""
    rng = np.random.default_rng(seed)
    families = rng.dirichlet(np.ones(20) * 2, size=6)
    with open(path, "w", newline="") as handle:
        handle.write(start)
        for k in range(count):
            letters = rng.choice(list(RESIDUES), size=rng.integers(30, 400),
                                 p=families[k % 6])
            text = "".join(letters)
            if k % 7 == 0:
                text = text.lower()
            handle.write(f">p{k} family {k % 6}{line_end}")
            for at in range(0, len(text), 60):
                handle.write(text[at:at + 60] + line_end)


def expected_frame(model, path):
    ids, descriptions, lengths, fractions = aminomap.read_sequences(path)
    placed = model.transform(fractions)
    return ids, descriptions, lengths, fractions, placed


def assert_rows(frame, expected):
    ids, descriptions, lengths, fractions, placed = expected
    assert list(frame.columns) == list(aminomap.COLUMNS)
    assert list(frame["id"]) == ids and list(frame["description"]) == descriptions
    assert np.array_equal(frame["length"].to_numpy(), lengths)
    assert same_bits(frame[list(aminomap.CODES)].to_numpy(), fractions)
    assert same_bits(frame[["x", "y"]].to_numpy(), placed)


@pytest.fixture(scope="module")
def model(sample_fasta):
    ids, descriptions, lengths, fractions = aminomap.read_sequences(sample_fasta)
    return aminomap.SammonMap(iterations=60).fit(fractions, ids=ids, descriptions=descriptions,
                                                 lengths=lengths)


@pytest.fixture(scope="module")
def proteins(tmp_path_factory):
    path = tmp_path_factory.mktemp("proteins") / "proteins.fasta"
    write_fasta(path, 3000, seed=11)
    return path


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None, silence_logs=40,
                                  death_timeout=120) as cluster:
        with distributed.Client(cluster, timeout=120) as connected:
            yield connected


PART_FILES = {
    "lf": {},
    "crlf": {"line_end": "\r\n"},
    "cr": {"line_end": "\r"},
    "mark_and_lines_before": {"start": "\ufeffa line before the first entry\n\n"},
}


@pytest.mark.parametrize("name", PART_FILES)
def test_parts_read_alone_give_the_whole_file(tmp_path, name):
    path = tmp_path / f"{name}.fasta"
    write_fasta(path, 400, seed=3, **PART_FILES[name])
    whole = aminomap.read_sequences(path)
    parts = _engine.fasta_parts(str(path), path.stat().st_size // 9)
    assert len(parts) == 9 and parts[0].begin == 0 and parts[-1].end == path.stat().st_size
    assert all(a.end == b.begin for a, b in zip(parts, parts[1:]))
    read = [_engine.read_sequences(str(path), part) for part in parts]
    assert sum((r[0] for r in read), []) == whole[0]
    assert sum((r[1] for r in read), []) == whole[1]
    assert np.array_equal(np.concatenate([r[2] for r in read]), whole[2])
    assert same_bits(np.concatenate([r[3] for r in read]), whole[3])


def test_parts_end_at_byte_26_and_number_lines_as_the_whole_file(tmp_path, model):
    path = tmp_path / "cut.fasta"
    write_fasta(path, 300, seed=4, line_end="\r\n")
    with open(path, "ab") as handle:
        handle.write(b">bad no residues\r\n1234\r\n")
    text = path.read_bytes()
    path.write_bytes(text + b"\x1a>after the end\nACDEF\n")
    expected = cli_message("compose", path, "-o", tmp_path / "out.csv")
    assert ":" in expected.split(": ")[0]  # the message names the line
    parts = _engine.fasta_parts(str(path), 2000)
    assert parts[-1].end == len(text)
    frame = aminomap.dask.place(model, path, partition_size=2000)
    with pytest.raises(ValueError) as raised:
        frame.compute(scheduler="sync")
    assert str(raised.value) == expected


@pytest.mark.parametrize("content, kind", [(None, OSError), ("no entry\n", ValueError)])
def test_bad_inputs_are_refused_before_any_work(tmp_path, model, content, kind):
    path = tmp_path / "in.fasta"
    if content is not None:
        path.write_text(content)
    expected = cli_message("compose", path, "-o", tmp_path / "out.csv")
    with pytest.raises(kind) as raised:
        aminomap.dask.place(model, [path])
    assert str(raised.value) == expected
    with pytest.raises(ValueError, match="not fitted"):
        aminomap.dask.place(aminomap.SammonMap(), [path])


# max_residues holds the workers' reads as it holds read_sequences: an entry
# too long in a later part, or in a gzip file read whole, fails its part with
# the reader's message; a limit it fits in reads the rows as usual.
@pytest.mark.parametrize("name", ["in.fasta", "in.fasta.gz"])
def test_max_residues_holds_every_part_as_read_sequences(tmp_path, model, name):
    text = ">short\nACDE\n" * 3000 + ">long\n" + "ACDEFGHIKL" * 2 + "\n"
    path = tmp_path / name
    path.write_bytes(gzip.compress(text.encode()) if name.endswith(".gz") else text.encode())
    with pytest.raises(ValueError) as raised:
        aminomap.dask.place(model, [path], partition_size=4096, max_residues=19).compute()
    assert str(raised.value).endswith(
        ':6001: the entry "long" is longer than 19 residues (max_residues)')
    frame = aminomap.dask.place(model, [path], partition_size=4096, max_residues=20).compute()
    assert len(frame) == 3001
    with pytest.raises(ValueError, match="max_residues takes a whole number of at least 1"):
        aminomap.dask.place(model, [path], max_residues=0)


@pytest.mark.parametrize("threads, message", [
    (0, "threads takes a whole number of at least 1, not 0"),
    (True, "threads takes a whole number of at least 1, not True"),
    (2.0, "threads takes a whole number of at least 1, not 2.0"),
    (2**31, "threads takes at most 2147483647, not 2147483648"),
])
def test_threads_outside_the_range_of_cli_place_are_refused(sample_fasta, model, threads,
                                                            message):
    with pytest.raises(ValueError) as raised:
        aminomap.dask.place(model, [sample_fasta], threads=threads)
    assert str(raised.value) == message


def test_a_cluster_places_the_rows_of_one_process_in_order(tmp_path, client, model, proteins):
    size = proteins.stat().st_size
    frame = aminomap.dask.place(model, proteins, client=client, partition_size=-(-size // 8))
    assert frame.npartitions == 8
    assert_rows(frame.compute(), expected_frame(model, proteins))

    model.save(tmp_path / "map.csv")
    cli_ok("place", tmp_path / "map.csv", proteins, "-o", tmp_path / "cli.csv")
    aminomap.dask.to_csv(frame, tmp_path / "dask.csv", client=client)
    assert (tmp_path / "dask.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()


def test_a_bag_of_sequences_is_placed_in_order(client, model, proteins):
    ids, descriptions, _, _ = aminomap.read_sequences(proteins)
    with open(proteins) as handle:
        sequences = handle.read().split(">")[1:]
    records = [(i, d, "".join(s.split("\n")[1:])) for i, d, s in zip(ids, descriptions, sequences)]
    # No client given: the one this test runs in is the current one.
    frame = aminomap.dask.place(model, dask.bag.from_sequence(records, npartitions=5))
    assert frame.npartitions == 5
    assert_rows(frame.compute(), expected_frame(model, proteins))


def test_a_killed_worker_is_survived_and_the_rows_stay_exact(tmp_path, client, proteins):
    # A map of 2,000 makes each part take a while, so that the others are
    # still being placed when the worker dies.
    write_fasta(tmp_path / "map.fasta", 2000, seed=12)
    model = aminomap.SammonMap(iterations=20).fit(aminomap.read_sequences(tmp_path / "map.fasta")[3])
    size = proteins.stat().st_size
    frame = aminomap.dask.place(model, proteins, client=client, partition_size=-(-size // 8))
    futures = client.compute(frame.to_delayed())
    distributed.wait(futures[0], timeout=120)
    # The worker that holds the first part dies: what it held is placed again.
    (holder,) = next(iter(client.who_has(futures[0]).values()))
    os.kill(client.run(os.getpid, workers=[holder])[holder], signal.SIGKILL)
    parts = client.gather(futures)
    assert_rows(pd.concat(parts), expected_frame(model, proteins))
    assert holder not in client.scheduler_info()["workers"]


def test_several_inputs_of_both_formats_give_the_table_of_cli_place(tmp_path, model, sample_fasta,
                                                                    sample_seq, new_sequences):
    model.save(tmp_path / "map.csv")
    inputs = [sample_seq, new_sequences, sample_fasta]
    cli_ok("place", tmp_path / "map.csv", *inputs, "-o", tmp_path / "cli.csv")
    frame = aminomap.dask.place(model, inputs, partition_size=1500)
    assert frame.npartitions > 3
    aminomap.dask.to_csv(frame, tmp_path / "dask.csv")
    assert (tmp_path / "dask.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()


# Compressed data of any codec cannot be cut: such a file is one part.
COMPRESSORS = {
    "gz": lambda data: gzip.compress(data),
    "zst": lambda data: subprocess.run(["zstd", "-q", "-c"], input=data, check=True,
                                       capture_output=True).stdout,
    "xz": lambda data: lzma.compress(data),
    "bz2": lambda data: bz2.compress(data),
}


@pytest.mark.parametrize("codec", COMPRESSORS)
def test_a_compressed_file_is_one_part_with_the_rows_of_its_plain_file(tmp_path, client, model,
                                                                       proteins, codec):
    packed = tmp_path / ("proteins.fasta." + codec)
    packed.write_bytes(COMPRESSORS[codec](proteins.read_bytes()))
    read_plain, read_packed = aminomap.read_sequences(proteins), aminomap.read_sequences(packed)
    assert read_packed[0] == read_plain[0]
    assert same_bits(read_packed[3], read_plain[3])
    frame = aminomap.dask.place(model, [packed, proteins], client=client,
                                partition_size=-(-proteins.stat().st_size // 4))
    assert frame.npartitions == 1 + 4
    rows = frame.compute()
    expected = expected_frame(model, proteins)
    half = len(expected[0])
    assert_rows(rows.iloc[:half], expected)
    assert_rows(rows.iloc[half:], expected)


def test_the_frame_holds_the_columns_of_the_tools_table_with_what_headers_tell(tmp_path, client,
                                                                              model):
    path = tmp_path / "uniprot.fasta"
    path.write_text(">sp|P14618|KPYM_HUMAN Pyruvate kinase PKM OS=Homo sapiens OX=9606 GN=PKM\n"
                    "MSKPHSEAGTAFIQTQQLHAAMADTFLEHMCRLDIDSPPITARNTGIICTIGPASRSVETLKEMIKSGMNVARL\n"
                    ">plain no header fields\nMVLSPADKTNVKAAWGKVGAHAGEYGAEALERMFLSFPTTKTYFPHF\n")
    frame = aminomap.dask.place(model, [path], client=client).compute()
    model.save(tmp_path / "map.csv")
    cli_ok("place", tmp_path / "map.csv", path, "-o", tmp_path / "cli.csv")
    header = (tmp_path / "cli.csv").read_text().split("\n")[0]
    assert list(frame.columns) == header.split(",")
    assert list(frame["accession"]) == ["P14618", ""]
    assert list(frame["entry_name"]) == ["KPYM_HUMAN", ""]
    assert list(frame["organism"]) == ["Homo sapiens", ""]
    assert list(frame["taxon"]) == ["9606", ""]
    assert list(frame["gene"]) == ["PKM", ""]


# Times set on the inputs, so that the messages can be given whole.
AT_PLACE = 1_700_000_000_123_456_789  # 2023-11-14 22:13:20.123456789 UTC
AFTER = 1_700_000_100_000_000_000  # 2023-11-14 22:15:00 UTC
NEW_ENTRY = b">new appended\nMKVLAAGIVGLLLAW\n"


def truncated(path):
    os.truncate(path, 100)


def appended(path):
    with open(path, "ab") as handle:
        handle.write(gzip.compress(NEW_ENTRY) if path.suffix == ".gz" else NEW_ENTRY)


def shrunk(path):
    # Written again in place, shorter: the later parts would start within entries.
    text = path.read_bytes()
    with open(path, "r+b") as handle:
        handle.write(text[len(text) // 3:])
        handle.truncate()


def replaced(path):
    # Another file of the same size and time put in its place.
    other = path.with_name("other")
    other.write_bytes(path.read_bytes())
    os.utime(other, ns=(AT_PLACE, AT_PLACE))
    os.replace(other, path)


CHANGES = {
    "truncated": ("proteins.fasta", truncated, "now 100 bytes modified at 2023-11-14 22:15:00"
                  ".000000000 UTC"),
    "appended": ("proteins.fasta", appended, "now {appended} bytes modified at 2023-11-14 "
                 "22:15:00.000000000 UTC"),
    "shrunk": ("proteins.fasta", shrunk, "now {shrunk} bytes modified at 2023-11-14 "
               "22:15:00.000000000 UTC"),
    "replaced": ("proteins.fasta", replaced, "now replaced by a file of {size} bytes modified "
                 "at 2023-11-14 22:13:20.123456789 UTC"),
    "gzip_appended": ("proteins.fasta.gz", appended, "now {appended} bytes modified at "
                      "2023-11-14 22:15:00.000000000 UTC"),
    "removed": ("proteins.fasta", os.remove, "now it cannot be read (No such file or "
                "directory)"),
}


@pytest.mark.parametrize("name", CHANGES)
def test_a_file_changed_after_place_is_refused_by_the_workers(tmp_path, client, model, name):
    file_name, change, now = CHANGES[name]
    path = tmp_path / file_name
    write_fasta(tmp_path / "proteins.fasta", 300, seed=5)
    if file_name.endswith(".gz"):
        path.write_bytes(gzip.compress((tmp_path / "proteins.fasta").read_bytes()))
    os.utime(path, ns=(AT_PLACE, AT_PLACE))
    size = path.stat().st_size
    frame = aminomap.dask.place(model, path, client=client, partition_size=size // 4)
    change(path)
    if path.exists() and name != "replaced":
        os.utime(path, ns=(AFTER, AFTER))
    sizes = {"size": size, "appended": size + len(gzip.compress(NEW_ENTRY) if path.suffix == ".gz"
                                                   else NEW_ENTRY),
             "shrunk": size - size // 3}
    with pytest.raises(OSError) as raised:
        client.compute(frame).result()
    assert str(raised.value) == (f"{path} changed after place was called: it was {size} bytes "
                                 f"modified at 2023-11-14 22:13:20.123456789 UTC, "
                                 + now.format(**sizes))


def test_a_gzip_input_is_checked_by_its_first_entry_alone(tmp_path, model):
    # 10^6 entries as 100 gzip members of the same 10,000: made at once, and
    # read whole they cost the reader hundreds of megabytes.
    rng = np.random.default_rng(9)
    letters = np.frombuffer(RESIDUES.encode(), dtype=np.uint8)[rng.integers(0, 20, (10000, 50))]
    block = b"".join(b">p%d made up\n%s\n" % (k, row.tobytes()) for k, row in enumerate(letters))
    member = gzip.compress(block, compresslevel=1)
    packed = tmp_path / "many.fasta.gz"
    packed.write_bytes(member * 100)
    model.save(tmp_path / "map.csv")
    (tmp_path / "small.fasta").write_text(">warm\nACDEFGHIKLMNPQRSTVWY\n")
    measure = (
        "import resource, sys, tracemalloc\n"
        "import aminomap, aminomap.dask\n"
        "model = aminomap.SammonMap.load(sys.argv[1])\n"
        "aminomap.dask.place(model, [sys.argv[3]])  # what the first call imports\n"
        "peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "tracemalloc.start()\n"
        "frame = aminomap.dask.place(model, [sys.argv[2]])\n"
        "traced = tracemalloc.get_traced_memory()[1]\n"
        "grown = (resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - peak) * 1024\n"
        "print(frame.npartitions, traced, grown)\n")
    done = subprocess.run([sys.executable, "-c", measure, tmp_path / "map.csv", packed,
                           tmp_path / "small.fasta"], capture_output=True, text=True,
                          check=True, timeout=300)
    parts, traced, grown = map(int, done.stdout.split())
    assert parts == 1
    assert traced < 100 * 2**20 and grown < 100 * 2**20, (traced, grown)

def test_to_csv_refuses_the_files_place_read(tmp_path, model, sample_fasta):
    model.save(tmp_path / "map.csv")
    loaded = aminomap.SammonMap.load(tmp_path / "map.csv")
    (tmp_path / "in.fasta").write_bytes(sample_fasta.read_bytes())
    (tmp_path / "link.fasta").symlink_to("in.fasta")
    os.link(tmp_path / "in.fasta", tmp_path / "hard.fasta")
    before = [(tmp_path / name).read_bytes() for name in ("map.csv", "in.fasta")]
    frame = aminomap.dask.place(loaded, [sample_fasta, tmp_path / "link.fasta"])
    for name, read in (("map.csv", "map.csv"), ("in.fasta", "link.fasta"),
                       ("hard.fasta", "link.fasta"), ("link.fasta", "link.fasta")):
        with pytest.raises(ValueError) as raised:
            aminomap.dask.to_csv(frame, tmp_path / name)
        assert str(raised.value) == (f"{tmp_path / name}: the output is the input "
                                     f"{tmp_path / read}: nothing was written")
        assert [(tmp_path / n).read_bytes() for n in ("map.csv", "in.fasta")] == before
    aminomap.dask.to_csv(frame, tmp_path / "placed.csv")
    cli_ok("place", tmp_path / "map.csv", sample_fasta, tmp_path / "in.fasta", "-o",
           tmp_path / "cli.csv")
    assert (tmp_path / "placed.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()
