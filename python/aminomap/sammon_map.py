"""Sammon's mapping in the scikit-learn manner, over aminomap-cli's engine."""

import math
import os
import threading

import numpy as np

from aminomap import _engine
from aminomap.files_read import read_file, refuse_output_over


# The map settings' ranges and defaults, as aminomap-cli checks its options:
# name -> (least, most, default).
_SETTINGS = _engine.setting_ranges()
_DEFAULTS = {name: default for name, (_, _, default) in _SETTINGS.items()}


def _whole(name, value):
    least, most, _ = _SETTINGS[name]
    if isinstance(value, bool) or not isinstance(value, (int, np.integer)) or value < least:
        raise ValueError(f"{name} takes a whole number of at least {least}, not {value!r}")
    value = int(value)
    if value > most:
        raise ValueError(f"{name} takes at most {most}, not {value}")
    return value


class SammonMap:
    """Sammon's mapping of compositions (arrays of shape (n, 20), the
    fractions of ACDEFGHIKLMNPQRSTVWY), as `aminomap-cli map` makes it.

    iterations, tolerance, seed, threads and landmarks are the options of
    `aminomap-cli map` (threads None: every processor; landmarks None: all
    entries up to 20,000, 10,000 landmarks beyond). start is "pca",
    "random", an array of shape (n, 2), or the path of a CSV table with x and
    y (a map written before; its ids must match those given to fit).

    After fit: embedding_ (n, 2), stress_ (of the map, or of the landmarks'
    map), n_iter_ (kept steps), compositions_, ids_, descriptions_,
    lengths_, files_read_ (the start table or the loaded file as (path,
    device, inode), which save and aminomap.dask.to_csv refuse to write
    over). transform places new compositions into the finished map, which
    stays fixed, as `aminomap-cli place` does.
    """

    def __init__(self, iterations=_DEFAULTS["iterations"], tolerance=_DEFAULTS["tolerance"],
                 start="pca", seed=_DEFAULTS["seed"], threads=_DEFAULTS["threads"],
                 landmarks=_DEFAULTS["landmarks"]):
        self.iterations = iterations
        self.tolerance = tolerance
        self.start = start
        self.seed = seed
        self.threads = threads
        self.landmarks = landmarks
        self._placing = None
        self._placing_lock = threading.Lock()

    def _settings(self):
        iterations = _whole("iterations", self.iterations)
        try:
            tolerance = float(self.tolerance)
        except (TypeError, ValueError):
            tolerance = math.nan
        least, most, _ = _SETTINGS["tolerance"]
        if not math.isfinite(tolerance) or not least <= tolerance <= most:
            raise ValueError(
                f"tolerance takes a number of at least {least:g}, not {self.tolerance!r}")
        seed = _whole("seed", self.seed)
        threads = 0 if self.threads is None else _whole("threads", self.threads)
        landmarks = None if self.landmarks is None else _whole("landmarks", self.landmarks)
        start = self.start
        if isinstance(start, os.PathLike):
            start = os.fspath(start)
        if isinstance(start, str) and not start:
            raise ValueError("start takes pca, random, an array of shape (n, 2) or a CSV file")
        return iterations, tolerance, start, seed, threads, landmarks

    def fit(self, X, y=None, *, ids=None, descriptions=None, lengths=None):
        """Maps the compositions X. ids, descriptions and lengths (as
        read_sequences gives them) are what save writes beside them; without
        them the ids are the row numbers from 1, descriptions empty and
        lengths 0. On a failure nothing changes."""
        del y  # for scikit-learn's pipelines
        iterations, tolerance, start, seed, threads, landmarks = self._settings()
        compositions = np.ascontiguousarray(X, dtype=np.float64)
        count = compositions.shape[0] if compositions.ndim == 2 else 0
        ids = [str(k + 1) for k in range(count)] if ids is None else list(ids)
        descriptions = [""] * count if descriptions is None else list(descriptions)
        lengths = (np.zeros(count, dtype=np.int64) if lengths is None
                   else np.asarray(lengths, dtype=np.int64))
        if compositions.ndim == 2 and not (len(ids) == len(descriptions) == len(lengths) == count):
            raise ValueError("ids, descriptions and lengths must have one entry per row of X")
        start_file = read_file(start) if isinstance(start, str) and start not in (
            "pca", "random") else None
        embedding, stress, n_iter = _engine.map_compositions(
            compositions, start, ids, iterations, tolerance, seed, threads, landmarks)
        self._set_map(compositions, embedding, ids, descriptions, lengths,
                      [start_file] if start_file else [])
        self.stress_ = stress
        self.n_iter_ = n_iter
        return self

    def fit_transform(self, X, y=None, **entries):
        """fit, then the positions of X's rows: embedding_."""
        return self.fit(X, y, **entries).embedding_

    def transform(self, X):
        """Places each row of X alone into the finished map (which stays
        fixed): shape (m, 2), the same positions as `aminomap-cli place`."""
        return self._place(X, 0 if self.threads is None else _whole("threads", self.threads))

    def _place(self, X, threads):
        return self._placing_map().place(X, threads)

    def _placing_map(self):
        if not hasattr(self, "embedding_"):
            raise ValueError("this SammonMap is not fitted yet: call fit or load first")
        with self._placing_lock:
            if self._placing is None:
                self._placing = _engine.PlacingMap(self.compositions_, self.embedding_)
            return self._placing

    def save(self, path):
        """Writes the map as aminomap-cli's CSV table ("-": standard output);
        the file is replaced only once it is whole. A file the map was made
        from (the start table of fit, the file load read) is refused with
        ValueError, as aminomap-cli refuses an output that is an input: load
        keeps no descriptions or lengths, and a contour map is no table."""
        if not hasattr(self, "embedding_"):
            raise ValueError("this SammonMap is not fitted yet: call fit or load first")
        refuse_output_over(path, self.files_read_)
        writer = _engine.TableWriter(os.fspath(path))
        writer.add(self.ids_, self.descriptions_, self.lengths_, self.compositions_,
                   self.embedding_)
        writer.finish()

    @classmethod
    def load(cls, path, **params):
        """A finished map read back: a table that aminomap-cli map or save
        wrote, an aminomap-batch export-csv file or a saved contour map
        (*.map), as aminomap-cli place reads it. Descriptions and lengths are
        not read (empty, 0); stress_ and n_iter_ are None."""
        map_file = read_file(path)
        ids, compositions, embedding = _engine.read_map(os.fspath(path))
        model = cls(**params)
        model._set_map(compositions, embedding, ids, [""] * len(ids),
                       np.zeros(len(ids), dtype=np.int64), [map_file] if map_file else [])
        model.stress_ = None
        model.n_iter_ = None
        return model

    def _set_map(self, compositions, embedding, ids, descriptions, lengths, files_read):
        self.files_read_ = files_read
        self.compositions_ = compositions
        self.embedding_ = embedding
        self.ids_ = ids
        self.descriptions_ = descriptions
        self.lengths_ = lengths
        with self._placing_lock:
            self._placing = None

    # The placing map is built again where the map is unpickled (on each
    # Dask worker, once), never sent.
    def __getstate__(self):
        state = self.__dict__.copy()
        del state["_placing"], state["_placing_lock"]
        return state

    def __setstate__(self, state):
        self.__dict__.update(state)
        self._placing = None
        self._placing_lock = threading.Lock()

    def get_params(self, deep=True):
        del deep
        return {name: getattr(self, name) for name in
                ("iterations", "tolerance", "start", "seed", "threads", "landmarks")}

    def set_params(self, **params):
        for name, value in params.items():
            if name not in self.get_params():
                raise ValueError(f"SammonMap has no parameter {name!r}")
            setattr(self, name, value)
        return self
