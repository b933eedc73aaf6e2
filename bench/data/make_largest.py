#!/usr/bin/env python3
"""Writes the benchmark's largest valid cases beside this script (deterministic).

largest.dat / largest.cpt: SI open pipe pile in compression, 0.1 m increment over a 50 m profile
(500 segments), every step listed (output interval 1, 495 steps), all nine methods with CPT
data (1000 points), 80 soil rows (40 layers of sand, clay and silt), 100 verification depths,
100 t-z modifier rows, 100 cross-section rows, 20 tip movements and tip curve modifiers.

largest-english.dat / largest-english.cpt: the same counts in English units, on a battered
open pipe pile with an enhanced end section, in tension.
"""
from pathlib import Path

HERE = Path(__file__).resolve().parent
LAYERS = 40


def soil_rows(english, thickness):
    rows = []
    for layer in range(LAYERS):
        top = layer * thickness
        kind = (1, 1, 2, 3)[layer % 4]
        if english:  # pcf; psf
            weight = 115.0 if layer < 2 else 60.0 + 0.1 * layer
        else:  # kN/m3; kPa
            weight = 19.0 if layer < 2 else 9.5 + 0.02 * layer
        for at in (0, 1):
            depth = top + at * thickness
            if kind == 1:
                first = f"{depth:g} 1 0 {weight:g} {32 + (layer % 5):g} 0"
                blows = 15 + layer + at
                user = (f"{400 + 20 * layer:g} {80000 + 1000 * layer:g}" if english
                        else f"{20 + layer:g} {4000 + 50 * layer:g}")
                second = f"0 0 0 {blows} 0 0 0 {user} 1 1 0 0 0"
            else:
                su = (800 + 12 * depth) if english else (40 + 4 * depth)
                user = (f"{600 + 20 * layer:g} {12000 + 400 * layer:g}" if english
                        else f"{30 + layer:g} {600 + 20 * layer:g}")
                first = f"{depth:g} {kind} 0 {weight:g} 0 0"
                second = f"0 0 {su:g} {su / 3:g} {2 + layer % 3} 25 0 {user} 1 1 0 0 0"
            rows.append((first, second))
    return rows


def input_deck(english):
    if english:
        head = [
            "Largest valid case, English units: battered open pipe pile in tension",
            "Quarn benchmark",
            "BENCH-LARGEST-ENGLISH",
            f"1 1 {2 * LAYERS} 0",
            "0 0 24 22.5 29000000 245 5",   # 240 ft embedded
            "10 20 10",                     # enhanced end 10 ft, 20 in inside; batter 10 degrees
            "0 0.5 1 0 6 1 0",              # increment 0.5 ft; pipe; load transfers by NGI; CPT
            "1 1 1 1 1 1 1 1 1",
            "250 0",                        # profile bottom 250 ft: 500 segments
        ]
        thickness, tz_depth, section_step, modifier_step = 6.25, (2.0, 2.35), 2.45, 2.5
        movements = [f"{0.01 * (k + 1) ** 2:g}" for k in range(20)]  # in
        tension = "1 0.8"
    else:
        head = [
            "Largest valid case: 500 segments, every step listed, all nine methods with CPT data",
            "Quarn benchmark",
            "BENCH-LARGEST",
            f"2 1 {2 * LAYERS} 0",
            "0 0 273 247 2.1E8 50.4 1",     # 49.4 m embedded
            "0 0 0",
            "0 0.1 1 0 7 1 0",              # increment 0.1 m; pipe; load transfers by ICP; CPT
            "1 1 1 1 1 1 1 1 1",
            "50 0",                         # profile bottom 50 m: 500 segments
        ]
        thickness, tz_depth, section_step, modifier_step = 1.25, (0.45, 0.49), 0.504, 0.5
        movements = [f"{0.0005 * (k + 1) ** 2:g}" for k in range(20)]  # m
        tension = "0 1.0"
    lines = list(head)
    for first, second in soil_rows(english, thickness):
        lines += [first, second]
    lines += ["1", "100"] + [f"{tz_depth[0] + tz_depth[1] * k:.2f}" for k in range(100)]
    lines += [tension, "0 0 0", "100 2"]
    if english:
        lines += [f"{section_step * k:.3f} {16 + 0.05 * k:g}" for k in range(100)]
    else:
        lines += [f"{section_step * k:.3f} {0.0103 - 0.00001 * k:.6f}" for k in range(100)]
    lines += ["0 0", "1", "100"]
    lines += [f"{modifier_step * k:g} {1.0 + 0.001 * k:g} {1.0 + 0.002 * k:g}" for k in range(100)]
    lines += ["1", "20"] + movements
    lines += ["1", "1.1 0.9"]
    return "\n".join(lines) + "\n"


def cpt_deck(english):
    lines = ["1 1000"]
    for k in range(1000):
        if english:  # ft; ksf
            z = 0.25 * k
            lines.append(f"{z:.2f} {60 + 1.6 * z + 30 * ((k // 40) % 3):g}")
        else:  # m; kPa
            z = 0.05 * k
            lines.append(f"{z:.2f} {3000 + 400 * z + 1500 * ((k // 40) % 3):g}")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    for name, english in (("largest", False), ("largest-english", True)):
        (HERE / f"{name}.dat").write_text(input_deck(english))
        (HERE / f"{name}.cpt").write_text(cpt_deck(english))
