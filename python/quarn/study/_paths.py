"""Study parameters addressed by their path in the labelled input.

A path names a field as the labelled form nests it: ``pile.outside_diameter``,
``soil.layers[2].friction_angle`` (layers index from 0, as Python lists do),
``soil.layers[2].friction_angle.top`` (one end of a value given for the top and the bottom of
a layer). Three kinds of path:

- a *value*: the field takes the value; a layer property given for the top and the bottom
  becomes one value for the whole layer;
- a *scale factor*, a path with ``[*]``: every matching field is multiplied by the value (both
  ends of a top-and-bottom value; layers without the field keep their default);
- ``pile.embedded_length``: the pile length below ground. The stick-up is kept (the total length
  becomes stick-up plus embedded length), and the profile bottom depth is raised, to the next whole
  length increment, when it no longer reaches the tip plus two pile diameters (the depth the run
  must reach).
"""

import math
import re

EMBEDDED_LENGTH = "pile.embedded_length"
ALL = "*"

_TOKEN = re.compile(r"\.?([A-Za-z_][A-Za-z0-9_]*)|\[(\*|\d+)\]")

# Inches or millimetres per length unit (ft, m) of the labelled form's two unit systems.
_DIAMETER_PER_LENGTH = {"english": 12.0, "si": 1000.0, 1: 12.0, 2: 1000.0}
# A perimeter given for a non-circular pile stands for a diameter of perimeter / 3.1416.
_PI_OF_PERIMETER = 3.1416


class StudyError(ValueError):
    """A study that cannot be built: the message names the parameter path or setting at fault."""


def _parse(path):
    tokens, position = [], 0
    while position < len(path):
        match = _TOKEN.match(path, position)
        if not match or (position == 0 and path.startswith(".")):
            raise StudyError(f"{path}: cannot read the path at {path[position:]!r} "
                             "(write group.field, soil.layers[2].field or soil.layers[*].field)")
        name, index = match.groups()
        tokens.append(name if name is not None else (ALL if index == ALL else int(index)))
        position = match.end()
    if not tokens or ALL in (tokens[0], tokens[-1]) or not isinstance(tokens[0], str) \
            or not isinstance(tokens[-1], str):
        raise StudyError(f"{path}: a path starts with a group and ends with a field name")
    return tokens


def _describe(tokens):
    text = ""
    for t in tokens:
        text += f"[{t}]" if t == ALL or not isinstance(t, str) else ("." if text else "") + t
    return text


class Parameter:
    """One study parameter: its path and how a value is set (`kind`: ``"value"``, ``"scale"``
    or ``"embedded_length"``)."""

    def __init__(self, path):
        if not isinstance(path, str):
            raise StudyError(f"{path!r}: a parameter path is a text")
        self.path = path
        if path == EMBEDDED_LENGTH:
            self.kind, self.tokens = "embedded_length", ["pile", "embedded_length"]
        else:
            self.tokens = _parse(path)
            self.kind = "scale" if ALL in self.tokens else "value"

    def __repr__(self):
        return f"Parameter({self.path!r})"

    # ------------------------------------------------------------------ reading the base input
    def _parents(self, data):
        """The dicts that hold the path's last field, or StudyError naming the path."""
        parents = [data]
        for depth, token in enumerate(self.tokens[:-1]):
            here = _describe(self.tokens[:depth]) or "the input"
            found = []
            for node in parents:
                if isinstance(token, str) and token != ALL:
                    if not isinstance(node, dict) or token not in node:
                        raise StudyError(f"{self.path}: {here} has no {token!r}")
                    found.append(node[token])
                else:
                    if not isinstance(node, list):
                        raise StudyError(f"{self.path}: {here} is not a list")
                    if token == ALL:
                        found.extend(node)
                    elif token >= len(node):
                        raise StudyError(f"{self.path}: {here} has {len(node)} entries "
                                         f"(indices 0 to {len(node) - 1})")
                    else:
                        found.append(node[token])
            parents = found
        for node in parents:
            if not isinstance(node, dict):
                raise StudyError(f"{self.path}: {_describe(self.tokens[:-1])} is not a group")
        return parents

    def check(self, data):
        """Raise StudyError when the path does not address the input `data` (nested dicts)."""
        if self.kind == "embedded_length":
            if "pile" not in data or "total_length" not in data["pile"]:
                raise StudyError(f"{self.path}: the input has no pile.total_length")
            return
        parents = self._parents(data)
        if self.kind == "scale" and not any(self.tokens[-1] in p for p in parents):
            raise StudyError(f"{self.path}: no entry gives {self.tokens[-1]!r}, "
                             "so there is nothing to scale")

    def base_value(self, data):
        """The parameter's value in the input `data`: 1.0 for a scale factor; NaN for a field
        left out or given for the top and the bottom."""
        if self.kind == "scale":
            return 1.0
        if self.kind == "embedded_length":
            pile = data["pile"]
            return float(pile["total_length"]) - float(pile.get("stick_up_length", 0.0))
        value = self._parents(data)[0].get(self.tokens[-1], math.nan)
        return float(value) if isinstance(value, (int, float)) else math.nan

    # ------------------------------------------------------------------ setting a value
    def apply(self, data, value):
        """Set the parameter to `value` in the input `data` (nested dicts, changed in place)."""
        value = float(value)
        if self.kind == "embedded_length":
            _set_embedded_length(data, value)
            return
        key = self.tokens[-1]
        for parent in self._parents(data):
            if self.kind == "value":
                old = parent.get(key)
                # An integer field (the output interval...) keeps a whole value an integer.
                integer = isinstance(old, int) and not isinstance(old, bool)
                parent[key] = int(value) if integer and value.is_integer() else value
            elif key in parent:
                old = parent[key]
                if isinstance(old, dict):
                    parent[key] = {end: v * value for end, v in old.items()}
                else:
                    parent[key] = old * value


def _set_embedded_length(data, length):
    pile, analysis = data["pile"], data.setdefault("analysis", {})
    pile["total_length"] = float(pile.get("stick_up_length", 0.0)) + length
    perimeter = float(pile.get("perimeter", 0.0))
    diameter = perimeter / _PI_OF_PERIMETER if perimeter > 0 else float(
        pile.get("outside_diameter", 0.0))
    diameter /= _DIAMETER_PER_LENGTH.get(data.get("units"), 1000.0)
    tip_depth = length * math.cos(math.radians(float(pile.get("batter_angle", 0.0))))
    required = tip_depth + 2.0 * diameter
    bottom = float(analysis.get("profile_bottom_depth", 0.0))
    if bottom < required:
        increment = float(analysis.get("length_increment", 0.0))
        if increment > 0:
            # The first whole number of increments that reaches the required depth.
            steps = math.ceil(required / increment)
            while steps * increment < required:
                steps += 1
            required = steps * increment
        analysis["profile_bottom_depth"] = required
