"""A study: a base input, the parameters swept and sampled, and the table of its runs."""

import itertools
import json
import math
import pickle

import numpy as np
import pandas as pd

from .._input import Input, QuarnError
from .._results import METHOD_NAMES
from ._paths import EMBEDDED_LENGTH, Parameter, StudyError
from ._sampling import correlated_normals, distribution_of

SWEEP_MODES = ("grid", "one_at_a_time")


def sweep_values(given, where):
    """The values of a swept parameter: a list (or any sequence), or a range as a mapping
    ``{"start": a, "stop": b, "step": h}`` (b included when a whole number of steps reaches it)
    or ``{"start": a, "stop": b, "count": n}`` (n values, both ends included)."""
    if isinstance(given, dict):
        keys = set(given)
        if keys == {"start", "stop", "step"}:
            start, stop, step = (float(given[k]) for k in ("start", "stop", "step"))
            if not step > 0 or stop < start:
                raise StudyError(f"{where}: a range needs step > 0 and stop >= start")
            count = math.floor((stop - start) / step + 1e-9) + 1
            values = [start + k * step for k in range(count)]
        elif keys == {"start", "stop", "count"}:
            count = int(given["count"])
            if count < 1:
                raise StudyError(f"{where}: a range needs a count of at least 1")
            values = list(np.linspace(float(given["start"]), float(given["stop"]), count))
        else:
            raise StudyError(f"{where}: a range is {{start, stop, step}} or {{start, stop, count}}")
    else:
        try:
            values = [float(v) for v in given]
        except (TypeError, ValueError):
            raise StudyError(f"{where}: swept values are a list of numbers or a range") from None
    if not values:
        raise StudyError(f"{where}: no values to sweep")
    return [float(v) for v in values]


def _layer_of(parameter):
    """The layer a parameter belongs to ("0", "*"), or None outside the soil layers."""
    t = parameter.tokens
    if len(t) >= 3 and t[0] == "soil" and t[1] == "layers" and not isinstance(t[2], str):
        return t[2]
    if len(t) >= 3 and t[:2] == ["soil", "layers"] and t[2] == "*":
        return "*"
    return None


class Study:
    """A parametric or probabilistic study (or both) on one base input.

    Parameters
    ----------
    base : quarn.Input
        The input every run starts from.
    sweep : dict, optional
        Swept parameters: path -> values (a list, or a range ``{"start", "stop", "step"}`` or
        ``{"start", "stop", "count"}``).
    sweep_mode : {"grid", "one_at_a_time"}
        ``grid``: every combination of the swept values; ``one_at_a_time``: each parameter
        swept alone, the others at their base values.
    distributions : dict, optional
        Sampled parameters: path -> distribution (`Normal`, `LogNormal`, `Uniform`,
        `TruncatedNormal`, or a mapping ``{"type": "normal", "mean": .., "std": ..}``).
    correlations : dict, optional
        ``(path_a, path_b) -> coefficient`` between two sampled parameters of one soil layer.
    samples : int
        The number of samples (at each swept point when there is a sweep).
    seed : int, optional
        The seed of the one generator that draws every sample, up front.
    methods : list of str, optional
        The methods whose capacities the results keep (default: every method the runs give).
    tables : bool
        Keep each run's whole capacity tables too (`StudyResults.tables`).

    A path is as in the labelled input: ``pile.embedded_length``, ``soil.layers[2].friction_angle``
    (from 0), ``soil.layers[*].undrained_shear_strength`` (a scale factor on every layer); see
    docs/studies.md. Every swept value is sampled `samples` times with the same samples at every
    swept point (common random numbers: differences between points come from the swept parameter,
    not from the draw).

    Raises
    ------
    StudyError
        A path the base input does not have, a value the input refuses (the message names the
        path), a bad distribution, sweep or correlation.
    """

    def __init__(self, base, sweep=None, sweep_mode="grid", distributions=None,
                 correlations=None, samples=0, seed=None, methods=None, tables=False):
        if not isinstance(base, Input):
            raise TypeError("a Study is built on a quarn.Input")
        self.base = base
        self.base_text = base.to_json()
        base_data = base.to_dict()
        self.units = base_data.get("units")
        if sweep_mode not in SWEEP_MODES:
            raise StudyError(f"sweep_mode: {sweep_mode!r} is not one of {', '.join(SWEEP_MODES)}")
        self.sweep_mode = sweep_mode
        self.sweep = {path: sweep_values(definition, path) for path, definition in (sweep or {}).items()}
        self.distributions = {path: distribution_of(definition, path)
                              for path, definition in (distributions or {}).items()}
        both = set(self.sweep) & set(self.distributions)
        if both:
            raise StudyError(f"{sorted(both)[0]}: a parameter is either swept or sampled")
        self.samples = int(samples)
        if self.distributions and self.samples < 1:
            raise StudyError("samples: a study with distributions needs a sample count of at "
                             "least 1")
        if self.samples and not self.distributions:
            raise StudyError("samples: a sample count needs distributions to sample from")
        self.seed = seed
        self.methods = list(methods) if methods is not None else None
        for name in self.methods or []:
            if name not in METHOD_NAMES.values():
                raise StudyError(f"methods: unknown method {name!r} "
                                 f"(methods: {', '.join(METHOD_NAMES.values())})")
        self.tables = bool(tables)
        self.parameters = [Parameter(p) for p in list(self.sweep) + list(self.distributions)]
        if not self.parameters:
            raise StudyError("a study sweeps or samples at least one parameter")
        for parameter in self.parameters:
            parameter.check(base_data)
        self.base_values = {p.path: p.base_value(base_data) for p in self.parameters}
        self.correlation = self._correlation(correlations or {})
        self._check_values()
        self.runs = self._run_table()

    # ------------------------------------------------------------------ building
    def _correlation(self, correlations):
        paths = list(self.distributions)
        matrix = np.eye(len(paths))
        for pair, coefficient in correlations.items():
            a, b = pair
            where = f"correlation of {a} and {b}"
            for path in (a, b):
                if path not in self.distributions:
                    raise StudyError(f"{where}: {path} is not a sampled parameter")
            layer_a, layer_b = _layer_of(Parameter(a)), _layer_of(Parameter(b))
            if a == b or layer_a is None or layer_a != layer_b:
                raise StudyError(f"{where}: a correlation is between two parameters of one soil "
                                 "layer")
            if not -1.0 < float(coefficient) < 1.0:
                raise StudyError(f"{where}: the coefficient must lie between -1 and 1")
            i, j = paths.index(a), paths.index(b)
            matrix[i, j] = matrix[j, i] = float(coefficient)
        try:
            np.linalg.cholesky(matrix)
        except np.linalg.LinAlgError:
            raise StudyError("correlations: the correlation matrix is not positive definite") \
                from None
        return matrix

    def _check_values(self):
        """Each parameter set to its first value (or its distribution's mean) on the base must
        give an input the engine reads; a refusal names the path."""
        for parameter in self.parameters:
            if parameter.path in self.sweep:
                value = self.sweep[parameter.path][0]
            else:
                d = self.distributions[parameter.path]
                value = getattr(d, "mean", getattr(d, "low", 0.0))
            data = json.loads(self.base_text)
            parameter.apply(data, value)
            try:
                Input(data)
            except QuarnError as error:
                raise StudyError(f"{parameter.path}: {error.message}") from None

    def _points(self):
        """The swept points: a list of (varied path or None, {path: value})."""
        if not self.sweep:
            return [(None, {})]
        paths = list(self.sweep)
        if self.sweep_mode == "grid":
            return [(None, dict(zip(paths, combo)))
                    for combo in itertools.product(*(self.sweep[p] for p in paths))]
        points = []
        for path in paths:
            for value in self.sweep[path]:
                values = {p: self.base_values[p] for p in paths}
                values[path] = value
                points.append((path, values))
        return points

    def _run_table(self):
        points = self._points()
        count = max(self.samples, 1)
        sampled = {}
        if self.distributions:
            normals = correlated_normals(count, self.correlation, self.seed)
            for k, (path, d) in enumerate(self.distributions.items()):
                sampled[path] = np.asarray(d.from_normal(normals[:, k]), dtype=float)
        columns = {"run": np.arange(1, len(points) * count + 1)}
        if self.sweep:
            columns["point"] = np.repeat(np.arange(1, len(points) + 1), count)
            if self.sweep_mode == "one_at_a_time":
                columns["varied"] = np.repeat([varied for varied, _ in points], count)
        if self.distributions:
            columns["sample"] = np.tile(np.arange(1, count + 1), len(points))
        for path in self.sweep:
            columns[path] = np.repeat([values[path] for _, values in points], count)
        for path, values in sampled.items():
            columns[path] = np.tile(values, len(points))
        return pd.DataFrame(columns)

    # ------------------------------------------------------------------ the runs' inputs
    def input_text(self, values):
        """The labelled JSON text of the run whose parameter values are `values` (a sequence in
        the order of `parameters`)."""
        return input_text(self.base_text, self.parameters, values)

    def input_of(self, run):
        """The quarn.Input of run number `run` (from 1), to run or save it alone."""
        row = self.runs.iloc[run - 1]
        text = self.input_text([row[p.path] for p in self.parameters])
        return Input(json.loads(text), source=self.base.source)

    def value_rows(self):
        """The parameter values of every run, one list per run in the order of `parameters`."""
        return self.runs[[p.path for p in self.parameters]].to_numpy(dtype=float).tolist()

    def __len__(self):
        return len(self.runs)

    def __repr__(self):
        return (f"<quarn.study.Study: {len(self.runs)} runs; swept {list(self.sweep)}; "
                f"sampled {list(self.distributions)}>")


def input_texts(base_text, parameters, rows):
    """The labelled JSON texts of the base input with each row of parameter values set (NaN
    leaves the base input's value); the embedded length last, so that its depth check sees a
    swept diameter. Each run starts from a fresh copy of the base (unpickled: faster than
    reading the JSON text again)."""
    base = pickle.dumps(json.loads(base_text))
    return [_text_of(pickle.loads(base), parameters, values) for values in rows]


def input_text(base_text, parameters, values):
    """The labelled JSON text of one run (see input_texts)."""
    return _text_of(json.loads(base_text), parameters, values)


def _text_of(data, parameters, values):
    pending = None
    for parameter, value in zip(parameters, values):
        if math.isnan(value):
            continue  # the base input's own value (one-at-a-time sweeps, a top-and-bottom field)
        if parameter.kind == "embedded_length":
            pending = (parameter, value)
        else:
            parameter.apply(data, value)
    if pending:
        pending[0].apply(data, pending[1])
    return json.dumps(data)


__all__ = ["Study", "StudyError", "EMBEDDED_LENGTH", "sweep_values"]
