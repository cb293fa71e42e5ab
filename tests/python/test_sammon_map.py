"""aminomap against aminomap-cli: the same readers, maps and placings, to the
bit, and the same messages for bad input."""

import gzip
import json
import os
import pickle
import subprocess
import sys
import threading

import numpy as np
import pytest

import aminomap
from conftest import cli_message, cli_ok, read_table, run_cli, same_bits

MAP_OPTIONS = [
    ({}, []),
    ({"iterations": 200}, ["--iterations", "200"]),
    ({"start": "random", "seed": 7, "iterations": 50}, ["--start", "random", "--seed", "7",
                                                        "--iterations", "50"]),
    ({"landmarks": 24, "seed": 3}, ["--landmarks", "24", "--seed", "3"]),
    ({"tolerance": 0, "iterations": 30, "threads": 1}, ["--tolerance", "0", "--iterations", "30",
                                                        "--threads", "1"]),
]


def fitted(path, **options):
    ids, descriptions, lengths, fractions = aminomap.read_sequences(path)
    model = aminomap.SammonMap(**options)
    model.fit(fractions, ids=ids, descriptions=descriptions, lengths=lengths)
    return model


@pytest.mark.parametrize("name", ["proteins64.fasta", "proteins64.seq"])
def test_read_sequences_gives_the_compose_table(tmp_path, sample_fasta, name):
    path = sample_fasta.parent / name
    cli_ok("compose", path, "-o", tmp_path / "c.csv")
    table = read_table(tmp_path / "c.csv")
    ids, descriptions, lengths, fractions = aminomap.read_sequences(path)
    assert ids == table["id"] and descriptions == table["description"]
    assert np.array_equal(lengths, table["length"]) and lengths.dtype == np.int64
    assert fractions.shape == (64, 20) and same_bits(fractions, table["fractions"])


def test_read_sequences_from_standard_input(sample_fasta):
    code = ("import json, aminomap; i, d, n, f = aminomap.read_sequences('-');"
            "print(json.dumps([i, d, n.tolist(), [v.hex() for v in f.ravel()]]))")
    done = subprocess.run([sys.executable, "-c", code], input=sample_fasta.read_bytes(),
                          capture_output=True, check=True, timeout=120)
    ids, descriptions, lengths, hexes = json.loads(done.stdout)
    expected = aminomap.read_sequences(sample_fasta)
    assert [ids, descriptions, lengths] == [expected[0], expected[1], expected[2].tolist()]
    assert [float.fromhex(h) for h in hexes] == expected[3].ravel().tolist()


@pytest.mark.parametrize("name, kind", [("in.pep", "fasta"), ("in.txt", "seq"), ("in", "table"),
                                        ("in.csv.gz", "table")])
def test_read_sequences_reads_the_content_whatever_the_name(tmp_path, sample_fasta, name, kind):
    cli_ok("compose", sample_fasta, "-o", tmp_path / "c.csv")
    source = {"fasta": sample_fasta, "seq": sample_fasta.parent / "proteins64.seq",
              "table": tmp_path / "c.csv"}[kind]
    content = source.read_bytes()
    if name.endswith(".gz"):
        content = gzip.compress(content)
    (tmp_path / name).write_bytes(content)
    cli_ok("compose", tmp_path / name, "-o", tmp_path / "again.csv")
    table = read_table(tmp_path / "again.csv")
    expected = aminomap.read_sequences(source)
    for read in (aminomap.read_sequences(tmp_path / name),
                 aminomap.read_sequences(tmp_path / name, format="auto"),
                 aminomap.read_sequences(tmp_path / name, format="table" if kind == "table"
                                         else "fasta" if kind == "fasta" else "own")):
        ids, descriptions, lengths, fractions = read
        assert ids == table["id"] == expected[0] and descriptions == expected[1]
        assert np.array_equal(lengths, expected[2]) and same_bits(fractions, expected[3])


def test_read_sequences_refuses_what_is_no_format_and_a_wrong_format(tmp_path, sample_fasta):
    path = tmp_path / "notes.fasta"
    path.write_text("plain words\n")
    expected = cli_message("compose", path, "-o", tmp_path / "out.csv")
    assert "is neither FASTA" in expected
    with pytest.raises(ValueError) as raised:
        aminomap.read_sequences(path)
    assert str(raised.value) == expected
    expected = cli_message("compose", sample_fasta, "--format", "table", "-o", tmp_path / "o.csv")
    with pytest.raises(ValueError) as raised:
        aminomap.read_sequences(sample_fasta, format="table")
    assert str(raised.value) == expected
    with pytest.raises(ValueError, match='format takes "fasta", "own", "table" or "auto", not "csv"'):
        aminomap.read_sequences(sample_fasta, format="csv")


def test_compositions_count_as_the_fasta_reader(tmp_path):
    rng = np.random.default_rng(5)
    letters = np.array(list("ACDEFGHIKLMNPQRSTVWYacdefghiklmnpqrstvwyBXZ*-. 0"))
    sequences = ["".join(rng.choice(letters, size=rng.integers(1, 300))) + "W" for _ in range(50)]
    with open(tmp_path / "s.fasta", "w") as handle:
        for k, sequence in enumerate(sequences):
            handle.write(f">s{k}\n")
            for at in range(0, len(sequence), 37):
                handle.write(sequence[at:at + 37] + "\n")
    _, _, lengths, read = aminomap.read_sequences(tmp_path / "s.fasta")
    counted_lengths, counted = aminomap.sequences.lengths_and_compositions(sequences)
    assert same_bits(aminomap.compositions(sequences), read) and same_bits(counted, read)
    assert np.array_equal(counted_lengths, lengths)
    with pytest.raises(ValueError, match="the sequence at 1 holds none of the residues"):
        aminomap.compositions(["ACD", "xx--"])


@pytest.mark.parametrize("options, words", MAP_OPTIONS)
def test_fit_gives_the_bytes_of_cli_map(tmp_path, sample_fasta, options, words):
    cli_ok("map", sample_fasta, "-o", tmp_path / "cli.csv", "--quiet", *words)
    model = fitted(sample_fasta, **options)
    model.save(tmp_path / "python.csv")
    assert (tmp_path / "python.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()
    assert same_bits(model.embedding_, read_table(tmp_path / "cli.csv")["xy"])
    assert model.embedding_.shape == (64, 2) and model.n_iter_ > 0 and 0 < model.stress_ < 1


def test_fit_from_a_start_table_and_from_an_array(tmp_path, sample_fasta):
    cli_ok("map", sample_fasta, "-o", tmp_path / "first.csv", "--quiet", "--iterations", "20")
    cli_ok("map", sample_fasta, "-o", tmp_path / "cli.csv", "--quiet", "--start",
           tmp_path / "first.csv", "--iterations", "30")
    expected = read_table(tmp_path / "cli.csv")["xy"]
    from_table = fitted(sample_fasta, start=tmp_path / "first.csv", iterations=30)
    start = read_table(tmp_path / "first.csv")["xy"]
    from_array = fitted(sample_fasta, start=start, iterations=30)
    assert same_bits(from_table.embedding_, expected) and same_bits(from_array.embedding_, expected)


def test_fit_transform_returns_embedding(sample_fasta):
    _, _, _, fractions = aminomap.read_sequences(sample_fasta)
    model = aminomap.SammonMap(iterations=10)
    embedding = model.fit_transform(fractions)
    assert embedding is model.embedding_ and model.ids_[:2] == ["1", "2"]
    assert same_bits(embedding, fitted(sample_fasta, iterations=10).embedding_)


@pytest.mark.parametrize("map_made_by", ["cli", "python"])
def test_transform_gives_the_positions_of_cli_place(tmp_path, sample_fasta, new_sequences,
                                                    map_made_by):
    if map_made_by == "cli":
        cli_ok("map", sample_fasta, "-o", tmp_path / "map.csv", "--quiet", "--iterations", "60")
    else:
        fitted(sample_fasta, iterations=60).save(tmp_path / "map.csv")
    model = aminomap.SammonMap.load(tmp_path / "map.csv")
    for path in (new_sequences, sample_fasta):
        cli_ok("place", tmp_path / "map.csv", path, "-o", tmp_path / "placed.csv")
        placed = read_table(tmp_path / "placed.csv")
        fractions = aminomap.read_sequences(path)[3]
        assert same_bits(model.transform(fractions), placed["xy"])
        assert same_bits(fractions, placed["fractions"])


def test_save_and_load_keep_every_bit(tmp_path, sample_fasta, new_sequences):
    model = fitted(sample_fasta, iterations=40)
    model.save(tmp_path / "map.csv")
    loaded = aminomap.SammonMap.load(tmp_path / "map.csv")
    assert loaded.ids_ == model.ids_
    assert same_bits(loaded.compositions_, model.compositions_)
    assert same_bits(loaded.embedding_, model.embedding_)
    assert loaded.stress_ is None and loaded.n_iter_ is None
    new = aminomap.read_sequences(new_sequences)[3]
    assert same_bits(loaded.transform(new), model.transform(new))
    unpickled = pickle.loads(pickle.dumps(model))
    assert same_bits(unpickled.transform(new), model.transform(new))


LINED_DESCRIPTIONS = ["two\nlines", "crlf\r\nend", "cr\rend", 'say "hi"\n', "\n\n", "plain"]


def _with_lined_descriptions(model, lined_descriptions=LINED_DESCRIPTIONS):
    """The model's map with descriptions that hold line ends."""
    descriptions = [lined_descriptions[k % len(lined_descriptions)]
                    for k in range(len(model.ids_))]
    lined = aminomap.SammonMap(iterations=0, start=model.embedding_)
    lined.fit(model.compositions_, ids=model.ids_, descriptions=descriptions,
              lengths=model.lengths_)
    assert same_bits(lined.embedding_, model.embedding_)
    return lined


def _placed_by_cli(tmp_path, map_path, sequences):
    cli_ok("place", map_path, sequences, "-o", tmp_path / "placed.csv")
    return read_table(tmp_path / "placed.csv")["xy"]


def test_descriptions_with_line_ends_survive_save_load_and_place(tmp_path, sample_fasta,
                                                                 new_sequences):
    model = _with_lined_descriptions(fitted(sample_fasta, iterations=40))
    model.save(tmp_path / "map.csv")
    saved = read_table(tmp_path / "map.csv")
    assert saved["description"] == model.descriptions_ and saved["id"] == model.ids_
    loaded = aminomap.SammonMap.load(tmp_path / "map.csv")
    assert loaded.ids_ == model.ids_
    assert same_bits(loaded.embedding_, model.embedding_)
    new = aminomap.read_sequences(new_sequences)[3]
    assert same_bits(loaded.transform(new), model.transform(new))
    assert same_bits(_placed_by_cli(tmp_path, tmp_path / "map.csv", new_sequences),
                     model.transform(new))


@pytest.mark.parametrize("line_end", ["\n", "\r\n"])
def test_a_pandas_table_with_line_ends_in_fields_is_a_map(tmp_path, sample_fasta, new_sequences,
                                                          line_end):
    pandas = pytest.importorskip("pandas")
    # Python's csv writer, which pandas uses, leaves a field with a lone CR
    # unquoted where rows end in LF: such a table is not CSV.
    model = _with_lined_descriptions(fitted(sample_fasta, iterations=40),
                                     [d for d in LINED_DESCRIPTIONS if "\r" not in d.replace("\r\n", "")])
    frame = pandas.DataFrame(model.compositions_, columns=list("ACDEFGHIKLMNPQRSTVWY"))
    frame.insert(0, "id", model.ids_)
    frame.insert(1, "description", model.descriptions_)
    frame["x"], frame["y"] = model.embedding_[:, 0], model.embedding_[:, 1]
    frame.to_csv(tmp_path / "map.csv", index=False, lineterminator=line_end)
    assert b'"two\nlines"' in (tmp_path / "map.csv").read_bytes()
    loaded = aminomap.SammonMap.load(tmp_path / "map.csv")
    assert loaded.ids_ == model.ids_
    assert same_bits(loaded.compositions_, model.compositions_)
    assert same_bits(loaded.embedding_, model.embedding_)
    new = aminomap.read_sequences(new_sequences)[3]
    assert same_bits(_placed_by_cli(tmp_path, tmp_path / "map.csv", new_sequences),
                     model.transform(new))


def test_placings_on_threads_at_once_agree(sample_fasta):
    model = fitted(sample_fasta, iterations=40)
    points = np.random.default_rng(2).dirichlet(np.ones(20), size=3000)
    expected = model.transform(points)
    results = [None] * 4

    def place(k):
        results[k] = model.transform(points)

    workers = [threading.Thread(target=place, args=(k,)) for k in range(4)]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    assert all(same_bits(result, expected) for result in results)


BAD_SEQUENCES = {
    "missing": None,
    "folder": "",
    "no_entry.fasta": "these are not\nsequences\n",
    "no_residue.fasta": ">fine\nACDW\n>empty first words\n123 --\n",
}


@pytest.mark.parametrize("name", BAD_SEQUENCES)
def test_bad_sequence_files_raise_the_cli_message(tmp_path, name):
    path = tmp_path / name
    if name == "folder":
        path.mkdir()
    elif BAD_SEQUENCES[name] is not None:
        path.write_text(BAD_SEQUENCES[name])
    expected = cli_message("compose", path, "-o", tmp_path / "out.csv")
    kind = OSError if name in ("missing", "folder") else ValueError
    with pytest.raises(kind) as raised:
        aminomap.read_sequences(path)
    assert str(raised.value) == expected


def _header():
    return "id,description,length," + ",".join("ACDEFGHIKLMNPQRSTVWY") + ",x,y\n"


def _row(name, a="0.5", x="1"):
    return f"{name},,2,{a},0.5," + ",".join(["0"] * 18) + f",{x},2\n"


BAD_MAPS = {
    "empty": "",
    "no_rows": _header(),
    "not_a_number": _header() + _row("a") + _row("b", x="one"),
    "fraction_above_1": _header() + _row("a") + _row("b", a="1.5"),
    "short_row": _header() + _row("a") + "b,,2,0.5\n",
    "no_x_column": _header().replace(",x,", ",z,") + _row("a"),
    "far_position": _header() + _row("a", x="1e300"),
    "open_quote": _header() + _row("a") + '"b\nc,,2\n',
    "column_twice": _header().replace(",y\n", ",y,A\n") + _row("a").replace("\n", ",0\n"),
}


@pytest.mark.parametrize("name", BAD_MAPS)
def test_bad_maps_raise_the_cli_message(tmp_path, sample_fasta, name):
    path = tmp_path / f"{name}.csv"
    path.write_text(BAD_MAPS[name])
    expected = cli_message("place", path, sample_fasta, "-o", tmp_path / "out.csv")
    with pytest.raises(ValueError) as raised:
        aminomap.SammonMap.load(path)
    assert str(raised.value) == expected
    assert not (tmp_path / "out.csv").exists()


def test_a_refused_fit_changes_nothing(tmp_path, sample_fasta):
    model = fitted(sample_fasta, iterations=20)
    before = {name: pickle.dumps(value) for name, value in vars(model).items()
              if name.endswith("_") and not name.startswith("_")}
    same = np.tile(model.compositions_[0], (5, 1))
    (tmp_path / "same.fasta").write_text(">a\nACDW\n>b\nACDW\n")
    message = cli_message("map", tmp_path / "same.fasta", "-o", tmp_path / "out.csv")
    nan = model.compositions_.copy()
    nan[3, 4] = np.nan
    bad_fits = [
        ({}, same, message.split(": ", 1)[1]),
        ({}, nan, "the fraction of F in row 3 is not within 0 and 1"),
        ({}, model.compositions_[:, :19], r"shape \(n, 20\), not \(64, 19\)"),
        ({"iterations": -1}, model.compositions_, "iterations takes a whole number of at least 0"),
        ({"tolerance": "x"}, model.compositions_, "tolerance takes a number of at least 0"),
        ({"threads": 0}, model.compositions_, "threads takes a whole number of at least 1"),
        ({"landmarks": 1}, model.compositions_, "landmarks takes a whole number of at least 2"),
        ({"start": np.zeros((3, 2))}, model.compositions_, r"shape \(64, 2\), not \(3, 2\)"),
        ({"start": tmp_path / "missing.csv"}, model.compositions_, "cannot read"),
    ]
    for params, values, text in bad_fits:
        model.set_params(**params)
        with pytest.raises((ValueError, OSError), match=text):
            model.fit(values)
        model.set_params(iterations=20, tolerance=1e-5, threads=None, landmarks=None, start="pca")
    with pytest.raises(ValueError, match=r"shape \(n, 20\)"):
        model.transform(np.zeros((2, 3)))
    assert {name: pickle.dumps(getattr(model, name)) for name in before} == before


def test_the_settings_take_the_ranges_of_cli_map(tmp_path, sample_fasta):
    ranges = aminomap._engine.setting_ranges()
    assert ranges == {"iterations": (0, 2**31 - 1, 100),
                      "tolerance": (0.0, sys.float_info.max, 1e-5),
                      "seed": (0, 2**64 - 1, 1),
                      "threads": (1, 2**31 - 1, None),
                      "landmarks": (2, 2**64 - 1, None),
                      "max_residues": (1, 2**64 - 1, 10000000)}
    refused = []
    for name in ("iterations", "seed", "threads", "landmarks"):
        least, most, _ = ranges[name]
        refused += [(name, least - 1, f"{name} takes a whole number of at least {least}, "
                                      f"not {least - 1}", f"--{name} takes a whole number of "
                                      f"at least {least}, not \"{least - 1}\""),
                    (name, most + 1, f"{name} takes at most {most}, not {most + 1}",
                     f"--{name} takes a whole number of at least {least}, not \"{most + 1}\"")]
    refused += [("tolerance", value, f"tolerance takes a number of at least 0, not {value!r}",
                 f"--tolerance takes a number of at least 0, not \"{value}\"")
                for value in (-1e-9, float("inf"))]
    for name, value, python, cli in refused:
        with pytest.raises(ValueError) as raised:
            aminomap.SammonMap(**{name: value}).fit(np.zeros((2, 20)))
        assert str(raised.value) == python
        status, _, err = run_cli("map", sample_fasta, "-o", tmp_path / "out.csv", f"--{name}",
                                 value)
        assert status == 2 and err == f"aminomap-cli: {cli}\nTry 'aminomap-cli map --help'.\n", err
    assert not (tmp_path / "out.csv").exists()


def test_a_failed_save_leaves_the_files_as_they_were(tmp_path, sample_fasta):
    model = fitted(sample_fasta, iterations=5)
    (tmp_path / "folder").mkdir()
    with pytest.raises(OSError, match="cannot write"):
        model.save(tmp_path / "folder")
    with pytest.raises(OSError, match="cannot write"):
        model.save(tmp_path / "missing" / "map.csv")
    assert [p.name for p in tmp_path.iterdir()] == ["folder"]
    assert list((tmp_path / "folder").iterdir()) == []
    with pytest.raises(ValueError, match="not fitted"):
        aminomap.SammonMap().transform(model.compositions_)


def test_the_readme_example_runs_as_written(tmp_path, sample_fasta, monkeypatch, capsys):
    readme = (sample_fasta.parents[1] / "README.md").read_text()
    begin = readme.index("```python\n", readme.index("<!-- python example -->")) + len("```python\n")
    example = readme[begin:readme.index("```", begin)]
    (tmp_path / "samples").symlink_to(sample_fasta.parent)
    monkeypatch.chdir(tmp_path)
    exec(compile(example, "README example", "exec"), {})
    assert capsys.readouterr().out.startswith("64 proteins, error 0.06")
    cli_ok("map", "samples/proteins64.fasta", "-o", "cli.csv", "--iterations", "200", "--quiet")
    assert (tmp_path / "map.csv").read_bytes() == (tmp_path / "cli.csv").read_bytes()


def test_save_refuses_the_files_the_map_was_made_from(tmp_path, sample_fasta):
    cli_ok("map", sample_fasta, "--iterations", "5", "-o", tmp_path / "start.csv")
    (tmp_path / "link.csv").symlink_to("start.csv")
    os.link(tmp_path / "start.csv", tmp_path / "hard.csv")
    before = (tmp_path / "start.csv").read_bytes()
    ids, descriptions, lengths, fractions = aminomap.read_sequences(sample_fasta)
    refined = aminomap.SammonMap(iterations=5, start=str(tmp_path / "start.csv")).fit(
        fractions, ids=ids, descriptions=descriptions, lengths=lengths)
    loaded = aminomap.SammonMap.load(tmp_path / "link.csv")
    for model, read in ((refined, tmp_path / "start.csv"), (loaded, tmp_path / "link.csv")):
        for name in ("start.csv", "link.csv", "hard.csv"):
            with pytest.raises(ValueError) as raised:
                model.save(tmp_path / name)
            assert str(raised.value) == (f"{tmp_path / name}: the output is the input {read}: "
                                         "nothing was written")
            assert (tmp_path / "start.csv").read_bytes() == before
            assert (tmp_path / "link.csv").is_symlink()
    # Another file, a copy of the same bytes included, is written as before.
    (tmp_path / "copy.csv").write_bytes(before)
    refined.save(tmp_path / "copy.csv")
    loaded.save(tmp_path / "other.csv")
    fitted(sample_fasta, iterations=5).save(tmp_path / "start.csv")
    assert (tmp_path / "start.csv").read_bytes() == before
