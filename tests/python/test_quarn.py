"""The Python package quarn: input in its three forms, runs, results as DataFrames, errors,
threads, parametric copies and charts. Run by CTest with PYTHONPATH at the build tree's package
and QUARN_EXAMPLES at the examples."""

import concurrent.futures
import math
import os
import re
import shutil

import matplotlib

matplotlib.use("Agg")

import pandas as pd  # noqa: E402
import pytest  # noqa: E402

import quarn  # noqa: E402

EXAMPLES = os.environ.get("QUARN_EXAMPLES",
                          os.path.join(os.path.dirname(__file__), "..", "..", "examples"))
PIPE = os.path.join(EXAMPLES, "pipe-cpt-si")


def pipe_toml():
    return quarn.Input.load(os.path.join(PIPE, "pipe-cpt-si.toml"))


def pipe_deck():
    return quarn.Input.load(os.path.join(PIPE, "pipe-cpt-si.dat"),
                            cpt=os.path.join(PIPE, "pipe-cpt-si.cpt"))


@pytest.fixture(scope="module")
def pipe_results():
    return quarn.run(pipe_toml())


# --------------------------------------------------------------------------- the report's tables
ROW = re.compile(r"^\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)\s+(-?\d+\.\d+)(\*?)\s+(-?\d+\.\d+)"
                 r"(?:\s+(-?\d+\.\d+))?\s*$")


def report_tables(path):
    """The capacity tables of a report: per table, its rows as lists of printed strings
    (penetration, skin friction, end bearing, "*" or "", ultimate capacity, plug length or
    None). A table begins after its units line (under "PENETRATION") and ends at a blank line."""
    tables, current, header = [], None, False
    with open(path) as f:
        for line in f:
            if "PENETRATION" in line and "FRICTION" in line:
                header = True
                continue
            if header:  # the units line
                header, current = False, []
                tables.append(current)
                continue
            if current is not None:
                match = ROW.match(line)
                if match:
                    current.append(list(match.groups()))
                else:
                    current = None
    return [t for t in tables if t]


def equals_printed(value, printed):
    """The value prints as `printed` to its digits: within half a unit of its last digit."""
    digits = len(printed.split(".")[1])
    return abs(value - float(printed)) <= 0.5 * 10.0 ** -digits + 1e-9


@pytest.mark.parametrize("load", [pipe_toml, pipe_deck], ids=["toml", "deck"])
def test_capacities_equal_the_report_to_its_printed_digits(load, tmp_path):
    results = quarn.run(load())
    report = tmp_path / "pipe.out"
    results.write_report(report)
    tables = report_tables(report)
    capacity = results.capacity
    shown = capacity[capacity["shown"]]
    methods = list(dict.fromkeys(capacity["method"]))
    assert len(methods) == 9 and len(tables) == 9
    for method, printed in zip(methods, tables):
        rows = shown[shown["method"] == method]
        assert len(rows) == len(printed), method
        for (_, row), (pen, skin, end, star, ult, plug) in zip(rows.iterrows(), printed):
            assert equals_printed(row["penetration"], pen), (method, pen)
            assert equals_printed(row["skin_friction"], skin), (method, pen)
            assert equals_printed(row["end_bearing"], end), (method, pen)
            assert equals_printed(row["ultimate_capacity"], ult), (method, pen)
            if plug is None:
                assert math.isnan(row["plug_length"]) and row["plugged"] is None
            else:
                assert equals_printed(row["plug_length"], plug), (method, pen)
                # The report marks an unplugged tip with "*".
                assert row["plugged"] == (star == ""), (method, pen)


def test_every_step_is_in_the_capacity_table(pipe_results):
    # 26 m pile with 1 m stick-up, 0.5 m steps: penetrations 0 to 25 m, 51 steps per method.
    capacity = pipe_results.capacity
    for _, rows in capacity.groupby("method"):
        assert list(rows["step"]) == list(range(1, 52))
        assert rows["penetration"].iloc[-1] == pytest.approx(25.0)
    # Compression: the ultimate capacity is the skin friction plus the end bearing.
    total = capacity["skin_friction"] + capacity["end_bearing"]
    assert ((capacity["ultimate_capacity"] - total).abs() < 1e-6 * total.abs().max()).all()


def test_the_deck_and_the_labelled_file_are_the_same_input(pipe_results):
    deck = pipe_deck()
    assert deck == pipe_toml()
    pd.testing.assert_frame_equal(quarn.run(deck).capacity, pipe_results.capacity)


def test_other_results_and_units(pipe_results):
    r = pipe_results
    assert r.units["penetration"] == "m" and r.units["ultimate_capacity"] == "kN"
    assert r.units["unit_side_friction"] == "kPa"
    # The profile's curves start at the ground surface and reach the profile's bottom (30 m).
    assert r.tz_curves["depth"].iloc[0] == 0.0 and r.tz_curves["depth"].max() < 30.0
    # Three t-z depths given (5, 10, 20 m), numbered from 0.
    v = r.verification_curves
    assert list(v["depth"].unique()) == pytest.approx([5.0, 10.0, 20.0])
    assert list(v["curve"].unique()) == [0, 1, 2]
    assert len(r.tip_curve) > 0 and len(r.load_settlement) > 0
    assert set(r.load_distribution["point"]) == set(r.load_settlement["point"])
    assert set(r.unit_friction["method"]) == set(r.capacity["method"])
    assert r.input.pile.outside_diameter == 762.0
    assert isinstance(r.warnings, list)


# --------------------------------------------------------------------------- input
def test_fields_read_as_attributes_and_layers_as_a_list():
    inp = pipe_toml()
    assert inp.units == "si"
    assert inp.pile.type == "steel_pipe"
    assert inp.analysis.length_increment == 0.5
    assert inp.methods.icp is True
    assert len(inp.layers) == 3 and inp.layers[0].type == "sand"
    assert inp.layers[1].friction_angle.top == 35.0
    with pytest.raises(AttributeError):
        inp.pile.no_such_field


@pytest.mark.parametrize("name", ["again.toml", "again.json", "again.dat"])
def test_save_and_load_give_the_same_input(tmp_path, name):
    inp = pipe_toml()
    path = tmp_path / name
    inp.save(path)
    cpt = tmp_path / "again.cpt" if name.endswith(".dat") else None
    assert quarn.Input.load(path, cpt=cpt) == inp


def test_copy_changes_a_value_and_the_capacity():
    base = pipe_toml()
    shorter = base.copy(pile__total_length=16.0)
    stiffer = base.copy(pile={"modulus_of_elasticity": 1.0e8})
    assert shorter.pile.total_length == 16.0 and base.pile.total_length == 26.0
    assert stiffer.pile.modulus_of_elasticity == 1.0e8 and stiffer.pile.outside_diameter == 762.0
    full = quarn.run(base).capacity
    short = quarn.run(shorter).capacity
    # 16 m with 1 m stick-up: 15 m penetration at the last step, 31 steps.
    last = short.groupby("method").tail(1)
    assert (last["penetration"] == 15.0).all() and (last["step"] == 31).all()
    assert not full.groupby("method").tail(1)["ultimate_capacity"].reset_index(drop=True).equals(
        last["ultimate_capacity"].reset_index(drop=True))
    # The top movement at the same loads changes with the pile's stiffness.
    a = quarn.run(base).load_settlement
    b = quarn.run(stiffer).load_settlement
    assert not a["top_movement"].equals(b["top_movement"])


def _pipe_toml_naming(tmp_path, cpt_lines):
    """examples/pipe-cpt-si's labelled input with `cpt_lines` in place of its typed points."""
    with open(os.path.join(PIPE, "pipe-cpt-si.toml")) as f:
        text = f.read()
    path = tmp_path / "pile.toml"
    path.write_text(text[:text.index("\n[cpt]")] + "\n[cpt]\n" + cpt_lines)
    return path


def test_a_labelled_input_naming_a_cpt_file_loads_its_points(tmp_path):
    # tests/tools/data/cpt/site.gef holds the example's 31 points (qc in MPa, read as kPa).
    data = os.path.join(os.path.dirname(__file__), "..", "tools", "data", "cpt")
    shutil.copy(os.path.join(data, "site.gef"), tmp_path / "site.gef")
    named = quarn.Input.load(_pipe_toml_naming(tmp_path, 'file = "site.gef"\n'))
    # The file's sleeve friction comes along as a third column.
    assert named.cpt.columns == ["depth", "qc", "fs"]
    assert [point[:2] for point in named.cpt.points] == pipe_toml().cpt.points
    assert quarn.run(named).capacity.equals(quarn.run(pipe_toml()).capacity)


def test_a_named_cpt_file_with_more_points_warns(tmp_path):
    # 1001 readings, one more than a run takes: averaged, with a warning saying so.
    (tmp_path / "long.csv").write_text(
        "depth (m),qc (kPa)\n" + "".join(f"{d / 100},{d}\n" for d in range(1001)))
    with pytest.warns(UserWarning, match="1001 readings are more than the 1000 points"):
        inp = quarn.Input.load(_pipe_toml_naming(tmp_path, 'file = "long.csv"\n'))
    assert 0 < len(inp.cpt.points) <= 1000


def test_the_unified_method_is_selected_in_the_methods_group_and_joins_the_results():
    base = pipe_toml()
    assert "unified" not in base.methods
    with_unified = base.copy(methods__unified=True)
    capacity = quarn.run(with_unified).capacity
    methods = list(capacity["method"].unique())
    assert methods[-1] == "unified" and "unified" not in set(quarn.run(base).capacity["method"])
    unified = capacity[capacity["method"] == "unified"]
    assert unified["plug_length"].isna().all()  # no plug resolution, no plug column
    assert (unified["ultimate_capacity"].iloc[-1] > 0)
    # A layer's Fst scales its clay friction: lower in the clay below 14 m, the same above.
    layers = with_unified.to_dict()["soil"]["layers"]
    for layer in layers:
        if layer["type"] == "clay":
            layer["unified_fst"] = 0.5
    softer = quarn.run(with_unified.copy(soil={"layers": layers})).capacity
    softer = softer[softer["method"] == "unified"].reset_index(drop=True)
    unified = unified.reset_index(drop=True)
    in_sand = unified["penetration"] <= 13.0
    assert (softer["skin_friction"][in_sand] == unified["skin_friction"][in_sand]).all()
    assert softer["skin_friction"].iloc[-1] < unified["skin_friction"].iloc[-1]


# --------------------------------------------------------------------------- errors
def test_a_missing_file_raises_with_status_3(tmp_path):
    with pytest.raises(quarn.QuarnError) as err:
        quarn.Input.load(tmp_path / "missing.toml")
    assert err.value.status == 3
    assert "missing.toml" in err.value.message


def test_a_bad_value_raises_with_status_3():
    with pytest.raises(quarn.QuarnError) as err:
        pipe_toml().copy(pile__type="wooden_spoon")
    assert err.value.status == 3
    assert "type" in err.value.message


@pytest.mark.parametrize("change, status, words", [
    # 26 m pile, 1 m stick-up: a total length of -5 m leaves no embedded length.
    ({"pile__total_length": -5.0}, 3, "total pile length"),
    ({"analysis__length_increment": 0.0}, 3, "length increment"),
    # The tip at 25 m plus two diameters (2 x 0.762 m) lies below a 10 m profile.
    ({"analysis__profile_bottom_depth": 10.0}, 1, "profile bottom depth"),
])
def test_a_run_that_does_not_complete_raises_its_status(change, status, words):
    inp = pipe_toml().copy(**change)
    with pytest.raises(quarn.QuarnError) as err:
        quarn.run(inp)
    assert err.value.status == status
    assert words in err.value.message


def test_a_bad_toml_file_names_its_line(tmp_path):
    path = tmp_path / "bad.toml"
    path.write_text('units = "si"\n[pile]\nouter = \n')
    with pytest.raises(quarn.QuarnError) as err:
        quarn.Input.load(path)
    assert err.value.status == 3 and "bad.toml:3" in err.value.message


# --------------------------------------------------------------------------- threads
def test_runs_in_threads_give_the_same_results():
    inputs = [pipe_toml().copy(pile__total_length=length) for length in (14.0, 20.0, 26.0) * 3]
    expected = [quarn.run(inp).capacity for inp in inputs]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        got = list(pool.map(lambda inp: quarn.run(inp).capacity, inputs))
    for e, g in zip(expected, got):
        pd.testing.assert_frame_equal(e, g)


# --------------------------------------------------------------------------- charts
@pytest.mark.parametrize("kind", ["capacity", "unit_friction", "tz", "tip", "load_settlement",
                                  "load_distribution"])
def test_plot_returns_a_figure(pipe_results, kind):
    import matplotlib.pyplot as plt
    fig = pipe_results.plot(kind)
    assert isinstance(fig, matplotlib.figure.Figure)
    lines = fig.axes[0].get_lines()
    if kind == "capacity":
        assert len(lines) == 9  # one line per method
        assert len(lines[0].get_xdata()) == 51  # every step
    assert lines
    plt.close(fig)


def test_an_unknown_plot_kind_is_refused(pipe_results):
    with pytest.raises(ValueError):
        pipe_results.plot("pie")


# --------------------------------------------------------------------------- the notebook
def test_the_example_notebook_runs_in_order(monkeypatch):
    """The code cells of the example notebook run in order in one namespace, from its folder."""
    import json
    import matplotlib.pyplot as plt
    path = os.path.join(EXAMPLES, "quarn-from-python.ipynb")
    with open(path) as f:
        notebook = json.load(f)
    monkeypatch.chdir(EXAMPLES)
    namespace = {}
    cells = [c for c in notebook["cells"] if c["cell_type"] == "code"]
    assert cells
    for number, cell in enumerate(cells):
        exec(compile("".join(cell["source"]), f"{path} code cell {number}", "exec"), namespace)
    plt.close("all")
    assert set(namespace["study"]["total_length"]) == {18.0, 22.0, 26.0}
