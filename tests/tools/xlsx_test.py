"""The Excel workbook and the every-step CSV of `quarn run`, read back from the files.

An .xlsx is a zip of XML parts: the workbook lists the sheets, each sheet's cells hold numbers in
<v> (no type attribute) or an index into the shared strings (t="s"); an empty cell is not written.
Run by ctest with QUARN (the built binary) and QUARN_EXAMPLES (the examples folder) set.
"""
import csv
import json
import os
import re
import shutil
import subprocess
import xml.etree.ElementTree as ElementTree
import zipfile

import pytest

QUARN = os.environ.get("QUARN", "quarn")
EXAMPLES = os.environ.get("QUARN_EXAMPLES", "examples")
MAIN = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELS = "{http://schemas.openxmlformats.org/package/2006/relationships}"
DOC_REL = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def read_workbook(path):
    """{sheet name: {(row, column): value}} in sheet order; rows and columns count from 0."""
    with zipfile.ZipFile(path) as z:
        strings = []
        if "xl/sharedStrings.xml" in z.namelist():
            for si in ElementTree.fromstring(z.read("xl/sharedStrings.xml")).iter(MAIN + "si"):
                strings.append("".join(t.text or "" for t in si.iter(MAIN + "t")))
        targets = {r.get("Id"): r.get("Target") for r in
                   ElementTree.fromstring(z.read("xl/_rels/workbook.xml.rels")).iter(RELS + "Relationship")}
        sheets = {}
        for sheet in ElementTree.fromstring(z.read("xl/workbook.xml")).iter(MAIN + "sheet"):
            target = targets[sheet.get(DOC_REL + "id")]
            cells = {}
            for c in ElementTree.fromstring(z.read("xl/" + target)).iter(MAIN + "c"):
                letters, digits = re.match(r"([A-Z]+)(\d+)", c.get("r")).groups()
                column = 0
                for letter in letters:
                    column = column * 26 + ord(letter) - ord("A") + 1
                v = c.find(MAIN + "v")
                if v is None:
                    continue
                value = strings[int(v.text)] if c.get("t") == "s" else float(v.text)
                cells[(int(digits) - 1, column - 1)] = value
            sheets[sheet.get("name")] = cells
        return sheets


def header(cells):
    return [cells[(0, c)] for c in range(max(col for row, col in cells if row == 0) + 1)]


def column(cells, name):
    """The values below the header's `name`, None for an empty cell, one per data row."""
    index = header(cells).index(name)
    last = max(row for row, _ in cells)
    return [cells.get((row, index)) for row in range(1, last + 1)]


def sixteen(value):
    """The workbook holds 16 significant digits: the run's double rounded to them."""
    return float("%.16G" % value)


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def run(folder, deck, *extra):
    result = subprocess.run([QUARN, "run", deck, "--xlsx", "run.xlsx", "--json", "run.json",
                             "--csv", "all.csv", "--csv-all-steps", *extra],
                            cwd=folder, capture_output=True, text=True, timeout=300)
    assert result.returncode == 0, result.stderr
    with open(os.path.join(folder, "run.json")) as f:
        document = json.load(f)
    return read_workbook(os.path.join(folder, "run.xlsx")), document, read_csv(
        os.path.join(folder, "all.csv"))


@pytest.fixture(scope="module")
def cpt_run(tmp_path_factory):
    folder = tmp_path_factory.mktemp("cpt")
    source = os.path.join(EXAMPLES, "pipe-cpt-si")
    for entry in os.listdir(source):
        shutil.copy(os.path.join(source, entry), folder)
    return run(folder, "pipe-cpt-si.dat", "--cpt", "pipe-cpt-si.cpt")


@pytest.fixture(scope="module")
def huge_run(tmp_path_factory):
    """The sand-over-clay example with an undrained strength of 1E12 psf in the clay: skin
    friction and capacity too wide for the report's fields below 35 ft, shown as asterisks."""
    folder = tmp_path_factory.mktemp("huge")
    with open(os.path.join(EXAMPLES, "pipe-sand-over-clay", "pipe-sand-over-clay.dat")) as f:
        lines = f.read().splitlines()
    for index in (18, 20):  # record 11 of the two clay rows: the 3rd value is the strength
        values = lines[index].split()
        assert lines[index - 1].split()[1] == "2", "the example changed its clay rows"
        values[2] = "1E12"
        lines[index] = " ".join(values)
    with open(os.path.join(folder, "huge.dat"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return run(folder, "huge.dat")


def step_count(document):
    """Embedded length over the length increment, plus the step at the ground surface."""
    given = document["derivedInput"]
    return round((given["totalPileLength"] - given["stickupLength"]) / given["lengthIncrement"]) + 1


def test_sheets_in_order(cpt_run):
    sheets, document, _ = cpt_run
    names = ["Input", "Soil rows", "CPT"]
    names += [table["methodName"] for table in document["capacityTables"]]
    names += ["t-z curves", "Tip curve", "Load distributions", "Load-settlement"]
    if document["verificationCurves"]:
        names.append("t-z verification")
    assert list(sheets) == names
    assert len(document["capacityTables"]) >= 2


def test_header_rows_name_the_units(cpt_run):
    sheets, document, _ = cpt_run
    for table in document["capacityTables"]:
        names = header(sheets[table["methodName"]])
        assert names[:6] == ["step", "pile length (m)", "depth (m)", "skin friction (kN)",
                             "end bearing (kN)", "ultimate capacity (kN)"]
        assert "unit side friction (kPa)" in names
        assert ("plug length (m)" in names) == table["plugColumn"]
    assert header(sheets["t-z curves"]) == ["curve", "depth (m)", "t (kPa)", "z (m)"]
    assert header(sheets["Tip curve"]) == ["tip load (kN)", "tip movement (m)"]
    assert header(sheets["Load-settlement"]) == ["point", "top load (kN)", "top movement (m)",
                                                 "tip load (kN)", "tip movement (m)"]
    assert header(sheets["Load distributions"])[1:] == ["distance from top (m)", "load (kN)",
                                                        "movement (m)"]


def test_every_step_with_the_shown_ones_flagged(cpt_run):
    sheets, document, rows = cpt_run
    steps = step_count(document)
    increment = document["derivedInput"]["lengthIncrement"]
    for table in document["capacityTables"]:
        cells = sheets[table["methodName"]]
        assert column(cells, "step") == [float(s) for s in range(1, steps + 1)]
        # Step i lies (i - 1) increments below the ground surface.
        assert column(cells, "pile length (m)") == [(s - 1) * increment for s in range(1, steps + 1)]
        shown = {row["step"] for row in table["rows"]}
        assert len(shown) < steps
        assert column(cells, "in report (1 yes, 0 no)") == [
            1.0 if s in shown else 0.0 for s in range(1, steps + 1)]
    # The every-step CSV: the same steps, method by method.
    assert len(rows) == steps * len(document["capacityTables"])


def test_numbers_equal_the_runs_values(cpt_run):
    sheets, document, rows = cpt_run
    steps = step_count(document)
    for t, table in enumerate(document["capacityTables"]):
        cells = sheets[table["methodName"]]
        ultimate = column(cells, "ultimate capacity (kN)")
        friction = column(cells, "unit side friction (kPa)")
        assert all(isinstance(v, float) for v in ultimate)
        for row in table["rows"]:  # the shown rows, at full precision in the JSON
            assert ultimate[row["step"] - 1] == sixteen(row["ultimateCapacity"])
            assert friction[row["step"] - 1] == sixteen(row["unitSideFriction"])
        for s, row in enumerate(rows[t * steps:(t + 1) * steps]):  # every step, from the CSV
            assert row["method"] == table["methodName"]
            assert ultimate[s] == sixteen(float(row["ultimate_capacity_kN"]))
            if table["plugColumn"]:
                assert column(cells, "plugged (1 yes, 0 no)")[s] == float(row["plugged"])
                assert column(cells, "plug length (m)")[s] == sixteen(float(row["plug_length_m"]))
    for p, point in enumerate(document["loadSettlement"]):
        assert sheets["Load-settlement"][(p + 1, 1)] == sixteen(point["topLoad"])
        assert sheets["Load-settlement"][(p + 1, 4)] == sixteen(point["tipMovement"])
    tip = sheets["Tip curve"]
    for p, point in enumerate(document["tipCurve"]):
        assert (tip[(p + 1, 0)], tip[(p + 1, 1)]) == (sixteen(point["load"]),
                                                      sixteen(point["movement"]))
    distributions = sheets["Load distributions"]
    flat = [d for point in document["loadSettlement"] for d in point["distribution"]]
    assert column(distributions, "load (kN)") == [sixteen(d["load"]) for d in flat]


def test_input_sheet_holds_the_input(cpt_run):
    sheets, document, _ = cpt_run
    given = dict(zip(column(sheets["Input"], "field"), column(sheets["Input"], "value")))
    assert given["total pile length"] == document["derivedInput"]["totalPileLength"]
    assert given["length increment"] == document["derivedInput"]["lengthIncrement"]
    soil = sheets["Soil rows"]
    assert column(soil, "depth (m)") == [row["depth"] for row in document["derivedInput"]["soilRows"]]
    assert len(column(sheets["CPT"], "depth (m)")) == len(document["derivedInput"]["cptPoints"])


def test_the_plugged_flag_agrees_with_the_report_marker(cpt_run):
    _, document, rows = cpt_run
    steps = step_count(document)
    for t, table in enumerate(document["capacityTables"]):
        block = rows[t * steps:(t + 1) * steps]
        if not table["plugColumn"]:
            assert all(row["plugged"] == "" for row in block)
            continue
        for row in table["rows"]:
            assert block[row["step"] - 1]["plugged"] == ("0" if row["unplugged"] else "1")


def test_values_shown_as_asterisks_are_empty_cells(huge_run):
    sheets, document, rows = huge_run
    steps = step_count(document)
    empty = 0
    for t, table in enumerate(document["capacityTables"]):
        cells = sheets[table["methodName"]]
        ultimate = column(cells, "ultimate capacity (kip)")
        friction = column(cells, "skin friction (kip)")
        for row in table["rows"]:  # the report's asterisks: null in the JSON
            assert (ultimate[row["step"] - 1] is None) == (row["ultimateCapacity"] is None)
        for s, row in enumerate(rows[t * steps:(t + 1) * steps]):
            assert (friction[s] is None) == (row["skin_friction_kip"] == "")
            empty += friction[s] is None
    assert empty > 0, "the huge strength gave no value too wide for the report"
    # The steps down to 35 ft, above the clay, keep their values.
    first = sheets[document["capacityTables"][0]["methodName"]]
    assert all(v is not None for v in column(first, "skin friction (kip)")[:36])
