"""The results of a study: one row per run, summaries, the shortest length, charts, files."""

import os

import numpy as np
import pandas as pd

from .._results import METHOD_NAMES, Results
from ._paths import EMBEDDED_LENGTH, StudyError

# The standard normal fractile of 5 %: the characteristic value of a normal variable is
# mean - 1.645 standard deviations.
_NORMAL_FRACTILE_5 = 1.645
_FORCE_UNIT = {"english": "kip", "si": "kN", 1: "kip", 2: "kN"}
_LENGTH_PATHS = (EMBEDDED_LENGTH, "pile.total_length")
_VALUES = ("ultimate_capacity", "skin_friction", "end_bearing")


class StudyResults:
    """The results of every run of a study.

    Attributes
    ----------
    study : Study
    runs : pandas.DataFrame
        One row per run: ``run`` (from 1), ``point`` (the swept point, from 1, when swept),
        ``varied`` (one-at-a-time sweeps: the parameter varied), ``sample`` (from 1, when
        sampled), one column per parameter (named by its path), ``status`` (0 completed, 1
        stopped at an input check, 3 an input refused), ``message`` (why a run failed),
        ``warnings`` (the run's warnings joined by " | "), ``penetration`` (the final
        penetration) and per method ``METHOD_ultimate_capacity``, ``METHOD_skin_friction``,
        ``METHOD_end_bearing`` at the final penetration (NaN where the run failed).
    failures : pandas.DataFrame
        The rows of `runs` of the runs that failed.
    methods : list of str
        The methods in the columns, in the report's order.
    force_unit : str
        ``kip`` or ``kN``.
    """

    def __init__(self, study, outcomes):
        self.study = study
        self.force_unit = _FORCE_UNIT.get(study.units, "kN")
        order = []
        for outcome in outcomes:
            for final in outcome[3]:
                name = METHOD_NAMES.get(final[0], str(final[0]))
                if name not in order:
                    order.append(name)
        if study.methods is not None:
            order = [m for m in order if m in study.methods]
        self.methods = order
        count = len(outcomes)
        values = {f"{m}_{v}": np.full(count, np.nan) for m in order for v in _VALUES}
        penetration = np.full(count, np.nan)
        for i, (status, _message, _warnings, finals, _tables) in enumerate(outcomes):
            for method, length, skin, end, ultimate in finals:
                penetration[i] = length
                name = METHOD_NAMES.get(method, str(method))
                if name in self.methods:
                    values[f"{name}_ultimate_capacity"][i] = ultimate
                    values[f"{name}_skin_friction"][i] = skin
                    values[f"{name}_end_bearing"][i] = end
        frame = study.runs.copy()
        frame["status"] = [o[0] for o in outcomes]
        frame["message"] = [o[1] for o in outcomes]
        frame["warnings"] = [" | ".join(o[2]) for o in outcomes]
        frame["penetration"] = penetration
        for name, column in values.items():
            frame[name] = column
        self.runs = frame
        self._outcomes_tables = [o[4] for o in outcomes] if study.tables else None

    # ------------------------------------------------------------------ tables
    @property
    def failures(self):
        """pandas.DataFrame: the runs that did not complete (number, parameters, status,
        message)."""
        keep = [c for c in self.runs.columns
                if c not in ("warnings", "penetration") and not c.endswith(_VALUES)]
        return self.runs.loc[self.runs["status"] != 0, keep].reset_index(drop=True)

    @property
    def tables(self):
        """pandas.DataFrame: every run's whole capacity tables (the columns of
        `quarn.Results.capacity` after ``run``), when the study kept them (``tables=True``)."""
        if self._outcomes_tables is None:
            raise StudyError("tables: build the Study with tables=True to keep the whole tables")
        frames = []
        for run, tables in zip(self.runs["run"], self._outcomes_tables):
            if tables is None:
                continue
            capacity = Results(None, {"tables": tables, "warnings": [],
                                      "unit_system": 1 if self.force_unit == "kip" else 2}).capacity
            if self.study.methods is not None:
                capacity = capacity[capacity["method"].isin(self.study.methods)]
            capacity.insert(0, "run", run)
            frames.append(capacity)
        return pd.concat(frames, ignore_index=True) if frames else pd.DataFrame()

    def _groups(self):
        """The runs grouped by swept point: a list of ({column: value}, frame)."""
        if "point" not in self.runs:
            return [({}, self.runs)]
        keys = ["point"] + (["varied"] if "varied" in self.runs else []) + list(self.study.sweep)
        return [(dict(zip(keys, _key_tuple(key))), frame)
                for key, frame in self.runs.groupby(keys, sort=False, dropna=False)]

    def summary(self, load=None, percentiles=(5, 50, 95), value="ultimate_capacity"):
        """The statistics of each method's capacity, at each swept point.

        Parameters
        ----------
        load : float, optional
            Add ``probability_below``: the fraction of the completed runs whose capacity is
            below this load.
        percentiles : sequence of float
            The percentiles to list (``p5``, ``p50``, ``p95`` by default), of the completed
            runs, interpolated linearly between order statistics (numpy's default).
        value : {"ultimate_capacity", "skin_friction", "end_bearing"}

        Returns
        -------
        pandas.DataFrame
            Per swept point and method: ``runs``, ``failed``, ``mean``, ``std`` (the sample
            standard deviation, n - 1), the percentiles, ``characteristic`` (the 5 % fractile of
            the sample), ``characteristic_normal`` (mean - 1.645 std), and ``probability_below``.
        """
        if value not in _VALUES:
            raise ValueError(f"value must be one of {', '.join(_VALUES)}")
        records = []
        for keys, frame in self._groups():
            failed = int((frame["status"] != 0).sum())
            if not self.methods:  # every run failed: the counts still show
                records.append(dict(keys, method="", runs=len(frame), failed=failed))
            for method in self.methods:
                x = frame[f"{method}_{value}"].to_numpy(dtype=float)
                x = x[~np.isnan(x)]
                record = dict(keys)
                record.update(method=method, runs=len(frame), failed=failed)
                mean = x.mean() if len(x) else np.nan
                std = x.std(ddof=1) if len(x) > 1 else np.nan
                record.update(mean=mean, std=std)
                for q in percentiles:
                    record[f"p{q:g}"] = np.percentile(x, q) if len(x) else np.nan
                record["characteristic"] = np.percentile(x, 5) if len(x) else np.nan
                record["characteristic_normal"] = mean - _NORMAL_FRACTILE_5 * std
                if load is not None:
                    record["probability_below"] = (x < load).mean() if len(x) else np.nan
                records.append(record)
        return pd.DataFrame.from_records(records)

    def shortest_length(self, target, factor=1.0, statistic="mean"):
        """The shortest pile length whose capacity reaches target x factor, per method.

        The study must sweep ``pile.embedded_length`` (or ``pile.total_length``). At each swept
        length the capacity is the `statistic` of the completed runs there; the answer is
        interpolated linearly between the two swept lengths around the first length that
        reaches the required capacity (the shortest swept length when that one reaches it
        already). When the capacity does not rise steadily with length, the first crossing is
        still the answer, with a note. For a grid with other swept parameters, one answer per
        combination of them.

        Parameters
        ----------
        target : float
            The design load.
        factor : float
            The factor of safety: the capacity required is target x factor.
        statistic : {"mean", "median", "characteristic", "characteristic_normal"} or float
            The capacity taken at each length when runs are sampled (a float: that percentile).

        Returns
        -------
        pandas.DataFrame
            Per method (and combination of the other swept parameters): ``method``,
            ``required_capacity``, ``shortest_length`` (NaN when no swept length reaches it)
            and ``note``.
        """
        length = next((p for p in _LENGTH_PATHS if p in self.study.sweep), None)
        if length is None:
            raise StudyError("shortest_length: the study sweeps no pile length "
                             f"({' or '.join(_LENGTH_PATHS)})")
        runs = self.runs
        if "varied" in runs:
            runs = runs[runs["varied"] == length]
        others = [p for p in self.study.sweep if p != length and "varied" not in runs]
        required = float(target) * float(factor)
        groups = runs.groupby(others, sort=False) if others else [((), runs)]
        records = []
        for key, frame in groups:
            for method in self.methods:
                column = f"{method}_ultimate_capacity"
                lengths, capacities, skipped = [], [], []
                for value, at in frame.groupby(length, sort=True):
                    x = at[column].dropna().to_numpy(dtype=float)
                    if len(x) == 0:
                        skipped.append(value)
                        continue
                    lengths.append(value)
                    capacities.append(_statistic(x, statistic))
                answer, note = _first_crossing(lengths, capacities, required)
                if skipped:
                    note = "; ".join(filter(None, [note, "no completed run at "
                                     + ", ".join(f"{v:g}" for v in skipped)]))
                record = dict(zip(others, _key_tuple(key)))
                record.update(method=method, required_capacity=required,
                              shortest_length=answer, note=note)
                records.append(record)
        return pd.DataFrame.from_records(records)

    # ------------------------------------------------------------------ charts
    def plot_sweep(self, parameter=None, methods=None, band=(5, 95), ax=None):
        """Capacity against a swept parameter: per method the median of the runs at each swept
        value, with the band between the `band` percentiles when the runs are sampled.

        Returns
        -------
        matplotlib.figure.Figure
        """
        import matplotlib.pyplot as plt

        if not self.study.sweep:
            raise StudyError("plot_sweep: the study sweeps no parameter")
        parameter = parameter or next(iter(self.study.sweep))
        if parameter not in self.study.sweep:
            raise StudyError(f"{parameter}: not a swept parameter")
        runs = self.runs
        if "varied" in runs:
            runs = runs[runs["varied"] == parameter]
        others = [p for p in self.study.sweep if p != parameter and "varied" not in runs]
        fig, ax = (ax.figure, ax) if ax is not None else plt.subplots()
        groups = runs.groupby(others, sort=False) if others else [((), runs)]
        for key, frame in groups:
            suffix = "" if not others else " (" + ", ".join(
                f"{p} {v:g}" for p, v in zip(others, _key_tuple(key))) + ")"
            for method in methods or self.methods:
                column = f"{method}_ultimate_capacity"
                stats = frame.groupby(parameter, sort=True)[column].quantile(
                    [band[0] / 100, 0.5, band[1] / 100]).unstack()
                line, = ax.plot(stats.index, stats[0.5], marker="o", label=method + suffix)
                if self.study.distributions:
                    ax.fill_between(stats.index, stats[band[0] / 100], stats[band[1] / 100],
                                    color=line.get_color(), alpha=0.2)
        ax.set_xlabel(parameter)
        ax.set_ylabel(f"ultimate capacity ({self.force_unit})")
        title = "capacity against " + parameter
        if self.study.distributions:
            title += f": median, band p{band[0]:g} to p{band[1]:g}"
        ax.set_title(title)
        ax.grid(True)
        ax.legend()
        return fig

    def _samples_of(self, method, point):
        """[(label, capacities)]: one sample at `point`, "all" for every run, or (None) one per
        swept point when the study sweeps and samples, every run otherwise."""
        column = f"{method}_ultimate_capacity"
        if point == "all" or "point" not in self.runs or (
                point is None and not self.study.distributions):
            return [("", self.runs[column].dropna().to_numpy())]
        if point is not None:
            runs = self.runs[self.runs["point"] == point]
            return [(f"point {point}", runs[column].dropna().to_numpy())]
        keys = [k for k in ("varied", *self.study.sweep) if k in self.runs]
        samples = []
        for key, frame in self.runs.groupby(["point"] + keys, sort=False, dropna=False):
            values = dict(zip(keys, _key_tuple(key)[1:]))
            shown = [f"{p} {v:g}" for p, v in values.items()
                     if p != "varied" and not (isinstance(v, float) and np.isnan(v))
                     and values.get("varied") in (None, p)]
            samples.append((", ".join(shown), frame[column].dropna().to_numpy()))
        return samples

    def _decorate(self, ax, method, load, ylabel, title, labelled):
        if load is not None:
            ax.axvline(load, color="red", linestyle="--", label=f"load {load:g}")
        if load is not None or labelled:
            ax.legend(fontsize="small")
        ax.set_xlabel(f"{method} ultimate capacity ({self.force_unit})")
        ax.set_ylabel(ylabel)
        ax.set_title(f"{method}: {title}")
        ax.grid(True)

    def plot_histogram(self, method=None, point=None, bins=30, load=None, ax=None):
        """Histogram of one method's capacity (default the first): over every run, or one
        outline per swept point when the study sweeps and samples; `point` a swept point's
        number for that point alone, or "all" for every run together. A vertical line at
        `load` when given."""
        import matplotlib.pyplot as plt

        fig, ax = (ax.figure, ax) if ax is not None else plt.subplots()
        method = method or self.methods[0]
        samples = self._samples_of(method, point)
        if len(samples) == 1:
            ax.hist(samples[0][1], bins=bins)
        else:
            for label, x in samples:
                ax.hist(x, bins=bins, histtype="step", label=label)
        self._decorate(ax, method, load, "runs", "histogram of capacity", len(samples) > 1)
        return fig

    def plot_cdf(self, method=None, point=None, load=None, ax=None):
        """Empirical distribution function of one method's capacity (the fraction of runs at or
        below each value), over the runs `plot_histogram` takes."""
        import matplotlib.pyplot as plt

        fig, ax = (ax.figure, ax) if ax is not None else plt.subplots()
        method = method or self.methods[0]
        samples = self._samples_of(method, point)
        for label, x in samples:
            x = np.sort(x)
            ax.step(x, np.arange(1, len(x) + 1) / max(len(x), 1), where="post", label=label)
        self._decorate(ax, method, load, "fraction of runs at or below",
                       "empirical distribution of capacity", len(samples) > 1)
        return fig

    # ------------------------------------------------------------------ files
    def write(self, folder, load=None, percentiles=(5, 50, 95), target=None, factor=1.0,
              statistic="mean", excel=True, charts=True):
        """Write the results to `folder` (created when missing): ``runs.csv``, ``summary.csv``,
        ``failures.csv``, ``shortest-length.csv`` (with a target and a length sweep),
        ``summary.txt`` (counts, the failed runs with their reasons, the shortest lengths),
        ``study.xlsx`` (those tables as sheets; needs openpyxl) and the charts as PNG:
        ``sweep-PARAMETER.png`` per swept parameter, ``histogram-METHOD.png`` and
        ``cdf-METHOD.png`` per method when the runs are sampled. Returns the paths written."""
        os.makedirs(folder, exist_ok=True)
        written = []

        def path(name):
            written.append(os.path.join(folder, name))
            return written[-1]

        summary = self.summary(load=load, percentiles=percentiles)
        failures = self.failures
        sheets = {"runs": self.runs, "summary": summary, "failures": failures}
        self.runs.to_csv(path("runs.csv"), index=False)
        summary.to_csv(path("summary.csv"), index=False)
        failures.to_csv(path("failures.csv"), index=False)
        shortest = None
        if target is not None and any(p in self.study.sweep for p in _LENGTH_PATHS):
            shortest = self.shortest_length(target, factor, statistic)
            shortest.to_csv(path("shortest-length.csv"), index=False)
            sheets["shortest length"] = shortest
        with open(path("summary.txt"), "w") as f:
            f.write(self.summary_text(summary, shortest))
        if excel:
            import importlib.util

            if importlib.util.find_spec("openpyxl") is not None:
                with pd.ExcelWriter(path("study.xlsx"), engine="openpyxl") as book:
                    for name, frame in sheets.items():
                        frame.to_excel(book, sheet_name=name, index=False)
        if charts and self.methods:
            import matplotlib.pyplot as plt

            figures = [(f"sweep-{_file_name(p)}.png", lambda p=p: self.plot_sweep(p))
                       for p in self.study.sweep]
            if self.study.distributions:
                for m in self.methods:
                    figures.append((f"histogram-{m}.png",
                                    lambda m=m: self.plot_histogram(m, load=load)))
                    figures.append((f"cdf-{m}.png", lambda m=m: self.plot_cdf(m, load=load)))
            for name, draw in figures:
                fig = draw()
                fig.savefig(path(name), dpi=100)
                plt.close(fig)
        return written

    def summary_text(self, summary=None, shortest=None):
        """A plain-text summary: run counts, each failed run with its reason, the statistics
        and the shortest lengths."""
        summary = self.summary() if summary is None else summary
        failures = self.failures
        lines = [f"Study of {len(self.runs)} runs: {len(self.runs) - len(failures)} completed, "
                 f"{len(failures)} failed.",
                 f"Swept: {', '.join(self.study.sweep) or 'nothing'} "
                 f"({self.study.sweep_mode}); sampled: "
                 f"{', '.join(self.study.distributions) or 'nothing'}"
                 + (f", {self.study.samples} samples, seed {self.study.seed}"
                    if self.study.distributions else "") + ".",
                 f"Capacities in {self.force_unit}."]
        if len(failures):
            lines += ["", "Failed runs (run: status, reason):"]
            lines += [f"  {r.run}: status {r.status}, {r.message}" for r in failures.itertuples()]
        lines += ["", "Summary of the ultimate capacity:",
                  summary.to_string(index=False, float_format=lambda v: f"{v:.6g}")]
        if shortest is not None:
            lines += ["", "Shortest length:",
                      shortest.to_string(index=False, float_format=lambda v: f"{v:.6g}")]
        return "\n".join(lines) + "\n"

    def __repr__(self):
        return (f"<quarn.study.StudyResults: {len(self.runs)} runs, "
                f"{int((self.runs['status'] != 0).sum())} failed; methods "
                f"{', '.join(self.methods)}>")


def _key_tuple(key):
    """A groupby key as a tuple (pandas gives a lone key bare)."""
    return key if isinstance(key, tuple) else (key,)


def _file_name(path):
    return "".join(c if c.isalnum() or c in "-_" else "-" for c in path).strip("-")


def _statistic(x, statistic):
    if statistic == "mean":
        return x.mean()
    if statistic == "median":
        return np.median(x)
    if statistic == "characteristic":
        return np.percentile(x, 5)
    if statistic == "characteristic_normal":
        return x.mean() - _NORMAL_FRACTILE_5 * (x.std(ddof=1) if len(x) > 1 else 0.0)
    if isinstance(statistic, (int, float)):
        return np.percentile(x, statistic)
    raise ValueError(f"statistic {statistic!r}: mean, median, characteristic, "
                     "characteristic_normal or a percentile")


def _first_crossing(lengths, capacities, required):
    """The length where the capacity first reaches `required`, interpolated linearly between
    the swept lengths around it, and a note."""
    notes = []
    if any(b < a for a, b in zip(capacities, capacities[1:])):
        notes.append("the capacity does not rise steadily with length: first crossing taken")
    answer = np.nan
    for k, (length, capacity) in enumerate(zip(lengths, capacities)):
        if capacity >= required:
            if k == 0:
                answer = length
                notes.append("reached at the shortest swept length")
            else:
                l0, c0 = lengths[k - 1], capacities[k - 1]
                answer = l0 + (required - c0) * (length - l0) / (capacity - c0)
            break
    else:
        notes.append("not reached within the swept lengths")
    return answer, "; ".join(notes)
