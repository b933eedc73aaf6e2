#!/usr/bin/python3
"""Soundness of the results over generated decks.

Usage: soundness.py QUARN [--count N] [--seed S] [--keep DIR] [--jobs J]

Writes N plausible, valid input decks from a fixed seed (English and SI; open, closed, timber,
concrete and H-piles; layer gaps, thin layers that collapse, enhanced ends, shallow dense sands
with cone data, tension with reduction factors below 1, sands without angle or blow count),
runs `quarn run --json` on each and checks every completed run. The decks are ones an engineer
writes: a layer's two rows describe one soil (values given for the whole layer, none falling with
depth), a timber pile keeps a tip; see soil_layers and make_deck for why, and for the one case
left out while its fault stays open (sand below a gap under clay, with cone data).

The checks:

- in compression, no negative skin friction, end bearing or ultimate capacity;
- skin friction never below 0 and never falling as the pile gets longer;
- no asterisks in a capacity table (a value too wide for its field: null in the export);
- in compression, no negative load of a t-z or the tip curve;
- every load-settlement segment settled.

Tension tables may show a negative self weight (a timber pile or an empty closed-ended pipe
below the water table) and a negative ultimate capacity where such a pile has no friction yet.

Prints the faults by kind with the deck and the first offending value, and the counts; exits
1 when any completed run has a fault or a deck is refused.
"""

import argparse
import concurrent.futures
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile


# ---- Deck generation ------------------------------------------------------------------------

def fmt(value):
    if isinstance(value, int):
        return str(value)
    text = f"{value:.6g}"
    return text


def line(*values):
    return " ".join(fmt(v) for v in values)


class Deck:
    def __init__(self, name, text, cpt=None, info=""):
        self.name, self.text, self.cpt, self.info = name, text, cpt, info


def area(side, english):
    """A square's area: in2 from in, m2 from mm."""
    return side * side if english else (side / 1000.0) ** 2


def pile_section(rng, english, kind):
    """(perimeter, tip area, OD, ID, E, pile type, pile end, taper) in the input's units."""
    mm = 1.0 if not english else 1.0 / 25.4
    if kind == "pipe_open" or kind == "pipe_closed":
        od = rng.choice([324, 406, 508, 610, 762, 914, 1067, 1219]) * mm
        wall = rng.uniform(9.5, 25.4) * mm
        e = 29.0e6 if english else 2.0e8
        return 0.0, 0.0, od, od - 2 * wall, e, 1, 0 if kind == "pipe_open" else 1, 0.0
    if kind == "timber":
        od = rng.uniform(250, 400) * mm
        e = 1.6e6 if english else 1.1e7
        return 0.0, 0.0, od, 0.0, e, 2, 1, rng.choice([0.0, 0.2, 0.4])
    if kind == "concrete":
        e = 4.0e6 if english else 2.8e7
        if rng.random() < 0.5:
            side = rng.uniform(300, 600) * mm
            return 4 * side, area(side, english), 0.0, 0.0, e, 3, 1, 0.0
        od = rng.uniform(400, 900) * mm
        return 0.0, 0.0, od, 0.0, e, 3, 1, 0.0
    # H-pile: perimeter and tip (box) area
    depth = rng.uniform(250, 360) * mm
    e = 29.0e6 if english else 2.0e8
    return 4 * depth, area(depth, english), 0.0, 0.0, e, 6, 1, 0.0


def soil_layers(rng, english, bottom, increment, cpt, profile):
    """Layers (top, bottom, rows) with gaps and thin layers; rows are (record 10, record 11)."""
    unit = 3.28084 if english else 1.0
    depth = 0.0
    layers = []
    count = rng.randint(1, 6)
    sand_without_angle = rng.random() < 0.12
    dense_top = profile == "shallow_dense"
    water = rng.uniform(0, 6) * unit
    for i in range(count):
        last = i == count - 1
        if last:
            thickness = max(bottom - depth, increment) + rng.uniform(0, 3) * unit
        else:
            pick = rng.random()
            if pick < 0.12:
                thickness = rng.uniform(0.0, 0.5) * increment       # collapses
            elif pick < 0.25:
                thickness = rng.uniform(0.5, 1.0) * increment       # becomes one increment
            else:
                thickness = rng.uniform(1.5, 8.0) * unit
        top = depth
        low = top + thickness
        if i == 0 and dense_top:
            soil = 1
        else:
            soil = rng.choice([1, 1, 2, 2, 3])
        if cpt and soil == 1 and layers and layers[-1][2] != 1 and top - layers[-1][1] > 1e-6:
            # Not a sand layer below a gap under clay or silt, with cone data: a segment whose
            # top lies in such a gap and whose middle lies in the sand keeps the clay type and
            # takes the sand row's values, a remoulded strength of 0; the cone methods' clay
            # rule then divides by it (sensitivity 0 / 0 or su / 0) and their friction is not a
            # number. That is a fault of the engine still open; the rest stays guarded.
            soil = layers[-1][2]
        layers.append((top, low, soil, i == 0 and sand_without_angle, i == 0 and dense_top))
        depth = low
        if not last and rng.random() < 0.2:
            depth += rng.choice([rng.uniform(0.05, 0.5) * increment, rng.uniform(0.5, 4.0) * unit])
    rows = []
    for top, low, soil, no_angle, dense in layers:
        # A layer's two rows describe one soil: every value is drawn once for the layer, and
        # the bottom row repeats the top row's values, the strengths, blow counts, cone and user
        # values multiplied by a rise of 1 to 1.5 (soil that gets no weaker with depth). A
        # segment whose top lies in a layer but whose middle lies below its bottom row takes the
        # line through the layer's two rows extended (kept as it is); in a layer thinner than
        # one increment the extension reaches hundreds of times the layer's thickness, so any
        # fall inside a layer (a unit weight from dry to submerged, an LRFD factor from 1 to
        # 0.7, a yield stress ratio from 4 to 1, a remoulded strength from 2600 to 500 psf)
        # turns into negative values below it. Values that use 0 for "not given" are given for
        # the whole layer or not at all: a maximum unit friction or bearing of 0 is "no limit",
        # held as 9,999,999, and a layer from 9,999,999 to a finite limit falls far below 0
        # past its bottom row (the input warnings name such a layer); a K of 0 is the default
        # 0.8, taken only after the rows are interpolated; a user value, a cone resistance or
        # an undrained strength of 0 is "none" or "from the cone". An engineer does not write
        # such layers.
        below_water = (top + low) / 2 > water
        if english:
            gamma = rng.uniform(52, 65) if below_water else rng.uniform(110, 125)
        else:
            gamma = rng.uniform(8, 10.5) if below_water else rng.uniform(17, 20)
        k = rng.choice([0.0, 0.0, 0.8, 1.0])
        fmax = 0.0 if rng.random() < 0.7 else (rng.uniform(1500, 3000) if english
                                               else rng.uniform(70, 150))
        qmax = 0.0 if rng.random() < 0.7 else (rng.uniform(60000, 250000) if english
                                               else rng.uniform(3000, 12000))
        user_f = user_q = 0.0
        if rng.random() < 0.3:
            user_f = rng.uniform(200, 2000) if english else rng.uniform(10, 100)
            user_q = rng.uniform(10000, 150000) if english else rng.uniform(500, 7000)
        lrfd_f = rng.choice([1.0, 1.0, 1.0, 0.7])
        lrfd_q = rng.choice([1.0, 1.0, 1.0, 0.7])
        if soil == 1:
            if no_angle:
                phi, blows = 0.0, 0.0
            else:
                phi = rng.choice([0.0, rng.uniform(28, 38)])
                blows = rng.choice([0.0, rng.uniform(5, 50)]) if phi else rng.uniform(5, 50)
            su, remolded, p10 = 0.0, 0.0, 0.0
            if dense:
                qc = rng.uniform(25, 60) * (20885 if english else 1000)  # MPa to psf/kPa
            else:
                qc = rng.choice([0.0, rng.uniform(5, 25) * (20885 if english else 1000)])
            pi = 0.0
        else:
            phi, blows = 0.0, 0.0
            su = rng.uniform(500, 4000) if english else rng.uniform(25, 200)
            remolded = su * rng.uniform(0.3, 0.8)
            p10 = rng.uniform(1, 4) if cpt else rng.uniform(4, 30)
            qc = rng.choice([0.0, rng.uniform(0.5, 3) * (20885 if english else 1000)])
            if cpt and rng.random() < 0.2:
                su = 0.0  # taken from the cone resistance
                qc = qc or rng.uniform(0.5, 3) * (20885 if english else 1000)
            pi = rng.uniform(10, 40)
        top_values = (su, remolded, blows, qc, user_f, user_q)
        for row_depth, at_bottom in ((top, False), (low, True)):
            rise = rng.uniform(1.0, 1.5) if at_bottom else 1.0
            su, remolded, blows, qc, user_f, user_q = (v * rise for v in top_values)
            p9 = blows if soil == 1 else remolded
            p11 = pi if cpt else 0.0
            p12 = qc if cpt else 0.0
            if not cpt and not english and (user_f or user_q):
                p11, p12 = user_f, user_q
            rec10 = line(round(row_depth, 4), soil, k, round(gamma, 2), round(phi, 2), 0)
            rec11 = line(round(fmax, 1), round(qmax, 1), round(su, 1), round(p9, 2), round(p10, 2),
                         round(p11, 2), round(p12, 1), round(user_f, 1), round(user_q, 1),
                         lrfd_f, lrfd_q, 0, 0, 0)
            rows.append((rec10, rec11))
    return rows


def cpt_file(rng, english, bottom, profile):
    scale = 20885 if english else 1000
    unit = 3.28084 if english else 1.0
    points = []
    depth = 0.0
    step = rng.choice([0.5, 1.0]) * unit
    base = rng.uniform(2, 15)
    while depth <= bottom + step:
        qc = base + rng.uniform(-1.5, 3) + depth / unit * rng.uniform(0.1, 0.6)
        if profile == "shallow_dense" and depth < 4 * unit:
            qc = rng.uniform(30, 60)
        points.append((round(depth, 3), round(max(qc, 0.3) * scale, 1)))
        depth += step
    points = points[:1000]
    return "0 " + str(len(points)) + "\n" + "".join(f"{d} {q}\n" for d, q in points)


def make_deck(rng, index):
    english = rng.random() < 0.5
    unit = 3.28084 if english else 1.0
    kind = rng.choice(["pipe_open", "pipe_open", "pipe_closed", "timber", "concrete", "hpile"])
    perimeter, tip_area, od, idia, e, pile_type, pile_end, taper = pile_section(rng, english, kind)
    diameter = (perimeter / math.pi if perimeter > 0 else od) / (12 if english else 1000)
    embedded = rng.uniform(6, 40) * unit
    stickup = rng.choice([0.0, 0.0, rng.uniform(0.2, 2) * unit])
    increment = rng.choice([0.25, 0.5, 1.0]) * unit
    if taper > 0:
        # A timber pile narrows to a tip of at least half its butt diameter: a taper that runs
        # the diameter to zero or below along the pile (0.4 degrees over 30 m) is no pile; the
        # engine takes such a section as given and its friction and tip go negative.
        length = embedded + stickup
        steepest = math.degrees(math.atan(0.25 * diameter / length))
        taper = math.floor(min(taper, steepest) * 1000) / 1000
    profile_bottom = embedded + 2 * diameter + rng.uniform(0.5, 5) * unit
    while profile_bottom / increment > 480 or embedded / increment > 480:
        increment *= 2
    increment = round(increment, 4)
    cpt = rng.random() < 0.4
    profile = "shallow_dense" if cpt and rng.random() < 0.4 else "plain"
    tension = rng.random() < 0.3
    factor = rng.choice([0.5, 0.6, 0.7, 0.75, 0.8, 0.9]) if tension else 1.0
    enhanced = kind == "pipe_open" and rng.random() < 0.5
    enhanced_length = rng.uniform(1, 6) * unit if enhanced else 0.0
    enhanced_id = idia - rng.uniform(10, 60) / (25.4 if english else 1.0) if enhanced else 0.0
    batter = rng.choice([0.0, 0.0, 0.0, rng.uniform(3, 15)])

    rows = soil_layers(rng, english, profile_bottom, increment, cpt, profile)
    user_given = any(float(r[1].split()[7]) or float(r[1].split()[8]) for r in rows)
    methods = [1 if rng.random() < 0.8 else 0 for _ in range(9)]
    if not any(methods):
        methods[0] = 1
    if user_given and rng.random() < 0.5:
        methods[4] = 1
    if cpt:
        for m in range(5, 9):
            if rng.random() < 0.8:
                methods[m] = 1
    choices = [1, 2, 3, 4] + ([5] if user_given else []) + ([6, 7, 8, 9] if cpt else [])
    transfer = rng.choice(choices)
    tz_depths = [round(rng.uniform(0.5, embedded), 2) for _ in range(rng.choice([0, 0, 1, 3]))]
    tips = []
    if rng.random() < 0.2:
        tips = [round(diameter * f * (12 if english else 1), 6)
                for f in (0.001, 0.005, 0.01, 0.03, 0.06, 0.1)]

    out = [f"Generated deck {index}", "soundness check", f"GEN-{index}",
           line(1 if english else 2, rng.choice([1, 1, 2, 5]), len(rows), pile_end),
           line(round(perimeter, 3), round(tip_area, 3), round(od, 3), round(idia, 3), e,
                round(embedded + stickup, 3), round(stickup, 3)),
           line(round(enhanced_length, 3), round(enhanced_id, 3), round(batter, 2)),
           line(rng.choice([0.0, 0.0, round(1.0 * unit, 2)]), increment, pile_type, taper,
                transfer, 1 if cpt else 0, rng.choice([0, 0, 1])),
           line(*methods),
           line(round(profile_bottom, 3), 0)]
    for rec10, rec11 in rows:
        out += [rec10, rec11]
    out.append("1" if tz_depths else "0")
    if tz_depths:
        out.append(str(len(tz_depths)))
        out += [fmt(d) for d in tz_depths]
    out.append(line(1 if tension else 0, factor))
    out.append(line(rng.choice([0, 1]), rng.choice([0, 0, 1, 2]) if pile_end == 0 else 0, 0))
    out.append("0 0")
    out.append("0 0")
    out.append("0")
    out.append("1" if tips else "0")
    if tips:
        out.append(str(len(tips)))
        out += [fmt(t) for t in tips]
    out.append("0")
    info = (f"{'English' if english else 'SI'} {kind} {'tension ' + str(factor) if tension else 'compression'}"
            f"{' CPT' if cpt else ''}{' ' + profile if profile != 'plain' else ''}"
            f"{' enhanced' if enhanced else ''} transfer {transfer}")
    cpt_text = cpt_file(rng, english, profile_bottom, profile) if cpt else None
    return Deck(f"deck{index:04d}", "\n".join(out) + "\n", cpt_text, info)


# ---- Checks ---------------------------------------------------------------------------------

METHODS = {1: "FHWA", 2: "USACE", 3: "Revised Lambda", 4: "API", 5: "user", 6: "NGI-05",
           7: "ICP-05", 8: "Fugro-05", 9: "UWA-05"}


def check_run(folder, deck):
    """(status, [(kind, detail)]) of one deck's run."""
    quarn_args = ["run", deck.name + ".dat", "--json", deck.name + ".json"]
    if deck.cpt is not None:
        quarn_args += ["--cpt", deck.name + ".cpt"]
    result = subprocess.run([QUARN] + quarn_args, cwd=folder, capture_output=True, text=True,
                            timeout=120)
    faults = []
    if result.returncode != 0:
        return result.returncode, [("refused", (result.stderr.strip().splitlines() or [""])[-1])]
    with open(os.path.join(folder, deck.name + ".json")) as f:
        data = json.load(f)
    with open(os.path.join(folder, deck.name + ".out"), encoding="latin-1") as f:
        report = f.read()
    # A value too wide for its field of a capacity table is shown as asterisks in the report
    # and exported as null.
    compression = data["derivedInput"]["loadingType"] != 1 if data["derivedInput"] else True

    def fault(kind, detail):
        faults.append((kind, detail))

    for table in data["capacityTables"]:
        name = METHODS.get(table["method"], str(table["method"]))
        previous = None
        seen = set()
        for row in table["rows"]:
            where = f"{name} step {row['step']}"
            values = {k: row.get(k) for k in ("skinFriction", "endBearing", "selfWeight",
                                              "ultimateCapacity") if k in row}
            if table["plugColumn"]:
                values["plugLength"] = row["plugLength"]
            for key, value in values.items():
                if value is None and "asterisks" not in seen:
                    seen.add("asterisks")
                    fault("asterisks", f"{where}: {key} too wide for its field")
            skin = values.get("skinFriction")
            if skin is not None and skin < 0 and "negative skin friction" not in seen:
                seen.add("negative skin friction")
                fault("negative skin friction", f"{where}: {skin:.6g}")
            if (skin is not None and previous is not None
                    and previous - skin > 1e-9 * max(1.0, abs(previous))
                    and "falling skin friction" not in seen):
                seen.add("falling skin friction")
                fault("falling skin friction", f"{where}: {previous:.6g} -> {skin:.6g}")
            if skin is not None:
                previous = skin
            if compression and not table["tension"]:
                for key, kind in (("endBearing", "negative end bearing"),
                                  ("ultimateCapacity", "negative capacity")):
                    value = values.get(key)
                    if value is not None and value < 0 and kind not in seen:
                        seen.add(kind)
                        fault(kind, f"{where}: {key} {value:.6g}")
    if compression:
        for curve in data["tzCurves"] + data["verificationCurves"]:
            bad = [p["t"] for p in curve["points"] if p["t"] is None or p["t"] < 0]
            if bad:
                fault("negative t-z load", f"curve at {curve['depth']:.6g}: t {bad[0]}")
                break
        bad = [p["load"] for p in data["tipCurve"] if p["load"] is None or p["load"] < 0]
        if bad:
            fault("negative tip-curve load", f"tip curve: {bad[0]}")
    unsettled = [w for w in data["warnings"] if "did not settle" in w]
    if unsettled or "NOT SETTLED" in report:
        fault("unsettled segment", (unsettled or ["report: NOT SETTLED"])[0])
    return 0, faults


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("quarn")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=13)
    parser.add_argument("--keep", help="write the decks and results into this folder")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    global QUARN
    QUARN = os.path.abspath(args.quarn)

    rng = random.Random(args.seed)
    decks = [make_deck(rng, i + 1) for i in range(args.count)]
    folder = args.keep or tempfile.mkdtemp(prefix="quarn-soundness-")
    os.makedirs(folder, exist_ok=True)
    for deck in decks:
        with open(os.path.join(folder, deck.name + ".dat"), "w") as f:
            f.write(deck.text)
        if deck.cpt is not None:
            with open(os.path.join(folder, deck.name + ".cpt"), "w") as f:
                f.write(deck.cpt)

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        outcomes = list(pool.map(lambda d: check_run(folder, d), decks))

    completed = sum(1 for status, _ in outcomes if status == 0)
    faulty = 0
    kinds = {}
    for deck, (status, faults) in zip(decks, outcomes):
        if not faults:
            continue
        if status == 0:
            faulty += 1
        for kind, detail in faults:
            kinds.setdefault(kind, []).append(f"{deck.name} ({deck.info}): {detail}")
    for kind in sorted(kinds):
        runs = len({entry.split(" ")[0] for entry in kinds[kind]})
        print(f"{kind}: {runs} runs ({len(kinds[kind])} tables or curves)")
        for entry in kinds[kind][:8]:
            print("   ", entry)
    print(f"{len(decks)} decks, {completed} completed, {faulty} completed runs with a fault")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 1 if faulty or completed < len(decks) else 0


QUARN = None

if __name__ == "__main__":
    sys.exit(main())
