#!/usr/bin/env python3
"""The labelled input from the command line: quarn convert and quarn run on .toml and .json files.

Usage: labelled_cli_test.py QUARN EXAMPLES_DIR BENCH_DATA_DIR CASE
"""
import os
import shutil
import subprocess
import sys
import tempfile

QUARN, EXAMPLES, BENCH = sys.argv[1], sys.argv[2], sys.argv[3]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(args, cwd):
    return subprocess.run([QUARN] + args, cwd=cwd, capture_output=True, text=True, timeout=600)


def read(path):
    with open(path, "rb") as f:
        return f.read()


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


# The header lines that name the input file and its folder, and the time of the run.
VARYING = (b"Path to file locations", b"Name of input data file", b"Date:")


def same_report(deck_report, other_report):
    a = [l for l in read(deck_report).split(b"\n") if not any(v in l for v in VARYING)]
    b = [l for l in read(other_report).split(b"\n") if not any(v in l for v in VARYING)]
    return a == b and len(a) > 100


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


def main():
    cases = {name[5:]: f for name, f in globals().items() if name.startswith("case_")}
    wanted = sys.argv[4:] or sorted(cases)
    failed = 0
    for name in wanted:
        with tempfile.TemporaryDirectory() as folder:
            try:
                cases[name](folder)
                print(f"ok   {name}")
            except Failure as e:
                failed += 1
                print(f"FAIL {name}: {e}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
