"""The study file (TOML) and the study command.

A study file names its base input (relative to the study file) and holds the Study's settings
as tables; docs/studies.md lists every key:

    input = "../pipe-sand-over-clay/pipe-sand-over-clay.toml"
    samples = 1000
    seed = 1
    methods = ["api"]

    [sweep]
    "pile.embedded_length" = { start = 40, stop = 90, step = 5 }

    [distributions]
    "soil.layers[1].friction_angle" = { type = "normal", mean = 33.5, std = 2.0 }

    [[correlations]]
    parameters = ["soil.layers[1].friction_angle", "soil.layers[1].effective_unit_weight"]
    coefficient = 0.5

    [output]
    load = 600.0
    percentiles = [5, 50, 95]
    target = 600.0
    factor = 2.5
"""

import argparse
import os
import sys
import tomllib

from .._input import Input, QuarnError
from ._paths import StudyError
from ._study import Study

_TOP_KEYS = {"input", "sweep_mode", "samples", "seed", "methods", "tables", "sweep",
             "distributions", "correlations", "output"}
_OUTPUT_KEYS = {"load", "percentiles", "target", "factor", "statistic", "excel", "charts"}


def load(path):
    """Read a study file: returns (Study, output settings as a dict of `StudyResults.write`'s
    keyword arguments). Raises StudyError naming the file and the key at fault."""
    path = os.fspath(path)
    try:
        with open(path, "rb") as f:
            doc = tomllib.load(f)
    except OSError as error:
        raise StudyError(f"{path}: cannot read the study file ({error.strerror})") from None
    except tomllib.TOMLDecodeError as error:
        raise StudyError(f"{path}: {error}") from None
    unknown = sorted(set(doc) - _TOP_KEYS)
    if unknown:
        raise StudyError(f"{path}: {unknown[0]}: unknown key")
    if "input" not in doc:
        raise StudyError(f"{path}: input: missing required value (the base input file)")
    output = doc.get("output", {})
    unknown = sorted(set(output) - _OUTPUT_KEYS)
    if unknown:
        raise StudyError(f"{path}: output.{unknown[0]}: unknown key")
    input_path = os.path.join(os.path.dirname(os.path.abspath(path)), doc["input"])
    try:
        base = Input.load(input_path)
    except QuarnError as error:
        raise StudyError(f"{path}: input: {error.message}") from None
    correlations = {}
    for k, entry in enumerate(doc.get("correlations", []), start=1):
        if set(entry) != {"parameters", "coefficient"} or len(entry["parameters"]) != 2:
            raise StudyError(f"{path}: correlations {k}: give parameters = [two paths] and "
                             "coefficient")
        correlations[tuple(entry["parameters"])] = entry["coefficient"]
    try:
        study = Study(base, sweep=doc.get("sweep"), sweep_mode=doc.get("sweep_mode", "grid"),
                      distributions=doc.get("distributions"), correlations=correlations,
                      samples=doc.get("samples", 0), seed=doc.get("seed"),
                      methods=doc.get("methods"), tables=doc.get("tables", False))
    except StudyError as error:
        raise StudyError(f"{path}: {error}") from None
    return study, dict(output)


def main(argv=None):
    """The study command: returns the exit status (0 done, even with failed runs, which the
    summary lists; 3 a study file or input that cannot be used)."""
    from ._execute import run

    parser = argparse.ArgumentParser(
        prog="quarn study",
        description="Run a parametric or probabilistic study and write its results.")
    parser.add_argument("study", help="the study file (TOML)")
    parser.add_argument("--out", required=True, help="the folder the results go to")
    parser.add_argument("--jobs", type=int, default=None,
                        help="threads (default: every core)")
    parser.add_argument("--scheduler", default=None,
                        help="address of a Dask scheduler to run on instead (tcp://host:8786)")
    args = parser.parse_args(argv)
    try:
        study, output = load(args.study)
    except StudyError as error:
        print(f"quarn study: {error}", file=sys.stderr)
        return 3
    client = None
    if args.scheduler:
        from distributed import Client

        client = Client(args.scheduler)
    try:
        results = run(study, jobs=args.jobs, client=client)
    finally:
        if client is not None:
            client.close()
    try:
        written = results.write(args.out, **output)
    except (OSError, StudyError) as error:
        print(f"quarn study: {error}", file=sys.stderr)
        return 3
    failed = int((results.runs["status"] != 0).sum())
    print(f"{len(results.runs)} runs, {failed} failed; wrote {len(written)} files to {args.out}")
    return 0
