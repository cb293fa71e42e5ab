"""Placing from Python against aminomap-cli place, in one run, on the same
machine and threads: transform of N sequences into a map of L proteins, and
aminomap.dask.place on a LocalCluster of W worker processes x T threads
against aminomap-cli place on W x T threads; and what place costs the
client for a gzip file of the same entries (checked by its first entry, not
expanded there).

    PYTHONPATH=build/python python3 bench/python_bench.py [--quick] [--folder DIR]

Inputs are made-up proteins of twelve families, made once in the folder.
Prints wall times; a benchmark, not a test.
"""

import argparse
import gzip
import os
import pathlib
import shutil
import subprocess
import sys
import time
import tracemalloc

import numpy as np

import aminomap
import aminomap.dask
from aminomap import _engine

ROOT = pathlib.Path(__file__).resolve().parents[1]
RESIDUES = np.frombuffer(b"ACDEFGHIKLMNPQRSTVWY", dtype=np.uint8)


def write_fasta(path, count, seed):
    if path.exists():
        return
    rng = np.random.default_rng(seed)
    families = rng.dirichlet(np.ones(20) * 2, size=12)
    with open(path.with_suffix(".part"), "wb") as handle:
        for first in range(0, count, 10000):
            chunk = []
            for k in range(first, min(first + 10000, count)):
                length = int(rng.integers(100, 500))
                letters = RESIDUES[rng.choice(20, size=length, p=families[k % 12])].tobytes()
                lines = b"\n".join(letters[at:at + 60] for at in range(0, length, 60))
                chunk.append(b">p%d family %d\n%s\n" % (k, k % 12, lines))
            handle.write(b"".join(chunk))
    path.with_suffix(".part").rename(path)


def timed(label, job):
    begin = time.perf_counter()
    result = job()
    seconds = time.perf_counter() - begin
    print(f"{label:<58} {seconds:8.2f} s", flush=True)
    return seconds, result


def cli(*words):
    subprocess.run([str(ROOT / "build" / "apps" / "aminomap-cli"), *map(str, words)], check=True)


def read_place_write(model, inputs, output):
    ids, descriptions, lengths, fractions = aminomap.read_sequences(inputs)
    writer = _engine.TableWriter(str(output))
    writer.add(ids, descriptions, lengths, fractions, model.transform(fractions))
    writer.finish()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", default="/tmp/aminomap-python-bench")
    parser.add_argument("--landmarks", type=int, default=10000)
    parser.add_argument("--transform", type=int, default=100000)
    parser.add_argument("--dask", type=int, default=1000000)
    parser.add_argument("--threads", type=int, default=4)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--worker-threads", type=int, default=3)
    parser.add_argument("--quick", action="store_true", help="a tenth of every count")
    args = parser.parse_args()
    if args.quick:
        args.landmarks, args.transform, args.dask = (n // 10 for n in
                                                     (args.landmarks, args.transform, args.dask))
    folder = pathlib.Path(args.folder)
    folder.mkdir(parents=True, exist_ok=True)
    print(f"{os.cpu_count()} processors, load {os.getloadavg()[0]:.1f}")

    landmarks = folder / f"map{args.landmarks}.fasta"
    write_fasta(landmarks, args.landmarks, seed=1)
    map_csv = folder / f"map{args.landmarks}.csv"
    if not map_csv.exists():
        cli("map", landmarks, "-o", map_csv, "--iterations", "30", "--quiet")
    model = aminomap.SammonMap.load(map_csv, threads=args.threads)

    inputs = folder / f"placed{args.transform}.fasta"
    write_fasta(inputs, args.transform, seed=2)
    print(f"transform of {args.transform} sequences into a map of {args.landmarks}, "
          f"{args.threads} threads")
    cli_seconds, _ = timed("aminomap-cli place", lambda: cli(
        "place", map_csv, inputs, "-o", folder / "cli.csv", "--threads", args.threads))
    _, (_, _, _, fractions) = timed("aminomap.read_sequences", lambda: aminomap.read_sequences(inputs))
    transform_seconds, _ = timed("SammonMap.transform", lambda: model.transform(fractions))
    whole_seconds, _ = timed("read_sequences, transform and the table written",
                             lambda: read_place_write(model, inputs, folder / "python.csv"))
    same = (folder / "python.csv").read_bytes() == (folder / "cli.csv").read_bytes()
    print(f"same bytes: {same}")
    print(f"transform / cli place: {transform_seconds / cli_seconds:.3f}; "
          f"with reading and writing: {whole_seconds / cli_seconds:.3f}")

    if args.dask == 0:
        return
    import distributed
    many = folder / f"placed{args.dask}.fasta"
    write_fasta(many, args.dask, seed=3)
    packed = many.with_name(many.name + ".gz")
    if not packed.exists():
        with open(many, "rb") as plain, gzip.open(packed.with_suffix(".part"), "wb",
                                                  compresslevel=1) as out:
            shutil.copyfileobj(plain, out, 2**22)
        packed.with_suffix(".part").rename(packed)
    tracemalloc.start()
    timed(f"aminomap.dask.place of {packed.name}, the client's part",
          lambda: aminomap.dask.place(model, packed))
    print(f"the client's traced peak: {tracemalloc.get_traced_memory()[1] / 2**20:.2f} MB")
    tracemalloc.stop()
    threads = args.workers * args.worker_threads
    print(f"place of {args.dask} sequences: LocalCluster of {args.workers} x "
          f"{args.worker_threads} threads against aminomap-cli on {threads} threads")
    cli_seconds, _ = timed("aminomap-cli place", lambda: cli(
        "place", map_csv, many, "-o", folder / "cli-many.csv", "--threads", threads))
    with distributed.LocalCluster(n_workers=args.workers, threads_per_worker=args.worker_threads,
                                  processes=True, dashboard_address=None,
                                  silence_logs=40) as cluster, distributed.Client(cluster) as client:
        part = max(1, many.stat().st_size // (8 * threads))
        dask_seconds, _ = timed("aminomap.dask.place and to_csv", lambda: aminomap.dask.to_csv(
            aminomap.dask.place(model, many, client=client, partition_size=part),
            folder / "dask-many.csv", client=client))
    same = (folder / "dask-many.csv").read_bytes() == (folder / "cli-many.csv").read_bytes()
    print(f"dask / cli place: {dask_seconds / cli_seconds:.3f}; same bytes: {same}")


if __name__ == "__main__":
    sys.exit(main())
