#!/usr/bin/env python3
"""The labelled input from the command line: quarn convert and quarn run on .toml and .json files.

Usage: labelled_cli_test.py QUARN EXAMPLES_DIR BENCH_DATA_DIR CASE
"""
import os
import shutil
import sys

import cli_harness
from cli_harness import check

QUARN, EXAMPLES, BENCH = sys.argv[1], sys.argv[2], sys.argv[3]


def run(args, cwd):
    return cli_harness.run(QUARN, args, cwd)


read = cli_harness.read_bytes


def decks():
    """(name, deck path, CPT path or None) of every example deck and both bench decks."""
    found = []
    for name in sorted(os.listdir(EXAMPLES)):
        deck = os.path.join(EXAMPLES, name, name + ".dat")
        if os.path.isfile(deck):
            cpt = os.path.join(EXAMPLES, name, name + ".cpt")
            found.append((name, deck, cpt if os.path.isfile(cpt) else None))
    for name in ("largest", "largest-english"):
        found.append((name, os.path.join(BENCH, name + ".dat"), os.path.join(BENCH, name + ".cpt")))
    return found


def same_report(deck_report, other_report):
    a = cli_harness.report_body(deck_report)
    return a == cli_harness.report_body(other_report) and len(a) > 100


def run_deck(folder, deck, cpt):
    os.makedirs(folder)
    shutil.copy(deck, os.path.join(folder, "pile.dat"))
    args = ["run", "pile.dat"]
    if cpt:
        shutil.copy(cpt, os.path.join(folder, "pile.cpt"))
        args += ["--cpt", "pile.cpt"]
    result = run(args, folder)
    check(result.returncode == 0, f"deck run: {result.returncode} {result.stderr}")


def case_decks_converted_run_as_their_decks(folder):
    """Deck -> TOML -> deck -> TOML: each form runs to the same report (but for the lines naming
    the input) and the same plot file, and the TOML written twice is the same text."""
    for name, deck, cpt in decks():
        base = os.path.join(folder, name)
        run_deck(os.path.join(base, "deck"), deck, cpt)
        for form in ("toml", "json"):
            out = os.path.join(base, form)
            os.makedirs(out)
            args = ["convert", deck, "--to", form, "-o", os.path.join(out, "pile." + form)]
            if cpt:
                args += ["--cpt", cpt]
            result = run(args, folder)
            check(result.returncode == 0, f"{name}: convert to {form}: {result.stderr}")
            result = run(["run", "pile." + form], out)
            check(result.returncode == 0, f"{name}: run {form}: {result.stderr}")
            check(same_report(os.path.join(base, "deck", "pile.out"), os.path.join(out, "pile.out")),
                  f"{name}: the {form} run's report differs from the deck's")
            check(read(os.path.join(base, "deck", "pile.plt")) == read(os.path.join(out, "pile.plt")),
                  f"{name}: the {form} run's plot file differs from the deck's")
        # Back to a deck (with its CPT file) and to TOML again: the same text.
        back = os.path.join(base, "back")
        os.makedirs(back)
        result = run(["convert", os.path.join(base, "toml", "pile.toml"), "--to", "deck",
                      "-o", os.path.join(back, "pile.dat")], folder)
        check(result.returncode == 0, f"{name}: convert to deck: {result.stderr}")
        check(os.path.isfile(os.path.join(back, "pile.cpt")) == (cpt is not None),
              f"{name}: the CPT file of the deck written back")
        args = ["convert", os.path.join(back, "pile.dat"), "--to", "toml", "-o",
                os.path.join(back, "again.toml")]
        if cpt:
            args += ["--cpt", os.path.join(back, "pile.cpt")]
        result = run(args, folder)
        check(result.returncode == 0, f"{name}: convert again: {result.stderr}")
        check(read(os.path.join(back, "again.toml")) == read(os.path.join(base, "toml", "pile.toml")),
              f"{name}: TOML from the deck written back differs")


def case_shipped_toml_examples_run_as_their_decks(folder):
    for name, deck, cpt in decks():
        toml = os.path.join(EXAMPLES, name, name + ".toml")
        if not deck.startswith(EXAMPLES):
            continue
        check(os.path.isfile(toml), f"{toml} is not shipped")
        base = os.path.join(folder, name)
        run_deck(os.path.join(base, "deck"), deck, cpt)
        out = os.path.join(base, "toml")
        os.makedirs(out)
        shutil.copy(toml, os.path.join(out, "pile.toml"))
        result = run(["run", "pile.toml"], out)
        check(result.returncode == 0, f"{name}: {result.stderr}")
        check("report pile.out" in result.stdout, result.stdout)
        check(b"Name of input data file     : pile.toml" in read(os.path.join(out, "pile.out")),
              f"{name}: the report's header does not name the TOML file")
        check(same_report(os.path.join(base, "deck", "pile.out"), os.path.join(out, "pile.out")),
              f"{name}: the shipped TOML's report differs from the deck's")


BAD = """units = "si"
[pile]
type = "steel_pipe"
outside_diameter = 914
modulus_of_elasticity = 2.1e8
total_length = 30
[analysis]
length_increment = 0.5
profile_bottom_depth = 40
[load_settlement]
load_transfer_method = "api"
[[soil.layers]]
top = 0.0
bottom = 40.0
type = "sand"
friction_angle = "3O"
"""


def case_refused_toml_writes_nothing_and_exits_3(folder):
    with open(os.path.join(folder, "pile.toml"), "w") as f:
        f.write(BAD)
    expected = 'pile.toml:16: soil layer 1, friction_angle: expected a number, got "3O"'
    result = run(["run", "pile.toml"], folder)
    check(result.returncode == 3, f"run: status {result.returncode}")
    check(expected in result.stderr, result.stderr)
    for form in ("deck", "json"):
        result = run(["convert", "pile.toml", "--to", form, "-o", "out"], folder)
        check(result.returncode == 3, f"convert: status {result.returncode}")
        check(expected in result.stderr, result.stderr)
    check(sorted(os.listdir(folder)) == ["pile.toml"], f"written: {os.listdir(folder)}")


def example_decks():
    return [(n, d, c) for n, d, c in decks() if d.startswith(EXAMPLES)]


def case_results_json_runs_again(folder):
    """A deck's run exported as JSON: running the results file gives the same report (but for the
    lines naming the input and its folder) and the same plot file."""
    for name, deck, cpt in example_decks():
        base = os.path.join(folder, name)
        run_deck(os.path.join(base, "deck"), deck, cpt)
        args = ["run", "pile.dat", "--report", "first.out", "--plot", "first.plt",
                "--json", "pile.json"] + (["--cpt", "pile.cpt"] if cpt else [])
        result = run(args, os.path.join(base, "deck"))
        check(result.returncode == 0, f"{name}: --json: {result.stderr}")
        again = os.path.join(base, "again")
        os.makedirs(again)
        shutil.copy(os.path.join(base, "deck", "pile.json"), os.path.join(again, "pile.json"))
        result = run(["run", "pile.json"], again)
        check(result.returncode == 0, f"{name}: run of the results file: {result.stderr}")
        check(b"Name of input data file     : pile.json" in read(os.path.join(again, "pile.out")),
              f"{name}: the report's header does not name the results file")
        check(same_report(os.path.join(base, "deck", "pile.out"), os.path.join(again, "pile.out")),
              f"{name}: the results file's report differs from the deck's")
        check(read(os.path.join(base, "deck", "pile.plt")) == read(os.path.join(again, "pile.plt")),
              f"{name}: the results file's plot data differ from the deck's")


def case_results_json_without_input_is_refused(folder):
    with open(os.path.join(folder, "old.json"), "w") as f:
        f.write('{"format": "quarn-results", "version": 2, "input": null}\n')
    result = run(["run", "old.json"], folder)
    check(result.returncode == 3, f"status {result.returncode}")
    check("old.json: input: a results file without the labelled input" in result.stderr,
          result.stderr)
    check(sorted(os.listdir(folder)) == ["old.json"], f"written: {os.listdir(folder)}")


def case_check_takes_labelled_inputs(folder):
    """quarn check of a TOML file and of a results file echoes what the check of the deck echoes;
    a refused TOML is named by its line and key."""
    name, deck, cpt = example_decks()[0]
    run_deck(os.path.join(folder, "deck"), deck, cpt)
    deck_folder = os.path.join(folder, "deck")
    args = ["check", "pile.dat"] + (["--cpt", "pile.cpt"] if cpt else [])
    by_deck = run(args, deck_folder)
    check(by_deck.returncode == 0, by_deck.stderr)
    run(["run", "pile.dat", "--json", "pile.json"] + (["--cpt", "pile.cpt"] if cpt else []),
        deck_folder)
    shutil.copy(os.path.join(EXAMPLES, name, name + ".toml"), os.path.join(deck_folder, "pile.toml"))

    def lines(text):
        return [l for l in text.split("\n") if not any(v.decode() in l for v in cli_harness.VARYING_REPORT_LINES)]

    for labelled in ("pile.toml", "pile.json"):
        result = run(["check", labelled], deck_folder)
        check(result.returncode == 0, f"{labelled}: {result.stderr}")
        check(f"Name of input data file     : {labelled}" in result.stdout, result.stdout)
        check(lines(result.stdout) == lines(by_deck.stdout) and len(lines(by_deck.stdout)) > 20,
              f"{labelled}: the check's echo differs from the deck's")
        result = run(["check", labelled, "--report", "echo.out"], deck_folder)
        check(result.returncode == 0 and "input accepted" in result.stdout, result.stdout)
    check(not os.path.exists(os.path.join(deck_folder, "echo.plt")), "check wrote plot data")
    with open(os.path.join(folder, "bad.toml"), "w") as f:
        f.write(BAD)
    result = run(["check", "bad.toml"], folder)
    check(result.returncode == 3, f"bad: status {result.returncode}")
    check('bad.toml:16: soil layer 1, friction_angle: expected a number, got "3O"' in result.stderr,
          result.stderr)


def case_batch_runs_labelled_inputs(folder):
    """A manifest naming a deck, its TOML form and a results file: the three reports agree (but for
    the lines naming the input) and a refused TOML fails its case alone."""
    name, deck, cpt = example_decks()[0]
    shutil.copy(deck, os.path.join(folder, "pile.dat"))
    cpt_field = ""
    if cpt:
        shutil.copy(cpt, os.path.join(folder, "pile.cpt"))
        cpt_field = "pile.cpt"
    shutil.copy(os.path.join(EXAMPLES, name, name + ".toml"), os.path.join(folder, "typed.toml"))
    result = run(["run", "pile.dat", "--report", "first.out", "--plot", "first.plt",
                  "--json", "results.json"] + (["--cpt", "pile.cpt"] if cpt else []), folder)
    check(result.returncode == 0, result.stderr)
    with open(os.path.join(folder, "bad.toml"), "w") as f:
        f.write(BAD)
    with open(os.path.join(folder, "cases.csv"), "w") as f:
        f.write(f"input,cpt\npile.dat,{cpt_field}\ntyped.toml,\nresults.json,\nbad.toml,\n")
    result = run(["batch", "cases.csv", "--summary", "summary.csv"], folder)
    check(result.returncode != 0, "a failed case must show in the status")
    def body(report):  # the report but for the header lines that name files
        return cli_harness.report_body(os.path.join(folder, report),
                                       also=(b"Name of output file", b"Name of plot"))

    for other in ("typed.out", "results.out"):
        check(body(other) == body("pile.out") and len(body(other)) > 100,
              f"{other} differs from the deck's report")
    check(read(os.path.join(folder, "pile.plt")) == read(os.path.join(folder, "typed.plt")),
          "the TOML case's plot data differ")
    summary = read(os.path.join(folder, "summary.csv")).decode()
    check("friction_angle: expected a number" in summary, summary)
    check(not os.path.exists(os.path.join(folder, "bad.out")), "a report for the refused input")
    # In memory: the three inputs give the same status and capacities.
    result = run(["batch", "cases.csv", "--summary-only", "--summary", "only.csv"], folder)
    rows = read(os.path.join(folder, "only.csv")).decode().splitlines()[1:]
    tails = [row.split(",", 3)[3] for row in rows[:3]]
    check(tails[0].startswith("0,") and tails == [tails[0]] * 3, "\n".join(rows))


if __name__ == "__main__":
    sys.exit(cli_harness.main(globals(), 4))
