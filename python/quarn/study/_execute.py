"""Running a study: on local threads through the in-memory engine, or on a Dask cluster.

Either way the runs are cut into chunks of consecutive runs; a chunk's inputs are written from
the base input and the parameter values drawn up front, and the chunk goes to the engine in one
call that runs it without the interpreter's lock. The inputs and therefore the results do not
depend on where or in which order the chunks run.
"""

import concurrent.futures
import math
import os
import sys
import time

from .. import _quarn
from ._paths import Parameter
from ._study import input_texts


def _run_chunk(base_text, paths, rows, tables, threads=1):
    """Runs one chunk: the base input with each row of parameter values. The function a Dask
    worker calls (everything it takes is plain data)."""
    parameters = [Parameter(p) for p in paths]
    texts = input_texts(base_text, parameters, rows)
    return _quarn.run_many(texts, threads, tables)


def _chunks(count, size):
    return [(start, min(start + size, count)) for start in range(0, count, size)]


class _Progress:
    def __init__(self, total, enabled):
        self.total, self.done, self.enabled = total, 0, enabled
        self.start, self.shown = time.monotonic(), 0.0

    def advance(self, count):
        self.done += count
        now = time.monotonic()
        if self.enabled and (now - self.shown > 0.2 or self.done == self.total):
            self.shown = now
            width = 30
            filled = int(width * self.done / max(self.total, 1))
            sys.stderr.write(f"\rstudy [{'#' * filled}{'.' * (width - filled)}] "
                             f"{self.done}/{self.total} runs, {now - self.start:.1f} s")
            if self.done == self.total:
                sys.stderr.write("\n")
            sys.stderr.flush()


def run(study, jobs=None, client=None, chunk_size=None, progress=None):
    """Run every run of a study.

    Parameters
    ----------
    study : Study
    jobs : int, optional
        Local threads (default: every core). Not used with a client.
    client : distributed.Client, optional
        Run on this Dask cluster instead, in chunks of runs.
    chunk_size : int, optional
        Runs per chunk (default: locally, a chunk takes a few milliseconds of engine time; on
        Dask, about four chunks per worker thread, at least 100 runs each).
    progress : bool, optional
        Show a progress bar on the error output (default: when that is a terminal).

    Returns
    -------
    StudyResults
    """
    from ._results import StudyResults

    paths = [p.path for p in study.parameters]
    rows = study.value_rows()
    count = len(rows)
    if progress is None:
        progress = sys.stderr.isatty()
    bar = _Progress(count, progress)
    outcomes = [None] * count
    if client is None:
        jobs = max(1, int(jobs or os.cpu_count() or 1))
        size = int(chunk_size or max(1, min(64, math.ceil(count / jobs))))
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = {pool.submit(_run_chunk, study.base_text, paths, rows[a:b], study.tables): a
                       for a, b in _chunks(count, size)}
            for future in concurrent.futures.as_completed(futures):
                start, results = futures[future], future.result()
                outcomes[start:start + len(results)] = results
                bar.advance(len(results))
    else:
        from distributed import as_completed

        threads = sum(client.nthreads().values()) or 1
        size = int(chunk_size or max(100, math.ceil(count / (4 * threads))))
        base = client.scatter(study.base_text, broadcast=True)
        futures = {}
        for a, b in _chunks(count, size):
            future = client.submit(_run_chunk, base, paths, rows[a:b], study.tables, pure=False)
            futures[future] = a
        for future, results in as_completed(futures, with_results=True):
            start = futures[future]
            outcomes[start:start + len(results)] = results
            bar.advance(len(results))
    return StudyResults(study, outcomes)
