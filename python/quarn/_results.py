"""A run and its results as pandas DataFrames."""

import os

import numpy as np
import pandas as pd

from . import _quarn
from ._input import Input, QuarnError

# The capacity methods by their selection number, named as in the labelled input's methods group.
METHOD_NAMES = {1: "fhwa", 2: "usace", 3: "revised_lambda", 4: "api", 5: "user", 6: "ngi",
                7: "icp", 8: "fugro", 9: "uwa", 10: "unified"}

_UNITS = {
    1: {"length": "ft", "force": "kip", "stress": "ksf", "load_transfer": "psi", "movement": "in"},
    2: {"length": "m", "force": "kN", "stress": "kPa", "load_transfer": "kPa", "movement": "m"},
}

_COLUMN_UNITS = {
    "penetration": "length", "tip_depth": "length", "plug_length": "length",
    "skin_friction": "force", "end_bearing": "force", "ultimate_capacity": "force",
    "unit_side_friction": "stress", "depth": "length", "t": "load_transfer", "z": "movement",
    "load": "force", "movement": "movement", "distance_from_top": "length",
    "top_load": "force", "top_movement": "movement", "tip_load": "force",
    "tip_movement": "movement",
}


def run(input):
    """Run one analysis in memory.

    The engine runs without the interpreter's lock: runs of several inputs in threads (for
    instance through ``concurrent.futures.ThreadPoolExecutor``) proceed side by side.

    Parameters
    ----------
    input : Input
        The input to run.

    Returns
    -------
    Results

    Raises
    ------
    QuarnError
        When the run does not complete: status 1 (stopped at an input check) or 3 (an invalid
        input), with the engine's message.
    """
    if not isinstance(input, Input):
        raise TypeError("quarn.run takes a quarn.Input")
    status, message, data = _quarn.run(input.to_json(), "", "", input.source)
    if status != 0:
        raise QuarnError(status, message)
    return Results(input, data)


class Results:
    """The results of a completed run.

    Every table is a tidy pandas DataFrame, one row per observation; the units of its columns
    are in `units`. Lists of points index from 0.

    Attributes
    ----------
    input : Input
        The input that was run.
    warnings : list of str
        The run's warnings, as the report prints them.
    units : dict
        The unit of each numeric column of the tables (``"penetration": "m"`` ...), and of
        ``length``, ``force``, ``stress``, ``load_transfer`` and ``movement``.
    """

    def __init__(self, input, data):
        self.input = input
        self._data = data
        self.warnings = list(data["warnings"])
        base = _UNITS.get(data["unit_system"], _UNITS[2])
        self.units = dict(base)
        self.units.update({column: base[kind] for column, kind in _COLUMN_UNITS.items()})

    # ----------------------------------------------------------------------------- tables
    @property
    def capacity(self):
        """pandas.DataFrame: the capacity of every method at every penetration step.

        Columns: ``method`` (``fhwa``, ``usace``, ``revised_lambda``, ``api``, ``user``, ``ngi``,
        ``icp``, ``fugro``, ``uwa``, ``unified``, in the report's order), ``step`` (1 at the ground surface),
        ``penetration`` (pile length below ground), ``tip_depth``, ``skin_friction``,
        ``end_bearing`` (the pile's self weight for tension loading, see ``tension``),
        ``ultimate_capacity``, ``plug_length`` (NaN where the method has none), ``plugged``
        (True plugged, False unplugged, None where the method has no plug), ``tension`` and
        ``shown`` (the report lists the step).
        """
        records = []
        for table in self._data["tables"]:
            shown = {row[0] for row in table["shown"]}
            name = METHOD_NAMES.get(table["method"], str(table["method"]))
            for (step, length, depth, skin, end, ultimate, plug_state, plug_length,
                 _unit) in table["rows"]:
                has_plug = table["plug_column"]
                records.append((name, step, length, depth, skin, end, ultimate,
                                plug_length if has_plug else np.nan,
                                (plug_state == 1) if has_plug and plug_state in (1, 2) else None,
                                table["tension"], step in shown))
        return pd.DataFrame.from_records(records, columns=[
            "method", "step", "penetration", "tip_depth", "skin_friction", "end_bearing",
            "ultimate_capacity", "plug_length", "plugged", "tension", "shown"])

    @property
    def unit_friction(self):
        """pandas.DataFrame: the unit side friction at the tip of each method at every step.

        Columns: ``method``, ``step``, ``penetration``, ``tip_depth``, ``unit_side_friction``.
        """
        records = []
        for table in self._data["tables"]:
            name = METHOD_NAMES.get(table["method"], str(table["method"]))
            for row in table["rows"]:
                records.append((name, row[0], row[1], row[2], row[8]))
        return pd.DataFrame.from_records(records, columns=[
            "method", "step", "penetration", "tip_depth", "unit_side_friction"])

    @staticmethod
    def _curves(curves):
        records = [(i, depth, j, t, z)
                   for i, (_number, depth, points) in enumerate(curves)
                   for j, (t, z) in enumerate(points)]
        return pd.DataFrame.from_records(records, columns=["curve", "depth", "point", "t", "z"])

    @property
    def tz_curves(self):
        """pandas.DataFrame: the t-z curves of the soil profile, one row per point.

        Columns: ``curve`` (from 0, top down), ``depth``, ``point``, ``t`` (the unit load
        transfer) and ``z`` (the movement).
        """
        return self._curves(self._data["tz_curves"])

    @property
    def verification_curves(self):
        """pandas.DataFrame: the t-z curves at the depths the input asks for (its ``tz_depths``),
        in the columns of `tz_curves`; ``curve`` is the depth's place in that list, from 0."""
        return self._curves(self._data["verification_curves"])

    @property
    def tip_curve(self):
        """pandas.DataFrame: the tip load against the tip movement (columns ``load``,
        ``movement``)."""
        return pd.DataFrame.from_records(self._data["tip_curve"], columns=["load", "movement"])

    @property
    def load_settlement(self):
        """pandas.DataFrame: the load-settlement curve, one row per load step.

        Columns: ``point`` (from 0), ``top_load``, ``top_movement``, ``tip_load``,
        ``tip_movement``.
        """
        records = [(i, *point[:4]) for i, point in enumerate(self._data["load_settlement"])]
        return pd.DataFrame.from_records(records, columns=[
            "point", "top_load", "top_movement", "tip_load", "tip_movement"])

    @property
    def load_distribution(self):
        """pandas.DataFrame: the load and movement along the pile at each load step.

        Columns: ``point`` (the load-settlement point, from 0), ``distance_from_top`` (along
        the pile), ``load``, ``movement``; each point's rows run from the tip up.
        """
        records = [(i, *segment)
                   for i, point in enumerate(self._data["load_settlement"])
                   for segment in point[4]]
        return pd.DataFrame.from_records(records, columns=[
            "point", "distance_from_top", "load", "movement"])

    # ----------------------------------------------------------------------------- output
    _KINDS = ("capacity", "unit_friction", "tz", "tip", "load_settlement", "load_distribution")

    def plot(self, kind="capacity", ax=None):
        """Draw one of the run's charts with matplotlib.

        Parameters
        ----------
        kind : {"capacity", "unit_friction", "tz", "tip", "load_settlement", \
"load_distribution"}
            ``capacity``: ultimate capacity against penetration, one line per method (the
            penetration downwards); ``unit_friction``: unit side friction against tip depth per
            method; ``tz``: the t-z curves; ``tip``: the tip curve; ``load_settlement``: top load
            against top movement; ``load_distribution``: the load along the pile at each load
            step.
        ax : matplotlib.axes.Axes, optional
            The axes to draw on; default: a new figure.

        Returns
        -------
        matplotlib.figure.Figure
        """
        import matplotlib.pyplot as plt

        if kind not in self._KINDS:
            raise ValueError(f"kind must be one of {', '.join(self._KINDS)}")
        if ax is None:
            fig, ax = plt.subplots()
        else:
            fig = ax.figure
        u = self.units
        if kind in ("capacity", "unit_friction"):
            frame = self.capacity if kind == "capacity" else self.unit_friction
            column = "ultimate_capacity" if kind == "capacity" else "unit_side_friction"
            depth = "penetration" if kind == "capacity" else "tip_depth"
            for method, group in frame.groupby("method", sort=False):
                ax.plot(group[column], group[depth], label=method)
            ax.invert_yaxis()
            ax.set_xlabel(f"{column.replace('_', ' ')} ({u[column]})")
            ax.set_ylabel(f"{depth.replace('_', ' ')} ({u[depth]})")
            ax.legend()
        elif kind == "tz":
            for (curve, depth), group in self.tz_curves.groupby(["curve", "depth"]):
                ax.plot(group["z"], group["t"], label=f"{depth:g} {u['length']}")
            ax.set_xlabel(f"z ({u['z']})")
            ax.set_ylabel(f"t ({u['t']})")
            ax.legend()
        elif kind == "tip":
            curve = self.tip_curve
            ax.plot(curve["movement"], curve["load"])
            ax.set_xlabel(f"tip movement ({u['movement']})")
            ax.set_ylabel(f"tip load ({u['force']})")
        elif kind == "load_settlement":
            curve = self.load_settlement
            ax.plot(curve["top_movement"], curve["top_load"], marker="o")
            ax.set_xlabel(f"top movement ({u['movement']})")
            ax.set_ylabel(f"top load ({u['force']})")
        else:
            for point, group in self.load_distribution.groupby("point"):
                ax.plot(group["load"], group["distance_from_top"], label=f"point {point}")
            ax.invert_yaxis()
            ax.set_xlabel(f"load ({u['force']})")
            ax.set_ylabel(f"distance from top ({u['length']})")
        ax.set_title(kind.replace("_", " "))
        ax.grid(True)
        return fig

    def write_report(self, path, plot=None):
        """Write the fixed-column report of this run (the run is made again to write it).

        Parameters
        ----------
        path : str or os.PathLike
            The report file.
        plot : str or os.PathLike, optional
            The plot data file, written too when given.

        Raises
        ------
        QuarnError
            When a file cannot be written (status 3).
        """
        status, message, _ = _quarn.run(self.input.to_json(), os.fspath(path),
                                        os.fspath(plot) if plot else "", self.input.source)
        if status != 0:
            raise QuarnError(status, message)

    def __repr__(self):
        methods = ", ".join(METHOD_NAMES.get(t["method"], "?") for t in self._data["tables"])
        return f"<quarn.Results: {methods}; {len(self.warnings)} warnings>"
