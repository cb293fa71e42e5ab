"""Sammon's mapping in the scikit-learn manner, over aminomap-cli's engine."""

import math
import os
import reprlib
import threading

import numpy as np

from aminomap import _engine
from aminomap.files_read import read_file, refuse_output_over
from aminomap.paths import path_text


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

    verbose: fit shows its progress on standard error as `aminomap-cli map
    --progress` does. Ctrl-C stops fit and transform within a second
    (KeyboardInterrupt) and leaves the estimator as it was.
    """

    def __init__(self, iterations=_DEFAULTS["iterations"], tolerance=_DEFAULTS["tolerance"],
                 start="pca", seed=_DEFAULTS["seed"], threads=_DEFAULTS["threads"],
                 landmarks=_DEFAULTS["landmarks"], verbose=False):
        self.iterations = iterations
        self.tolerance = tolerance
        self.start = start
        self.seed = seed
        self.threads = threads
        self.landmarks = landmarks
        self.verbose = verbose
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
        return iterations, tolerance, seed, threads, landmarks

    def fit(self, X, y=None, *, ids=None, descriptions=None, lengths=None):
        """Maps the compositions X. ids, descriptions and lengths (as
        read_sequences gives them) are what save writes beside them; without
        them the ids are the row numbers from 1, descriptions empty and
        lengths 0. On a failure nothing changes."""
        del y  # for scikit-learn's pipelines
        iterations, tolerance, seed, threads, landmarks = self._settings()
        compositions = np.ascontiguousarray(X, dtype=np.float64)
        if compositions is X or compositions.base is not None:
            compositions = compositions.copy()  # compositions_ is not the caller's array
        count = compositions.shape[0] if compositions.ndim == 2 else 0
        # Without rows of 20 the engine refuses X before start is looked at.
        start = _start(self.start, count) if compositions.ndim == 2 else self.start
        ids = [str(k + 1) for k in range(count)] if ids is None else list(ids)
        descriptions = [""] * count if descriptions is None else list(descriptions)
        lengths = np.zeros(count, dtype=np.int64) if lengths is None else _lengths(lengths)
        if compositions.ndim == 2 and not (len(ids) == len(descriptions) == len(lengths) == count):
            raise ValueError("ids, descriptions and lengths must have one entry per row of X")
        start_file = read_file(start) if isinstance(start, str) and start not in (
            "pca", "random") else None
        embedding, stress, n_iter = _engine.map_compositions(
            compositions, start, ids, iterations, tolerance, seed, threads, landmarks,
            bool(self.verbose))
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
        path = path_text("path", path)
        refuse_output_over(path, self.files_read_)
        writer = _engine.TableWriter(path)
        writer.add(self.ids_, self.descriptions_, self.lengths_, self.compositions_,
                   self.embedding_)
        writer.finish()

    @classmethod
    def load(cls, path, **params):
        """A finished map read back: a table that aminomap-cli map or save
        wrote, an aminomap-batch export-csv file or a saved contour map
        (*.map), as aminomap-cli place reads it. Descriptions and lengths are
        not read (empty, 0); stress_ and n_iter_ are None."""
        path = path_text("path", path)
        map_file = read_file(path)
        ids, compositions, embedding = _engine.read_map(path)
        model = cls(**params)
        model._set_map(compositions, embedding, ids, [""] * len(ids),
                       np.zeros(len(ids), dtype=np.int64), [map_file] if map_file else [])
        model.stress_ = None
        model.n_iter_ = None
        return model

    # compositions_ and embedding_ are read-only: the placing map is built from
    # them once, so a change in place would be saved but never placed by.
    def _set_map(self, compositions, embedding, ids, descriptions, lengths, files_read):
        self.files_read_ = files_read
        self.compositions_ = _read_only(compositions)
        self.embedding_ = _read_only(embedding)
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
        for name in ("compositions_", "embedding_"):
            if name in state:
                _read_only(state[name])
        self._placing = None
        self._placing_lock = threading.Lock()

    def get_params(self, deep=True):
        del deep
        return {name: getattr(self, name) for name in
                ("iterations", "tolerance", "start", "seed", "threads", "landmarks",
                 "verbose")}

    def set_params(self, **params):
        for name, value in params.items():
            if name not in self.get_params():
                raise ValueError(f"SammonMap has no parameter {name!r}")
            setattr(self, name, value)
        return self


_START_FORMS = ('start takes "pca", "random", the path of a CSV table with x and y, '
                'or an array of shape (n, 2)')


def _start(start, count):
    """start as the engine takes it: a name, a path or a layout of count rows."""
    if isinstance(start, (str, os.PathLike)):
        start = path_text("start", start)
        if not start:
            raise ValueError(f"{_START_FORMS}, not ''")
        return start
    try:
        layout = np.asarray(start, dtype=np.float64)
    except (TypeError, ValueError):
        layout = None
    if layout is None or layout.ndim == 0:
        raise TypeError(f"{_START_FORMS}, not {reprlib.repr(start)}")
    if layout.shape != (count, 2):
        raise ValueError(f"start as an array must have the shape ({count}, 2), "
                         f"not {layout.shape}")
    return layout


def _lengths(lengths):
    """The residues counted of each row: whole numbers from 0."""
    values = np.asarray(lengths)
    if values.ndim == 1 and values.dtype.kind in "iuf":
        bad = ~(np.isfinite(values) & (values == np.floor(values)) & (values >= 0)
                & (values < 2.0**63))
        if not bad.any():
            return values.astype(np.int64)
        shown = repr(values[bad][0].item())
    else:
        shown = reprlib.repr(lengths)
    raise ValueError(f"lengths takes whole numbers of at least 0, not {shown}")


def _read_only(array):
    array.flags.writeable = False
    return array
