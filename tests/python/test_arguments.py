"""Arguments the module refuses, each with a message that names the
parameter, before any work is done or any file is written."""

import pickle

import dask.bag
import numpy as np
import pytest

import aminomap
import aminomap.dask
from conftest import read_table

START_FORMS = ('start takes "pca", "random", the path of a CSV table with x and y, '
               'or an array of shape (n, 2)')
ITEM_FORMS = ("an item must be a sequence text (str or bytes) or an (id, description, "
              "sequence) tuple or list, id and description str")


@pytest.fixture(scope="module")
def entries(sample_fasta):
    return aminomap.read_sequences(sample_fasta)


@pytest.fixture(scope="module")
def model(entries):
    ids, descriptions, lengths, fractions = entries
    return aminomap.SammonMap(iterations=10).fit(fractions, ids=ids, descriptions=descriptions,
                                                 lengths=lengths)


def fit(fractions, **params):
    return lambda: aminomap.SammonMap(iterations=3, **params).fit(fractions)


REFUSED = {
    "threads_of_fit": (lambda m, f, p: fit(f, threads=2**40), ValueError,
                       "threads takes at most 2147483647, not 1099511627776"),
    "threads_of_transform": (lambda m, f, p: lambda: aminomap.SammonMap.load(p.with_name("map"), threads=2**40)
                             .transform(f), ValueError,
                             "threads takes at most 2147483647, not 1099511627776"),
    "threads_of_dask_place": (lambda m, f, p: lambda: aminomap.dask.place(m, p, threads=2**40),
                              ValueError, "threads takes at most 2147483647, not 1099511627776"),
    "start_none": (lambda m, f, p: fit(f, start=None), TypeError, "{start}, not None"),
    "start_number": (lambda m, f, p: fit(f, start=5), TypeError, "{start}, not 5"),
    "start_dict": (lambda m, f, p: fit(f, start={"x": 1}), TypeError,
                   "{start}, not {{'x': 1}}"),
    "start_empty": (lambda m, f, p: fit(f, start=""), ValueError, "{start}, not ''"),
    "start_one_row": (lambda m, f, p: fit(f, start=[1.0, 2.0]), ValueError,
                      "start as an array must have the shape (64, 2), not (2,)"),
    "start_nul": (lambda m, f, p: fit(f, start=str(p) + "\0x"), ValueError,
                  "start holds a NUL byte: {nul}"),
    "lengths_fraction": (lambda m, f, p: lambda: aminomap.SammonMap(iterations=3).fit(
        f, lengths=[3] * 63 + [1.7]), ValueError,
        "lengths takes whole numbers of at least 0, not 1.7"),
    "lengths_negative": (lambda m, f, p: lambda: aminomap.SammonMap(iterations=3).fit(
        f, lengths=[-1] * 64), ValueError, "lengths takes whole numbers of at least 0, not -1"),
    "lengths_texts": (lambda m, f, p: lambda: aminomap.SammonMap(iterations=3).fit(
        f, lengths=["3"] * 64), ValueError,
        "lengths takes whole numbers of at least 0, not ['3', '3', '3', '3', '3', '3', ...]"),
    "read_sequences_nul": (lambda m, f, p: lambda: aminomap.read_sequences(str(p) + "\0x"),
                           ValueError, "path holds a NUL byte: {nul}"),
    "read_sequences_none": (lambda m, f, p: lambda: aminomap.read_sequences(None), TypeError,
                            "path takes a path (str, bytes or os.PathLike), not NoneType"),
    "load_nul": (lambda m, f, p: lambda: aminomap.SammonMap.load(str(p.with_name("map")) + "\0x"),
                 ValueError, "path holds a NUL byte: {map_nul}"),
    "save_nul": (lambda m, f, p: lambda: m.save(p.with_name("saved\0.csv")), ValueError,
                 "path holds a NUL byte: {saved}"),
    "save_nul_bytes": (lambda m, f, p: lambda: m.save(bytes(p.with_name("saved")) + b"\0.csv"),
                       ValueError, "path holds a NUL byte: {saved_bytes}"),
    "dask_place_nul": (lambda m, f, p: lambda: aminomap.dask.place(m, [p, str(p) + "\0x"]),
                       ValueError, "paths_or_bag holds a NUL byte: {nul}"),
    "dask_to_csv_nul": (lambda m, f, p: lambda: aminomap.dask.to_csv(
        aminomap.dask.place(m, p), p.with_name("saved\0.csv")), ValueError,
        "path holds a NUL byte: {saved}"),
    "bag_number": (lambda m, f, p: lambda: aminomap.dask.place(m, dask.bag.from_sequence(
        ["ACDW"] * 10 + [42] + ["ACDW"] * 5, npartitions=4)), TypeError,
        "the item at 10 of the bag is 42: {item}"),
    "bag_pair": (lambda m, f, p: lambda: aminomap.dask.place(m, dask.bag.from_sequence(
        [("a", "", "ACDW")] * 7 + [("a", "ACDW")], npartitions=3)), TypeError,
        "the item at 7 of the bag is ('a', 'ACDW'): {item}"),
    "bag_number_id": (lambda m, f, p: lambda: aminomap.dask.place(m, dask.bag.from_sequence(
        ["ACDW"] * 5 + [(1, "", "ACDW")], npartitions=2)), TypeError,
        "the item at 5 of the bag is (1, '', 'ACDW'): {item}"),
    "bag_no_residue": (lambda m, f, p: lambda: aminomap.dask.place(m, dask.bag.from_sequence(
        ["ACDW"] * 10 + ["1234"] + ["ACDW"] * 5, npartitions=4)).compute(scheduler="sync"),
        ValueError, "the sequence at 10 holds none of the residues ACDEFGHIKLMNPQRSTVWY"),
}


@pytest.mark.parametrize("name", REFUSED)
def test_a_refused_argument_is_named(tmp_path, model, entries, sample_fasta, name):
    make, kind, message = REFUSED[name]
    path = tmp_path / "in.fasta"
    path.write_bytes(sample_fasta.read_bytes())
    model.save(tmp_path / "map.csv")
    (tmp_path / "map.csv").rename(tmp_path / "map")  # a map under the name cut at a NUL
    call = make(model, entries[3], path)
    with pytest.raises(kind) as raised:
        call()
    assert str(raised.value) == message.format(
        start=START_FORMS, item=ITEM_FORMS, nul=repr(f"{path}\0x"),
        map_nul=repr(f"{tmp_path / 'map'}\0x"),
        saved=repr(f"{tmp_path / 'saved'}\0.csv"),
        saved_bytes=repr(bytes(tmp_path / "saved") + b"\0.csv"))
    assert sorted(p.name for p in tmp_path.iterdir()) == ["in.fasta", "map"]


def test_whole_lengths_are_saved_and_the_map_cannot_be_changed_in_place(tmp_path, entries):
    ids, descriptions, lengths, fractions = entries
    mine = fractions.copy()
    model = aminomap.SammonMap(iterations=10).fit(mine, ids=ids, descriptions=descriptions,
                                                  lengths=lengths.astype(np.float64))
    model.save(tmp_path / "map.csv")
    # Lengths given as floats that are whole are saved as those numbers.
    assert np.array_equal(read_table(tmp_path / "map.csv")["length"], lengths)
    # What placing uses is what save writes: neither can change alone.
    placed = model.transform(fractions)
    for copy in (model, pickle.loads(pickle.dumps(model))):
        for name in ("embedding_", "compositions_"):
            with pytest.raises(ValueError, match="read-only"):
                getattr(copy, name)[0, 0] = 0.5
    assert mine.flags.writeable and model.compositions_ is not mine
    mine[0, 0] = 0.5
    assert np.array_equal(model.transform(fractions), placed)
