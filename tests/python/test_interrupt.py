"""Ctrl-C during a long fit, and the progress a verbose fit shows: each in a
Python of its own, as a user's session would be."""

import json
import os
import signal
import subprocess
import sys
import time

FIT_THEN_INTERRUPTED = r"""
import json, sys, time
import numpy as np
import aminomap
random = np.random.default_rng(3)
def compositions(count):
    values = random.random((count, 20)) ** 2
    return values / values.sum(axis=1, keepdims=True)
model = aminomap.SammonMap(iterations=5, threads=2)
model.fit(compositions(50))
before = (model.embedding_.tobytes(), model.stress_, model.n_iter_, list(model.ids_))
model.set_params(iterations=100000, tolerance=0)
many = compositions(20000)
print("fitting", flush=True)
try:
    model.fit(many)
    outcome = "ended"
except KeyboardInterrupt:
    outcome = "interrupted"
after = (model.embedding_.tobytes(), model.stress_, model.n_iter_, list(model.ids_))
print(json.dumps({"outcome": outcome, "unchanged": before == after, "at": time.monotonic()}))
"""

VERBOSE_FIT = r"""
import numpy as np
import aminomap
values = np.random.default_rng(4).random((40, 20))
values /= values.sum(axis=1, keepdims=True)
aminomap.SammonMap(iterations=3, tolerance=0, verbose=True).fit(values)
aminomap.SammonMap(iterations=3, tolerance=0).fit(values)
"""


def test_ctrl_c_stops_fit_within_a_second_and_leaves_the_estimator():
    child = subprocess.Popen([sys.executable, "-c", FIT_THEN_INTERRUPTED], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True, env=os.environ.copy())
    try:
        assert child.stdout.readline() == "fitting\n"
        time.sleep(1)
        sent = time.monotonic()
        child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=30)
    finally:
        child.kill()
    report = json.loads(out)
    assert report["outcome"] == "interrupted", err
    assert report["unchanged"]
    assert report["at"] - sent < 1.0


def test_a_verbose_fit_shows_the_progress_of_cli_map():
    done = subprocess.run([sys.executable, "-c", VERBOSE_FIT], capture_output=True, text=True,
                          timeout=120, check=True)
    lines = done.stderr.splitlines()
    assert len(lines) == 4, done.stderr
    for k in range(3):
        assert lines[k].startswith(f"iteration {k + 1} of 3, error 0."), lines[k]
        assert lines[k].endswith(" s left"), lines[k]
    assert lines[3].startswith("error 0.") and " after 3 iterations, from 0." in lines[3]
