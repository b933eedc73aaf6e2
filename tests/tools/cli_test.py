#!/usr/bin/env python3
"""Tests of the quarn command-line verbs, run on the built binary and the shipped examples.

Usage: cli_test.py QUARN EXAMPLES_DIR SCHEMA CASE
Each CASE is one test; ctest runs them one by one.
"""
import csv
import math
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import cli_harness
from cli_harness import check

QUARN, EXAMPLES, SCHEMA = sys.argv[1], sys.argv[2], sys.argv[3]


def run(args, cwd, stdin=None):
    return cli_harness.run(QUARN, args, cwd, stdin, timeout=300)


def copy_example(name, folder):
    source = os.path.join(EXAMPLES, name)
    for entry in os.listdir(source):
        shutil.copy(os.path.join(source, entry), folder)


def read(path):
    with open(path, encoding="latin-1") as f:
        return f.read()


# ---- The plot data file, split by its counts ----------------------------------------------------

def plot_sections(path):
    """The header and capacity rows, the tip curve and the load-settlement rows of a plot file."""
    lines = [line for line in read(path).splitlines() if line.strip()]
    header = [int(v) for v in lines[0].split()]
    tables, rows, at = header[0], header[1], 1
    capacity = []
    for t in range(tables):
        capacity.append([fixed(lines[at + r], [(2, 7), (11, 8), (21, 8), (31, 9), (42, 9)])
                         for r in range(rows)])
        at += rows
    curves = int(lines[at].split()[0])
    at += 1 + 11 * curves
    tip = [fixed(lines[at + p], [(0, 18), (18, 19)]) for p in range(10)]
    at += 10
    movements = int(lines[at].split()[0])
    at += 1 + movements * rows
    settlement = [fixed(lines[at + j], [(0, 17), (17, 16), (33, 16), (49, 16)])
                  for j in range(movements)]
    return header, capacity, tip, settlement


def fixed(line, columns):
    values = []
    for start, width in columns:
        field = line[start:start + width].strip()
        values.append(None if set(field) == {"*"} else float(field.replace("D", "E")))
    return values


def agrees(full, printed, decimals=None, mantissa_digits=4):
    """The full-precision value rounds to what the file printed (None for asterisks): within half
    a unit of the last printed digit, of an Fw.d field (decimals) or of an Ew.d mantissa."""
    if printed is None:
        return full is None or full == ""
    if full is None or full == "":
        return False
    full = float(full)
    if decimals is None:
        if printed == 0:
            return abs(full) < 1e-300 or abs(full) < 1e-99
        exponent = math.floor(math.log10(abs(printed))) + 1
        half_unit = 0.5 * 10.0 ** (exponent - mantissa_digits)
    else:
        half_unit = 0.5 * 10.0 ** -decimals
    return abs(full - printed) <= half_unit * (1 + 1e-9)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG")
    check(head[12:16] == b"IHDR", f"{path} has no IHDR chunk")
    return struct.unpack(">II", head[16:24])


# ---- Cases --------------------------------------------------------------------------------------

def case_run_si_cpt_example_with_charts_and_exports(folder):
    copy_example("pipe-cpt-si", folder)
    result = run(["run", "pipe-cpt-si.dat", "--cpt", "pipe-cpt-si.cpt", "--charts", "charts",
                  "--csv", "tables.csv", "--json", "results.json"], folder)
    check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
    summary = [line for line in result.stdout.splitlines() if line.startswith("quarn:")]
    check(len(summary) == 1, f"one summary line expected: {result.stdout}")
    check("charts in charts" in summary[0] and "tables.csv" in summary[0], summary[0])

    charts = sorted(os.listdir(os.path.join(folder, "charts")))
    for name in ["capacity_skin_friction.png", "capacity_end_bearing.png", "capacity_ultimate.png",
                 "tz_curves.png", "tip_curve.png", "load_distribution.png",
                 "load_settlement.png", "tz_verification.png"]:
        check(name in charts, f"{name} missing from {charts}")
    for name in charts:
        check(png_size(os.path.join(folder, "charts", name)) == (1754, 1240), f"{name}: size")

    header, capacity, tip, settlement = plot_sections(os.path.join(folder, "pipe-cpt-si.plt"))

    # CSV: one row per shown step and method, agreeing with the plot file's rounded rows.
    with open(os.path.join(folder, "tables.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    check(list(rows[0].keys()) == ["method", "pile_length_m", "depth_m", "skin_friction_kN",
                                   "end_bearing_kN", "ultimate_capacity_kN", "plugged",
                                   "plug_length_m", "unit_side_friction_kPa"], f"CSV header {list(rows[0].keys())}")
    check(len(rows) == header[0] * header[1], f"{len(rows)} CSV rows for {header[0]} tables")
    flat = [row for table in capacity for row in table]
    for row, printed in zip(rows, flat):
        check(agrees(row["pile_length_m"], printed[0], 2), f"pile length {row} {printed}")
        check(agrees(row["skin_friction_kN"], printed[1], 1), f"skin friction {row} {printed}")
        check(agrees(row["end_bearing_kN"], printed[2], 1), f"end bearing {row} {printed}")
        check(agrees(row["ultimate_capacity_kN"], printed[3], 1), f"ultimate {row} {printed}")
        check(agrees(row["unit_side_friction_kPa"], printed[4], 3), f"unit friction {row} {printed}")

    # JSON: valid against the schema, and the numbers of the plot file round-trip.
    document = json.loads(read(os.path.join(folder, "results.json")))
    try:
        import jsonschema
        jsonschema.Draft202012Validator(json.loads(read(SCHEMA))).validate(document)
    except ImportError:
        print("python3-jsonschema missing: schema not checked")
    check(document["unitSystem"] == "SI", "unit system")
    check(len(document["capacityTables"]) == header[0], "table count")
    for table, printed_table in zip(document["capacityTables"], capacity):
        for row, printed in zip(table["rows"], printed_table):
            check(agrees(row["ultimateCapacity"], printed[3], 1), f"JSON ultimate {row}")
    for point, printed in zip(document["tipCurve"], tip):
        check(agrees(point["load"], printed[0]) and agrees(point["movement"], printed[1]),
              f"tip curve {point} {printed}")
    for point, printed in zip(document["loadSettlement"], settlement):
        values = [point["topLoad"], point["topMovement"], point["tipLoad"], point["tipMovement"]]
        check(all(agrees(v, p) for v, p in zip(values, printed)), f"load-settlement {point}")
        check(len(point["distribution"]) == header[1], "segments per load distribution")


def case_run_with_the_unified_method_adds_its_table_to_the_report_and_exports(folder):
    copy_example("pipe-cpt-si", folder)
    base = ["run", "pipe-cpt-si.dat", "--cpt", "pipe-cpt-si.cpt"]
    plain = run(base + ["--report", "plain.out", "--plot", "plain.plt"], folder)
    check(plain.returncode == 0, f"status {plain.returncode}: {plain.stderr}")
    result = run(base + ["--method", "unified", "--report", "u.out", "--plot", "u.plt",
                         "--charts", "charts", "--csv", "u.csv", "--json", "u.json"], folder)
    check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
    # The plot data file as without the method; the report holds its table after the nine.
    check(read(os.path.join(folder, "u.plt")) == read(os.path.join(folder, "plain.plt")),
          "the plot data file changed")
    report = read(os.path.join(folder, "u.out"))
    check("*  UNIFIED CPT METHOD  *" in report
          and report.index("(UWA) METHOD") < report.index("UNIFIED CPT") < report.index("NOTES:"),
          "the Unified table after the UWA table")
    check("UNIFIED" not in read(os.path.join(folder, "plain.out")), "no Unified table unasked")
    with open(os.path.join(folder, "u.csv"), newline="") as f:
        rows = [row for row in csv.DictReader(f) if row["method"] == "Unified CPT"]
    check(len(rows) == 14, f"{len(rows)} Unified CSV rows")
    document = json.loads(read(os.path.join(folder, "u.json")))
    try:
        import jsonschema
        jsonschema.Draft202012Validator(json.loads(read(SCHEMA))).validate(document)
    except ImportError:
        print("python3-jsonschema missing: schema not checked")
    check(document["capacityTables"][-1]["method"] == 10, "the last JSON table is the Unified")
    check(document["input"]["methods"].get("unified") is True, "the JSON input selects it")
    check(len(os.listdir(os.path.join(folder, "charts"))) == 8, "the charts are drawn")
    bad = run(base + ["--method", "unify"], folder)
    check(bad.returncode != 0, "an unknown method is refused")


def case_charts_verb_draws_svg_from_an_earlier_run(folder):
    copy_example("pipe-sand-over-clay", folder)
    check(run(["run", "pipe-sand-over-clay.dat"], folder).returncode == 0, "run failed")
    result = run(["charts", "pipe-sand-over-clay.out", "pipe-sand-over-clay.plt", "--out", "svg",
                  "--format", "svg"], folder)
    check(result.returncode == 0, result.stderr)
    files = os.listdir(os.path.join(folder, "svg"))
    check("capacity_ultimate.svg" in files and "load_settlement.svg" in files, f"{files}")
    for name in files:
        text = read(os.path.join(folder, "svg", name))
        check('width="842pt" height="595pt"' in text and text.rstrip().endswith("</svg>"), name)


def case_charts_verb_reports_a_missing_plot_file(folder):
    open(os.path.join(folder, "run.out"), "w").close()
    result = run(["charts", "run.out", "missing.plt", "--out", "charts"], folder)
    check(result.returncode != 0, "a missing plot file must fail")


def case_check_writes_header_and_echo_but_no_plot_file(folder):
    copy_example("h-pile-sand", folder)
    plot = os.path.join(folder, "h-pile-sand.plt")
    result = run(["check", "h-pile-sand.dat", "--report", "checked.out"], folder)
    check(result.returncode == 0, result.stderr)
    check(not os.path.exists(plot), "check wrote a plot file")
    report = read(os.path.join(folder, "checked.out"))
    check("* INPUT INFORMATION *" in report, "no echo in the report")
    check("* COMPUTATION RESULT *" not in report, "check computed")
    # An earlier run's plot file stays as it was.
    with open(plot, "w") as f:
        f.write("earlier run\n")
    check(run(["check", "h-pile-sand.dat", "--report", "checked.out"], folder).returncode == 0,
          "second check failed")
    check(read(plot) == "earlier run\n", "check touched an existing plot file")


def case_check_writes_to_standard_output_and_leaves_the_report(folder):
    copy_example("h-pile-sand", folder)
    report = os.path.join(folder, "h-pile-sand.out")
    with open(report, "w") as f:
        f.write("yesterday's good report\n")
    result = run(["check", "h-pile-sand.dat"], folder)
    check(result.returncode == 0, result.stderr)
    check(read(report) == "yesterday's good report\n", "check wrote the default report")
    # Standard output holds the header and echo alone; the console lines go to stderr.
    check(result.stdout.startswith("     =====") and "* INPUT INFORMATION *" in result.stdout,
          result.stdout[:300])
    check("COMPUTATION IS PROCEEDING" not in result.stdout, "console lines on stdout")
    check("quarn: input accepted" in result.stderr, result.stderr)
    # A rejected input: the message is the last line on stdout and on stderr.
    lines = read(os.path.join(folder, "h-pile-sand.dat")).splitlines()
    lines[3] = "3" + lines[3][1:]  # unit system 3
    with open(os.path.join(folder, "bad.dat"), "w") as f:
        f.write("\n".join(lines) + "\n")
    result = run(["check", "bad.dat"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    message = ("input rejected: the unit system is 3; it must be 1 (English) or 2 (SI); unit 7, "
               "file bad.dat, line 4: record 4, value 1 (unit system) \"3\"")
    check(result.stdout.splitlines()[-1] == message, result.stdout[-300:])
    check(message in result.stderr.splitlines(), result.stderr)
    check(not os.path.exists(os.path.join(folder, "bad.out")), "check wrote a report file")


def case_missing_cpt_file_leaves_the_report_untouched(folder):
    copy_example("pipe-cpt-si", folder)
    check(run(["run", "pipe-cpt-si.dat", "--cpt", "pipe-cpt-si.cpt"], folder).returncode == 0,
          "first run failed")
    outputs = {name: read(os.path.join(folder, name)) for name in ["pipe-cpt-si.out",
                                                                   "pipe-cpt-si.plt"]}
    for args, unit, name in [(["run", "pipe-cpt-si.dat", "--cpt", "pipe-cpt-si.cpd"], 4,
                              "pipe-cpt-si.cpd"),
                             (["run", "pipe-cpt-sj.dat", "--report", "pipe-cpt-si.out",
                               "--plot", "pipe-cpt-si.plt"], 7, "pipe-cpt-sj.dat"),
                             (["check", "pipe-cpt-si.dat", "--cpt", "typo.cpt", "--report",
                               "pipe-cpt-si.out"], 4, "typo.cpt")]:
        result = run(args, folder)
        check(result.returncode == 3, f"{args}: status {result.returncode}")
        check(f"file not found, unit {unit}, file {name}" in result.stderr, result.stderr)
        for file, text in outputs.items():
            check(read(os.path.join(folder, file)) == text, f"{args} changed {file}")


def case_input_error_names_its_line_and_value(folder):
    copy_example("pipe-sand-over-clay", folder)
    lines = read(os.path.join(folder, "pipe-sand-over-clay.dat")).splitlines()
    values = lines[10].split()
    values[3] = "1O"  # a letter O in the blow count of soil row 1's second record
    lines[10] = " ".join(values)
    with open(os.path.join(folder, "typo.dat"), "w") as f:
        f.write("\n".join(lines) + "\n")
    result = run(["run", "typo.dat"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    message = ("input conversion error, unit 7, file typo.dat, line 11: soil row 1, record 11, "
               "value 4 (remolded shear strength or blow count) \"1O\" is not a number")
    check(message in result.stderr.splitlines(), result.stderr)
    check(read(os.path.join(folder, "typo.out")).splitlines()[-1] == message, "report")


def case_charts_refuses_files_of_different_runs(folder):
    copy_example("pipe-sand-over-clay", folder)
    copy_example("h-pile-sand", folder)
    for name in ["pipe-sand-over-clay", "h-pile-sand"]:
        check(run(["run", name + ".dat"], folder).returncode == 0, f"{name} failed")
    result = run(["charts", "pipe-sand-over-clay.out", "h-pile-sand.plt", "--out", "c"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    check("are not of the same run: the plot data file holds 3 capacity tables, the report 4"
          in result.stderr, result.stderr)
    charts = os.path.join(folder, "c")
    check(not os.path.exists(charts) or not os.listdir(charts), "charts drawn")
    # The same run with one soil value changed: the same tables, other numbers.
    lines = read(os.path.join(folder, "pipe-sand-over-clay.dat")).splitlines()
    for index in (9, 11):  # the unit weight of soil rows 1 and 2, the top sand layer
        values = lines[index].split()
        check(values[3] == "115", f"example changed its soil rows: {values}")
        values[3] = "125"
        lines[index] = " ".join(values)
    with open(os.path.join(folder, "denser.dat"), "w") as f:
        f.write("\n".join(lines) + "\n")
    check(run(["run", "denser.dat"], folder).returncode == 0, "denser run failed")
    result = run(["charts", "pipe-sand-over-clay.out", "denser.plt", "--out", "c"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    check("of the FHWA table differs in its" in result.stderr, result.stderr)


def case_usage_errors_exit_64_with_a_hint(folder):
    for args in [["run", "--frobnicate"], ["check"], ["charts", "a.out"], ["unknown-verb"], [],
                 ["study", "s.toml"]]:
        result = run(args, folder)
        check(result.returncode == 64, f"{args}: status {result.returncode}")
        lines = result.stderr.splitlines()
        check(len(lines) == 1 and "--help" in lines[0], f"{args}: {result.stderr}")
    check(run(["--help"], folder).returncode == 0, "help")
    check(run(["--version"], folder).returncode == 0, "version")


def case_run_without_input_uses_names_dat(folder):
    copy_example("precast-clay-tension", folder)
    with open(os.path.join(folder, "names.dat"), "w") as f:
        f.write("front end\nline 2\nline 3\n1\nprecast-clay-tension.dat\nout.txt\nplot.txt\n\n")
    result = run(["run"], folder)
    check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
    check(os.path.getsize(os.path.join(folder, "out.txt")) > 0, "no report")
    check(os.path.getsize(os.path.join(folder, "plot.txt")) > 0, "no plot data")


def case_run_without_names_dat_fails(folder):
    result = run(["run"], folder, stdin="")
    check(result.returncode == 3, f"status {result.returncode}")
    check("names.dat" in result.stderr, result.stderr)


def case_zero_lrfd_factors_warn_on_stderr_only(folder):
    copy_example("pipe-sand-over-clay", folder)
    # Nine records precede the soil rows; the second record of each of the six rows holds the
    # two LRFD factors as its 10th and 11th values.
    lines = read(os.path.join(folder, "pipe-sand-over-clay.dat")).splitlines()
    edited = list(lines)
    for index in range(10, 22, 2):
        values = edited[index].split()
        check(values[9] == "1" and values[10] == "1", f"example changed its soil rows: {values}")
        values[9] = values[10] = "0"
        edited[index] = " ".join(values)
    with open(os.path.join(folder, "zero.dat"), "w") as f:
        f.write("\n".join(edited) + "\n")
    result = run(["run", "zero.dat"], folder)
    check("LRFD factor on unit friction" in result.stderr, result.stderr)
    check("LRFD factor on unit bearing" in result.stderr, result.stderr)
    check("is 0 on every soil row" not in read(os.path.join(folder, "zero.out")),
          "the warning went into the report")
    plain = run(["run", "pipe-sand-over-clay.dat"], folder)
    check("warning" not in plain.stderr, plain.stderr)


def case_warnings_name_rows_on_stderr_and_in_json_only(folder):
    copy_example("pipe-sand-over-clay", folder)
    # Rows 1 and 2 (lines 10 to 13) are the dry sand from 0 to 10 ft: without its angle (5th value
    # of record 10) and blow count (4th value of record 11) nothing gives it an angle. Row 3
    # (line 14) moves from 10 to 12 ft: a gap between the first two layers, across which the
    # angle rises from 0 towards row 3's.
    lines = read(os.path.join(folder, "pipe-sand-over-clay.dat")).splitlines()
    edited = list(lines)
    for index in (9, 11):
        values = edited[index].split()
        check(values[1] == "1" and float(values[4]) > 0, f"example changed its soil rows: {values}")
        values[4] = "0"
        edited[index] = " ".join(values)
        values = edited[index + 1].split()
        values[3] = "0"
        edited[index + 1] = " ".join(values)
    values = edited[13].split()
    check(values[0] == "10", f"example changed its soil rows: {values}")
    values[0] = "12"
    edited[13] = " ".join(values)
    with open(os.path.join(folder, "odd.dat"), "w") as f:
        f.write("\n".join(edited) + "\n")
    gap = "soil rows 2 and 3: a gap from 10 to 12 ft between layer 1 and layer 2"
    angle = "sand segments 1 to 10 (0.00 to 10.00 ft deep) have a friction angle of 0"

    result = run(["run", "odd.dat", "--json", "odd.json"], folder)
    check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
    warnings = [l[len("quarn: warning: "):] for l in result.stderr.splitlines()
                if l.startswith("quarn: warning: ")]
    check(any(w.startswith(gap) for w in warnings), result.stderr)
    check(any(w.startswith(angle) for w in warnings), result.stderr)
    with open(os.path.join(folder, "odd.json")) as f:
        check(json.load(f)["warnings"] == warnings, "the JSON export lists other warnings")
    for name in ("odd.out", "odd.plt"):
        text = read(os.path.join(folder, name))
        check("a gap from" not in text and "friction angle of 0" not in text,
              f"a warning went into {name}")

    # A check reads the input only: the gap, not the angle the computation would find.
    result = run(["check", "odd.dat", "--report", "check.out"], folder)
    check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
    check(gap in result.stderr and "friction angle" not in result.stderr, result.stderr)


def case_missing_input_is_status_3(folder):
    result = run(["run", "missing.dat"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    check("file not found, unit 7" in result.stderr, result.stderr)


def case_batch_runs_a_manifest_with_a_failed_case(folder):
    copy_example("pipe-sand-over-clay", folder)
    os.mkdir(os.path.join(folder, "out"))
    with open(os.path.join(folder, "cases.csv"), "w") as f:
        f.write("input,cpt,report,plot\n"
                "pipe-sand-over-clay.dat,,out/a.out,out/a.plt\n"
                "missing.dat,,out/m.out,out/m.plt\n"
                "pipe-sand-over-clay.dat,,out/b.out,out/b.plt\n")
    # Run from another folder: the manifest's names are taken from the manifest's folder.
    result = run(["batch", os.path.join(folder, "cases.csv"), "--jobs", "2"], tempfile.gettempdir())
    check(result.returncode == 1, f"status {result.returncode}: {result.stderr}")
    check("3 cases" in result.stdout and "2 completed, 1 not completed" in result.stdout,
          result.stdout)
    check("missing.dat: status 3: file not found, unit 7" in result.stdout, result.stdout)
    # The runs' console lines went to their logs, not to the terminal.
    check("COMPUTATION IS PROCEEDING" not in result.stdout + result.stderr, result.stdout)
    check("COMPUTATION IS PROCEEDING" in read(os.path.join(folder, "out", "a.log")), "a.log")
    with open(os.path.join(folder, "cases-summary.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    check([r["status"] for r in rows] == ["0", "3", "0"], rows)
    check(rows[0]["unit"] == "kip" and rows[1]["NGI-05"] == "", rows)
    # The capacity at the final penetration rounds to the last row of each table of the plot
    # file (FHWA, USACE, Revised Lambda, API in the report's order).
    tables = plot_sections(os.path.join(folder, "out", "a.plt"))[1]
    names = ["FHWA", "USACE", "Revised Lambda", "API RP-2A (2010)"]
    check(len(tables) == len(names), f"{len(tables)} tables")
    for name, table in zip(names, tables):
        check(agrees(rows[0][name], table[-1][3], decimals=1), (name, rows[0][name], table[-1]))
        check(rows[2][name] == rows[0][name], (name, rows[2][name]))


def case_batch_summary_only_writes_the_summary_alone(folder):
    copy_example("pipe-sand-over-clay", folder)
    with open(os.path.join(folder, "cases.csv"), "w") as f:
        f.write("input\npipe-sand-over-clay.dat\nmissing.dat\n")
    before = sorted(os.listdir(folder))
    result = run(["batch", "cases.csv", "--summary-only", "--summary", "s.csv"], folder)
    check(result.returncode == 1, f"status {result.returncode}: {result.stderr}")
    check("missing.dat: status 3: file not found, unit 7" in result.stdout, result.stdout)
    check(sorted(os.listdir(folder)) == sorted(before + ["s.csv"]), os.listdir(folder))
    with open(os.path.join(folder, "s.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    check([r["status"] for r in rows] == ["0", "3"], rows)
    # The same numbers as a batch with files, whose reports round them.
    run(["batch", "cases.csv", "--summary", "files.csv"], folder)
    with open(os.path.join(folder, "files.csv"), newline="") as f:
        with_files = list(csv.DictReader(f))
    for name in ["FHWA", "USACE", "Revised Lambda", "API RP-2A (2010)"]:
        for column in ["", " penetration", " skin friction", " end bearing"]:
            check(rows[0][name + column] == with_files[0][name + column] != "",
                  (name + column, rows[0][name + column], with_files[0][name + column]))
        check(float(rows[0][name + " penetration"]) == 80.0, rows[0])
    check(rows[0]["NGI-05 skin friction"] == "", rows[0])


def write_shard_manifest(folder):
    """Seven cases of three examples, a missing input among them; the manifest's line numbers
    skip a blank line, so that a shard that renumbered its rows would show."""
    for name in ["pipe-sand-over-clay", "h-pile-sand", "precast-clay-tension"]:
        copy_example(name, folder)
    with open(os.path.join(folder, "cases.csv"), "w") as f:
        f.write("input\n"
                "pipe-sand-over-clay.dat\n"
                "h-pile-sand.dat\n"
                "\n"
                "missing.dat\n"
                "precast-clay-tension.dat\n"
                "pipe-sand-over-clay.toml\n"
                "h-pile-sand.dat\n"
                "precast-clay-tension.dat\n")


read_bytes = cli_harness.read_bytes


def case_batch_shards_merge_into_the_whole_summary(folder):
    write_shard_manifest(folder)
    result = run(["batch", "cases.csv", "--summary-only"], folder)
    check(result.returncode == 1, f"status {result.returncode}: {result.stderr}")
    whole = read_bytes(os.path.join(folder, "cases-summary.csv"))
    check(whole.count(b"\n") == 8, whole)
    # 7 cases in 3 shards: bounds 0, 7/3 = 2, 14/3 = 4, 7, so cases 1-2, 3-4 and 5-7; in 9 shards
    # (more shards than cases) the bounds 7·I/9 are 0 0 1 2 3 3 4 5 6 7: shards 1 and 6 are empty.
    for count, sizes in [(3, [2, 2, 3]), (9, [0, 1, 1, 1, 0, 1, 1, 1, 1])]:
        names = []
        for index in range(1, count + 1):
            result = run(["batch", "cases.csv", "--shard", f"{index}/{count}", "--summary-only",
                          "--jobs", "1"], folder)
            name = f"cases-summary-{index}-of-{count}.csv"
            check(result.returncode in (0, 1), f"shard {index}/{count}: status "
                  f"{result.returncode}: {result.stderr}")
            check(f"{sizes[index - 1]} cases in" in result.stdout and name in result.stdout,
                  result.stdout)
            check(read_bytes(os.path.join(folder, name)).count(b"\n") == 1 + sizes[index - 1],
                  (index, count))
            names.append(name)
        # Given in any order; checked against the manifest's number of cases.
        result = run(["batch-merge"] + names[::-1] + ["--manifest", "cases.csv", "-o",
                                                      f"merged-{count}.csv"], folder)
        check(result.returncode == 0, f"status {result.returncode}: {result.stderr}")
        check(read_bytes(os.path.join(folder, f"merged-{count}.csv")) == whole,
              f"{count} shards merged differ from the whole batch")
    # The shard that holds the missing input (case 3, line 5) keeps its case and line numbers.
    with open(os.path.join(folder, "cases-summary-2-of-3.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    check([(r["case"], r["line"], r["status"]) for r in rows] == [("3", "5", "3"), ("4", "6", "0")],
          rows)


def case_batch_shard_and_merge_refuse_what_they_cannot_use(folder):
    write_shard_manifest(folder)
    for shard in ["0/3", "4/3", "1/0", "3", "a/3", "1/3/2", "-1/3"]:
        result = run(["batch", "cases.csv", "--shard", shard, "--summary-only"], folder)
        check(result.returncode == 64 and "--shard" in result.stderr,
              f"--shard {shard}: status {result.returncode}: {result.stderr}")
    for index in (1, 2, 3):
        run(["batch", "cases.csv", "--shard", f"{index}/3", "--summary-only"], folder)
    run(["batch", "cases.csv", "--shard", "1/2", "--summary-only"], folder)
    for summaries, extra, message in [
            (["cases-summary-1-of-3.csv", "cases-summary-3-of-3.csv"], [],
             "cases 3 to 4 are missing"),
            (["cases-summary-1-of-3.csv", "cases-summary-2-of-3.csv"], ["--manifest", "cases.csv"],
             "cases 5 to 7 of the manifest are missing"),
            (["cases-summary-1-of-3.csv", "cases-summary-1-of-2.csv", "cases-summary-3-of-3.csv"],
             [], "case 1 is in both cases-summary-1-of-3.csv and cases-summary-1-of-2.csv"),
            (["cases-summary-1-of-3.csv", "cases.csv"], [], "cases.csv: not a batch summary"),
            (["cases-summary-1-of-3.csv", "absent.csv"], [], "cannot read the summary absent.csv")]:
        result = run(["batch-merge"] + summaries + extra + ["-o", "merged.csv"], folder)
        check(result.returncode == 2 and message in result.stderr,
              f"{summaries}: status {result.returncode}: {result.stderr}")
        check(not os.path.exists(os.path.join(folder, "merged.csv")), "merged.csv written")
    result = run(["batch-merge", "cases-summary-1-of-3.csv"], folder)
    check(result.returncode == 64, f"no -o: status {result.returncode}")


def case_slurm_array_script_runs_each_task_then_the_merge(folder):
    # No cluster at hand: each array task is the script run with the variables Slurm would set.
    slurm = os.path.join(os.path.dirname(os.path.abspath(EXAMPLES)), "docs", "slurm")
    write_shard_manifest(folder)
    run(["batch", "cases.csv", "--summary-only", "--summary", "whole.csv"], folder)
    environment = dict(os.environ, QUARN=QUARN, MANIFEST="cases.csv")
    for task in range(1, 5):
        result = subprocess.run(
            ["bash", os.path.join(slurm, "quarn-array.sbatch")], cwd=folder, capture_output=True,
            text=True, timeout=300,
            env=dict(environment, SLURM_ARRAY_TASK_ID=str(task), SLURM_ARRAY_TASK_COUNT="4",
                     SLURM_CPUS_PER_TASK="1"))
        check(result.returncode in (0, 1), f"task {task}: {result.returncode}: {result.stderr}")
    result = subprocess.run(["bash", os.path.join(slurm, "quarn-merge.sbatch")], cwd=folder,
                            capture_output=True, text=True, timeout=300,
                            env=dict(environment, SHARDS="4"))
    check(result.returncode == 0, f"merge: {result.returncode}: {result.stderr}")
    check(read_bytes(os.path.join(folder, "cases-summary.csv")) ==
          read_bytes(os.path.join(folder, "whole.csv")), "the merged summary differs")


if __name__ == "__main__":
    sys.exit(cli_harness.main(globals(), 4))
