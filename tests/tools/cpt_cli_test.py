#!/usr/bin/env python3
"""Tests of quarn cpt import and quarn cpt show on small GEF, AGS4 and CSV files written by hand
(tests/tools/data/cpt), run on the built binary.

Usage: cpt_cli_test.py QUARN EXAMPLES_DIR DATA_DIR CASE...
"""
import os
import shutil
import sys

import cli_harness
from cli_harness import check

QUARN, EXAMPLES, DATA = sys.argv[1], sys.argv[2], sys.argv[3]


def run(args, cwd):
    return cli_harness.run(QUARN, args, cwd, timeout=300)


def read_cpt(path):
    """The points of a .cpt file, checking its first record's count."""
    with open(path) as f:
        records = [line.split() for line in f if line.strip()]
    count = int(records[0][1])
    points = [(float(d), float(q)) for d, q in records[1:]]
    check(count == len(points), f"{path}: count {count}, {len(points)} points")
    return points


def close(a, b, relative=1e-11):
    return abs(a - b) <= relative * max(1.0, abs(a), abs(b))


def same_points(got, expected, what):
    check(len(got) == len(expected), f"{what}: {len(got)} points, expected {len(expected)}")
    for i, ((d, q), (ed, eq)) in enumerate(zip(got, expected)):
        check(close(d, ed) and close(q, eq), f"{what}: point {i + 1} is {d} {q}, expected {ed} {eq}")


def import_to(folder, source, out, *options):
    result = run(["cpt", "import", os.path.join(DATA, source), *options, "-o", out], folder)
    check(result.returncode == 0, f"import {source}: {result.returncode} {result.stderr}")
    return result


# The points of examples/pipe-cpt-si, typed by hand: depth (m) and cone resistance (kPa). The
# files hold them as qc in MPa: 5 MPa x 1000 = 5000 kPa, 1.2625 MPa x 1000 = 1262.5 kPa, ...
EXAMPLE_POINTS = [(0, 5000), (1, 6750), (2, 8500), (3, 10250), (4, 12000), (5, 12800),
                  (6, 13600), (7, 14400), (8, 15200), (9, 16000), (10, 16800), (11, 17600),
                  (12, 18400), (13, 19200), (14, 20000), (15, 1262.5), (16, 1325), (17, 1387.5),
                  (18, 1450), (19, 1512.5), (20, 1575), (21, 1637.5), (22, 1700), (23, 1762.5),
                  (24, 1825), (25, 1887.5), (26, 1950), (27, 2012.5), (28, 2075), (29, 2137.5),
                  (30, 2200)]

# Each hand-written file and the test in it that holds the example's points:
# site.csv  CSV, Windows line ends, "Depth (m)" and "QC [MPa]" in another case, quoted fields, an
#           extra column, fs left empty on some rows, a reading at 4.5 m without qc (left out);
# site.gef  GEF, ';' between columns and '!' ending each record, the corrected depth (quantity 11)
#           taken over the penetration length (quantity 1, 0.05 m more), a reading at 15.5 m whose
#           qc is the column's void value 999999 (left out), a void fs;
# two_tests.ags  AGS4, Windows line ends, location CPT01 with tests 1 and 2 and location CPT02
#           with one test; the UNIT row gives qc in MPa.
SOURCES = [("site.csv", []), ("site.gef", []), ("two_tests.ags", ["--test", "CPT01/2"])]


def case_each_format_imports_the_hand_typed_points(folder):
    for source, options in SOURCES:
        import_to(folder, source, "out.cpt", *options)
        same_points(read_cpt(os.path.join(folder, "out.cpt")), EXAMPLE_POINTS, source)


def case_ags4_tests_chosen_by_location_and_test_number(folder):
    # CPT01/1: 0.5 m 2.5 MPa, 1.0 m 3.0 MPa, 1.5 m 3.5 MPa -> 2500, 3000, 3500 kPa.
    # CPT02 (the location's only test, named by LOCA_ID alone): 0.2 m 1.1 MPa, 0.4 m 1.3 MPa.
    for test, expected in (("CPT01/1", [(0.5, 2500), (1.0, 3000), (1.5, 3500)]),
                           ("CPT02", [(0.2, 1100), (0.4, 1300)])):
        import_to(folder, "two_tests.ags", "out.cpt", "--test", test)
        same_points(read_cpt(os.path.join(folder, "out.cpt")), expected, test)
    for options, said in (([], "holds several tests; choose one with --test"),
                          (["--test", "CPT01"], 'no test "CPT01"')):
        result = run(["cpt", "import", os.path.join(DATA, "two_tests.ags"), *options,
                      "-o", "out2.cpt"], folder)
        check(result.returncode == 3, f"{options}: status {result.returncode}")
        check(said in result.stderr and "(tests: CPT01/1, CPT01/2, CPT02)" in result.stderr,
              result.stderr)
        check(not os.path.exists(os.path.join(folder, "out2.cpt")), "written on an error")


def case_english_units(folder):
    # 1 m / 0.3048 = 3.28083989501 ft; 6750 kPa / 0.0478802589804 (kPa per psf: 4.4482216152605 N
    # on 0.09290304 m2) = 140976.681074 psf; 15 m = 49.2125984252 ft, 1262.5 kPa = 26367.8607194 psf.
    import_to(folder, "site.csv", "out.cpt", "--units", "english")
    points = read_cpt(os.path.join(folder, "out.cpt"))
    check(len(points) == 31, f"{len(points)} points")
    for index, expected in ((1, (3.28083989501, 140976.681074)), (15, (49.2125984252, 26367.8607194))):
        d, q = points[index]
        check(abs(d - expected[0]) < 1e-9 and abs(q - expected[1]) < 1e-5, f"{index}: {d} {q}")
    # A CSV in feet and tons per square foot, ';' between fields: 10 ft = 3.048 m;
    # 50 tsf = 50 x 2000 psf = 100000 psf = 4788.02589804 kPa.
    with open(os.path.join(folder, "feet.csv"), "w") as f:
        f.write("DEPTH [ft];Qc [tsf];u2 (psf)\n10;50;3\n12;60;\n")
    for units, expected in (("english", [(10, 100000), (12, 120000)]),
                            ("si", [(3.048, 4788.02589804), (3.6576, 5745.63107765)])):
        result = run(["cpt", "import", "feet.csv", "--units", units, "-o", "f.cpt"], folder)
        check(result.returncode == 0, result.stderr)
        same_points(read_cpt(os.path.join(folder, "f.cpt")), expected, units)


def example_run(folder, name, cpt_source):
    """Runs examples/pipe-cpt-si's deck with a CPT file in a folder of its own; the report."""
    here = os.path.join(folder, name)
    os.makedirs(here)
    shutil.copy(os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.dat"), os.path.join(here, "pile.dat"))
    shutil.copy(cpt_source, os.path.join(here, "pile.cpt"))
    result = run(["run", "pile.dat", "--cpt", "pile.cpt"], here)
    check(result.returncode == 0, f"{name}: {result.returncode} {result.stderr}")
    return cli_harness.report_body(os.path.join(here, "pile.out"))


def case_runs_from_imported_files_equal_the_hand_typed_run(folder):
    """The example deck (CPT switch 1) run from each imported .cpt gives the report of the run from
    the example's own CPT file; a run from another test's points differs (the check is live)."""
    typed = example_run(folder, "typed", os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.cpt"))
    check(len(typed) > 100, "short report")
    for index, (source, options) in enumerate(SOURCES):
        import_to(folder, source, f"in{index}.cpt", *options)
        report = example_run(folder, f"run{index}", os.path.join(folder, f"in{index}.cpt"))
        check(report == typed, f"{source}: the report differs from the hand-typed run")
    import_to(folder, "two_tests.ags", "other.cpt", "--test", "CPT01/1")
    check(example_run(folder, "other", os.path.join(folder, "other.cpt")) != typed,
          "another test's points give the same report")


def case_toml_import_runs_as_the_labelled_example(folder):
    """The imported [cpt] section, put in place of the example's own, runs to the same report."""
    with open(os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.toml")) as f:
        text = f.read()
    head = text[:text.index("\n[cpt]")] + "\n"
    reports = []
    for name, cpt in (("typed", text[text.index("\n[cpt]"):]), ("imported", None)):
        here = os.path.join(folder, name)
        os.makedirs(here)
        if cpt is None:
            import_to(here, "site.gef", "cpt.toml")
            with open(os.path.join(here, "cpt.toml")) as f:
                cpt = f.read()
            check(cpt.count("\n[cpt]\n") == 1 and "points = [" in cpt, cpt[:300])
            # The file's sleeve friction comes along: the first reading, 0.020 MPa, is 20 kPa.
            check('columns = ["depth", "qc", "fs"]' in cpt and "[0, 5000, 20]," in cpt, cpt[:300])
        with open(os.path.join(here, "pile.toml"), "w") as f:
            f.write(head + cpt)
        result = run(["run", "pile.toml"], here)
        check(result.returncode == 0, f"{name}: {result.stderr}")
        with open(os.path.join(here, "pile.out"), "rb") as f:
            reports.append([l for l in f.read().split(b"\n")
                            if b"Date:" not in l and b"Path to file" not in l])
    check(reports[0] == reports[1] and len(reports[0]) > 100, "the reports differ")


def labelled_report(here, toml_text, cwd):
    """Runs the labelled input `toml_text`, written as here/pile.toml, from `cwd`; the report
    without the lines that name the date or the file."""
    os.makedirs(here, exist_ok=True)
    with open(os.path.join(here, "pile.toml"), "w") as f:
        f.write(toml_text)
    result = run(["run", os.path.relpath(os.path.join(here, "pile.toml"), cwd)], cwd)
    check(result.returncode == 0, f"{here}: {result.returncode} {result.stderr}")
    with open(os.path.join(here, "pile.out"), "rb") as f:
        return [l for l in f.read().split(b"\n") if b"Date:" not in l and b"Path to file" not in l]


def case_labelled_input_naming_each_file_runs_as_the_typed_points(folder):
    """The example's labelled input with `[cpt] file = ...` in place of its typed points gives the
    same report, for each hand-written file; the file is found beside the labelled input, not in
    the folder the run starts from; another test of the AGS4 file gives another report."""
    with open(os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.toml")) as f:
        text = f.read()
    head = text[:text.index("\n[cpt]")] + "\n"
    typed = labelled_report(os.path.join(folder, "typed"), text, folder)
    check(len(typed) > 100, "short report")
    for source, options in SOURCES + [("two_tests.ags", ["--test", "CPT01/1"])]:
        here = os.path.join(folder, "named-" + source + "-" + "".join(options[1:]).replace("/", "-"))
        os.makedirs(os.path.join(here, "site"))
        shutil.copy(os.path.join(DATA, source), os.path.join(here, "site", source))
        cpt = f'\n[cpt]\nfile = "site/{source}"\n'
        if options:
            cpt += f'test = "{options[1]}"\n'
        report = labelled_report(here, head + cpt, folder)
        if options == ["--test", "CPT01/1"]:
            check(report != typed, "another test's points give the same report")
        else:
            check(report == typed, f"{source}: the report differs from the typed points' run")


def case_a_named_file_with_more_points_is_averaged_with_a_note(folder):
    # 2001 readings 0 to 2000 m: averaged to 1000 points, and the run says so on its error stream
    # (the check's report may go to the standard output).
    with open(os.path.join(folder, "long.csv"), "w") as f:
        f.write("depth (m),qc (kPa)\n")
        for d in range(2001):
            f.write(f"{d},{10 * d}\n")
    with open(os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.toml")) as f:
        text = f.read()
    with open(os.path.join(folder, "pile.toml"), "w") as f:
        f.write(text[:text.index("\n[cpt]")] + '\n[cpt]\nfile = "long.csv"\n')
    result = run(["convert", "pile.toml", "--to", "deck", "-o", "pile.dat"], folder)
    check(result.returncode == 0, result.stderr)
    check("quarn: note: long.csv, test long.csv: 2001 readings are more than the 1000 points a run "
          "takes: averaged over 1000 equal depth windows" in result.stderr, result.stderr)
    check(len(read_cpt(os.path.join(folder, "pile.cpt"))) == 1000, "not 1000 points")


def case_more_points_than_a_run_takes_are_averaged(folder):
    # 2001 readings at 0, 1, ..., 2000 m, qc = 10 x depth kPa. 1000 windows of (2000 - 0) / 1000
    # = 2 m: window w holds the readings at 2w and 2w + 1 m -> depth 2w + 0.5, qc 20w + 5; the last
    # window, closed at 2000 m, holds 1998, 1999 and 2000 m -> depth 1999, qc 19990.
    with open(os.path.join(folder, "long.csv"), "w") as f:
        f.write("depth (m),qc (kPa)\n")
        for d in range(2001):
            f.write(f"{d},{10 * d}\n")
    result = run(["cpt", "import", "long.csv", "-o", "long.cpt"], folder)
    check(result.returncode == 0, result.stderr)
    check("2001 readings are more than the 1000 points a run takes: averaged over 1000 equal depth "
          "windows" in result.stdout, result.stdout)
    expected = [(2 * w + 0.5, 20 * w + 5) for w in range(999)] + [(1999, 19990)]
    same_points(read_cpt(os.path.join(folder, "long.cpt")), expected, "averaged")
    result = run(["cpt", "show", "long.csv"], folder)
    check("2001 points, depth 0 to 2000 m" in result.stdout and "averages" in result.stdout,
          result.stdout)


def case_show_lists_tests_depths_points_and_units(folder):
    expected = {
        "site.csv": ["site.csv: CSV, 1 test", "test site.csv: 31 points, depth 0 to 30 m",
                     "depth m, qc MPa, fs kPa"],
        "site.gef": ["site.gef: GEF, 1 test", "test S-CPT-01: 31 points, depth 0 to 30 m",
                     "qc MPa, fs MPa, depth m", "pre-excavated depth 0.5 m",
                     "surface level (#ZID) 31000, 1.25, 0.01"],
        "two_tests.ags": ["two_tests.ags: AGS4, 3 tests", "test CPT01/1: 3 points, depth 0.5 to 1.5 m",
                          "test CPT01/2: 31 points, depth 0 to 30 m", "test CPT02: 2 points",
                          "depth m, qc MPa, fs kPa, u2 kPa, qt MPa"],
    }
    for source, lines in expected.items():
        result = run(["cpt", "show", os.path.join(DATA, source)], folder)
        check(result.returncode == 0, result.stderr)
        for line in lines:
            check(line in result.stdout, f"{source}: no '{line}' in\n{result.stdout}")


def case_show_draws_the_chart_of_each_file(folder):
    """quarn cpt show --chart draws the chart of each hand-written file: without a soil profile,
    with a uniform unit weight and water depth, and with a run's labelled input; an AGS4 file of
    several tests gives one chart per test unless --test chooses one."""
    signatures = {".png": b"\x89PNG", ".svg": b"<?xml", ".pdf": b"%PDF"}

    def drawn(path):
        check(os.path.exists(path), f"no {path}")
        with open(path, "rb") as f:
            head = f.read(8)
        check(head.startswith(signatures[os.path.splitext(path)[1]]), f"{path}: {head!r}")

    profile_input = os.path.join(EXAMPLES, "pipe-cpt-si", "pipe-cpt-si.toml")
    for source, profile in (("site.gef", []), ("site.csv", ["--unit-weight", "18", "--water-depth", "2"]),
                            ("site.gef", ["--input", profile_input])):
        out = f"{os.path.splitext(source)[0]}{len(profile)}.png"
        result = run(["cpt", "show", os.path.join(DATA, source), "--chart", out, *profile], folder)
        check(result.returncode == 0, f"{source} {profile}: {result.stderr}")
        check(f"quarn: wrote ./{out}" in result.stdout, result.stdout)
        drawn(os.path.join(folder, out))
    for ext in (".svg", ".pdf"):
        result = run(["cpt", "show", os.path.join(DATA, "two_tests.ags"), "--chart", "ags" + ext,
                      "--unit-weight", "19"], folder)
        check(result.returncode == 0, result.stderr)
        for test in ("CPT01-1", "CPT01-2", "CPT02"):
            drawn(os.path.join(folder, f"ags-{test}{ext}"))
    result = run(["cpt", "show", os.path.join(DATA, "two_tests.ags"), "--test", "CPT01/2",
                  "--chart", "one.png"], folder)
    check(result.returncode == 0, result.stderr)
    drawn(os.path.join(folder, "one.png"))
    for options, said in ((["--chart", "x.gif"], "the chart must be a .png, .svg or .pdf file"),
                          (["--chart", "x.png", "--test", "CPT9"], 'no test "CPT9"'),
                          (["--chart", "x.png", "--input", "none.toml"], "none.toml")):
        result = run(["cpt", "show", os.path.join(DATA, "two_tests.ags"), *options], folder)
        check(result.returncode == 3 and said in result.stderr, f"{options}: {result.stderr}")
        check(not os.path.exists(os.path.join(folder, "x.png")), f"{options}: drawn")


# Files that cannot be used: the message names the file, the line and (where one is at fault) the
# column; nothing is written and the status is 3.
REFUSED = [
    ("repeat.csv", "depth (m),qc (MPa)\r\n1,2\r\n2,3\r\n2,4\r\n",
     "repeat.csv:4: depth 2 m repeats the depth 2 m of line 3; depths must increase"),
    ("back.csv", "Depth (m),Qc (MPa)\n1,2\n3,3\n2.5,4\n",
     "back.csv:4: depth 2.5 m goes back from the depth 3 m of line 3; depths must increase"),
    ("word.csv", "depth (m),qc (MPa),fs (kPa)\n1,2,3\n2,2.5x,3\n",
     'word.csv:3: column 2 (qc (MPa)): "2.5x" is not a number'),
    ("nounit.csv", "depth (m),qc,fs (kPa)\n1,2,3\n",
     'nounit.csv:1: column 2 (qc): no unit, as in "qc (MPa)"'),
    ("unit.csv", "depth (m),qc (MPa),fs (kN)\n1,2,3\n",
     'unit.csv:1: column 3 (fs (kN)): unit "kN" not known'),
    ("noqc.csv", "depth (m),fs (kPa)\n1,2\n", "noqc.csv:1: no qc column in the header"),
    ("noqc.gef", "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, penetration length, 1\n"
                 "#COLUMNINFO= 2, MPa, local friction, 3\n#EOH=\n1 2\n",
     "noqc.gef:4: no #COLUMNINFO of quantity 2 (cone resistance)"),
    ("back.gef", "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, penetration length, 1\n"
                 "#COLUMNINFO= 2, MPa, cone resistance, 2\n#EOH=\n1.0 2\n0.9 3\n",
     "back.gef:6: depth 0.9 m goes back from the depth 1 m of line 5"),
    ("word.gef", "#GEFID= 1, 1, 0\n#COLUMNINFO= 1, m, penetration length, 1\n"
                 "#COLUMNINFO= 2, MPa, cone resistance, 2\n#EOH=\n1.0 2\n1.1 x3\n",
     'word.gef:6: column 2 (cone resistance): "x3" is not a number'),
    ("nounit.ags", '"GROUP","SCPT"\n"HEADING","LOCA_ID","SCPG_TESN","SCPT_DPTH","SCPT_RES"\n'
                   '"UNIT","","","","MPa"\n"DATA","A","1","1.0","2"\n',
     "nounit.ags:3: column 4 (SCPT_DPTH): no unit"),
    ("noresult.ags", '"GROUP","SCPT"\n"HEADING","LOCA_ID","SCPG_TESN","SCPT_DPTH"\n'
                     '"UNIT","","","m"\n"DATA","A","1","1.0"\n',
     "noresult.ags:3: SCPT group without a SCPT_RES heading"),
]


def case_unusable_files_are_refused_with_file_line_and_column(folder):
    for name, text, expected in REFUSED:
        with open(os.path.join(folder, name), "w", newline="") as f:
            f.write(text)
        result = run(["cpt", "import", name, "-o", "out.cpt"], folder)
        check(result.returncode == 3, f"{name}: status {result.returncode}")
        check(expected in result.stderr, f"{name}: {result.stderr}")
        check(not os.path.exists(os.path.join(folder, "out.cpt")), f"{name}: written")
        result = run(["cpt", "show", name], folder)
        check(result.returncode == 3 and expected in result.stderr, f"show {name}: {result.stderr}")


if __name__ == "__main__":
    sys.exit(cli_harness.main(globals(), 4))
