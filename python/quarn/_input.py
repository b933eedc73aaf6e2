"""The input of a run: the labelled form held as nested groups of named fields."""

import copy as _copy
import json
import os
import warnings

from . import _quarn


class QuarnError(Exception):
    """A run or an input file that failed.

    Attributes
    ----------
    status : int
        The engine's status: 1 the run stopped at an input check, 3 a file or input error.
    message : str
        What went wrong and where.
    """

    def __init__(self, status, message):
        super().__init__(f"status {status}: {message}")
        self.status = status
        self.message = message


def _check(status, message):
    if status != 0:
        raise QuarnError(status, message)


class Group:
    """A group of named fields of an input (``pile``, ``analysis``, ``methods``, a soil layer...).

    Fields read and set as attributes; a nested group reads as a `Group`, a list of groups (the
    soil layers) as a list of `Group`. The group is a view: setting a field changes the input.
    """

    __slots__ = ("_data",)

    def __init__(self, data):
        object.__setattr__(self, "_data", data)

    def __getattr__(self, name):
        try:
            return _wrap(self._data[name])
        except KeyError:
            raise AttributeError(f"no field {name!r} here (fields: {', '.join(self._data)})")

    def __setattr__(self, name, value):
        self._data[name] = _unwrap(value)

    def __getitem__(self, name):
        return _wrap(self._data[name])

    def __setitem__(self, name, value):
        self._data[name] = _unwrap(value)

    def __contains__(self, name):
        return name in self._data

    def __dir__(self):
        return list(self._data)

    def to_dict(self):
        """Return a deep copy of the group's fields as a plain dict."""
        return _copy.deepcopy(self._data)

    def __repr__(self):
        return f"Group({self._data!r})"


def _wrap(value):
    if isinstance(value, dict):
        return Group(value)
    if isinstance(value, list) and value and all(isinstance(v, dict) for v in value):
        return [Group(v) for v in value]
    return value


def _unwrap(value):
    if isinstance(value, Group):
        return _copy.deepcopy(value._data)
    if isinstance(value, list):
        return [_unwrap(v) for v in value]
    return value


def _merge(target, changes):
    for key, value in changes.items():
        if isinstance(value, dict) and isinstance(target.get(key), dict):
            _merge(target[key], value)
        else:
            target[key] = _unwrap(value)


class Input:
    """The complete input of one run, in its labelled form.

    The fields are those of the labelled input format (docs/input-format.md), grouped as there:
    ``units``, ``project``, ``pile``, ``analysis``, ``methods``, ``load_settlement``, ``soil``
    (``soil.layers``, a list), ``cpt`` and the other groups an input uses. Each group reads as
    an attribute (``inp.pile.outside_diameter``) and can be changed in place
    (``inp.pile.total_length = 30``); `copy` makes a changed copy for parametric work.
    ``inp.methods.unified = True`` adds the Unified CPT method (with CPT data), which a deck file
    cannot select.

    Parameters
    ----------
    data : dict
        The labelled form as nested dicts (as ``json.load`` gives it for a labelled JSON file).
    source : str, optional
        The file the input came from (the report's header names it).

    Raises
    ------
    QuarnError
        When `data` is not a valid labelled input (status 3).
    """

    def __init__(self, data, source=""):
        object.__setattr__(self, "_data", _copy.deepcopy(data))
        object.__setattr__(self, "source", source)
        self._validate()

    @classmethod
    def load(cls, path, cpt=None):
        """Read an input file.

        Parameters
        ----------
        path : str or os.PathLike
            A labelled input (``.toml``, ``.json``) or an input data deck (any other name).
        cpt : str or os.PathLike, optional
            The CPT file of a deck that uses CPT data (a labelled input holds its CPT points).

        Returns
        -------
        Input

        Raises
        ------
        QuarnError
            When the file cannot be read or is not a valid input (status 3).

        A labelled input may name a CPT file (``[cpt] file = "site.gef"``): its readings become
        the input's CPT points, and when they are more than a run takes (1000) they are averaged
        over equal depth windows, with a ``UserWarning`` saying so.
        """
        path = os.fspath(path)
        status, message, text = _quarn.read_input(path, os.fspath(cpt) if cpt else "")
        _check(status, message)
        if message:  # a CPT file's readings averaged down to the points a run takes
            warnings.warn(message, stacklevel=2)
        return cls(json.loads(text), source=path)

    def save(self, path, cpt=None):
        """Write the input to a file.

        Parameters
        ----------
        path : str or os.PathLike
            ``.toml`` or ``.json``: the labelled form; any other name: an input data deck.
        cpt : str or os.PathLike, optional
            For a deck with CPT points, the CPT file to write them to (default: `path` with the
            suffix ``.cpt``).

        Raises
        ------
        QuarnError
            When the file cannot be written (status 3).
        """
        path = os.fspath(path)
        cpt_path = os.fspath(cpt) if cpt else os.path.splitext(path)[0] + ".cpt"
        _check(*_quarn.write_input(self.to_json(), path, cpt_path))

    def to_json(self):
        """Return the labelled form as JSON text."""
        return json.dumps(self._data)

    def to_toml(self):
        """Return the labelled form as TOML text (the text `save` writes to a ``.toml`` file)."""
        status, message, text = _quarn.format_input(self.to_json(), "toml")
        _check(status, message)
        return text

    def to_dict(self):
        """Return a deep copy of the labelled form as nested dicts."""
        return _copy.deepcopy(self._data)

    def copy(self, **changes):
        """Return a copy of the input with some fields changed.

        Parameters
        ----------
        **changes
            ``group={"field": value, ...}`` merges into a group (nested dicts merge deeper);
            ``group__field=value`` sets one field (``pile__total_length=30``); ``units="si"`` a
            top-level field. A list (``soil={"layers": [...]}``) replaces the list.

        Returns
        -------
        Input
            The changed copy; this input is left as it was.

        Raises
        ------
        QuarnError
            When the changed input is not valid (status 3).

        Examples
        --------
        >>> longer = inp.copy(pile__total_length=30.0)
        >>> stiffer = inp.copy(pile={"modulus_of_elasticity": 2.1e8})
        """
        data = _copy.deepcopy(self._data)
        for key, value in changes.items():
            path = key.split("__")
            target = data
            for part in path[:-1]:
                target = target.setdefault(part, {})
            if isinstance(value, dict) and isinstance(target.get(path[-1]), dict):
                _merge(target[path[-1]], value)
            else:
                target[path[-1]] = _unwrap(value)
        return Input(data, source=self.source)

    @property
    def layers(self):
        """list of Group: the soil layers, top down (the same as ``soil.layers``)."""
        return self.soil.layers

    def _validate(self):
        status, message, _ = _quarn.format_input(self.to_json(), "json")
        _check(status, message)

    def __getattr__(self, name):
        try:
            return _wrap(self._data[name])
        except KeyError:
            raise AttributeError(f"no group {name!r} in this input (groups: {', '.join(self._data)})")

    def __setattr__(self, name, value):
        self._data[name] = _unwrap(value)

    def __dir__(self):
        return list(self._data) + ["load", "save", "copy", "layers", "to_dict", "to_json", "to_toml"]

    def __eq__(self, other):
        return isinstance(other, Input) and self._data == other._data

    def __repr__(self):
        title = self._data.get("project", {}).get("title", "")
        return f"<quarn.Input {title!r} ({self._data.get('units')})>"
