#!/usr/bin/env python3
"""Medians of the screen benchmark's raw times (times.tsv of latency.sh) as Markdown tables.

    summary.py [NAME=]TIMES.tsv...   runs side by side; the last one over the first as a ratio
"""
import statistics
import sys
from collections import OrderedDict

PEAKS = ("peak after open", "peak after open and colour command")


def read(path):
    """Times per (size, what) in the order of their last round; peaks and colour bytes."""
    times, facts = OrderedDict(), {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            size, what, value = line.rstrip("\n").split("\t")
            if what in PEAKS or what == "colour bytes":
                facts[(size, what)] = float(value)
                continue
            times.setdefault((size, what), []).append(None if value == "none" else float(value))
            times.move_to_end((size, what))
    return times, facts


def median(values):
    good = [v for v in values if v is not None]
    return statistics.median(good) if good else None


def ms(seconds):
    return "—" if seconds is None else f"{seconds * 1000:.0f}"


def main(arguments):
    named = [a.split("=", 1) if "=" in a else [f"run {i + 1}", a] for i, a in enumerate(arguments)]
    columns = [name for name, _ in named]
    runs = [read(path) for _, path in named]
    head = ["picture", "what"] + [f"{c} (ms)" for c in columns]
    if len(runs) > 1:
        head.append(f"{columns[-1]} / {columns[0]}")
    print("| " + " | ".join(head) + " |")
    print("|---|---|" + "---:|" * (len(head) - 2))
    keys = sorted(runs[-1][0], key=lambda k: int(k[0]))  # stable: round order within a size
    for key in keys:
        medians = [median(r[0].get(key, [])) for r in runs]
        row = [f"{key[0]} MP", key[1]] + [ms(m) for m in medians]
        if len(runs) > 1:
            row.append("—" if None in (medians[0], medians[-1]) else f"{medians[-1] / medians[0]:.2f}")
        print("| " + " | ".join(row) + " |")
    print()
    print("| picture | peak memory (VmHWM) | " + " | ".join(columns) + " |")
    print("|---|---|" + "---:|" * len(runs))
    for size in sorted({k[0] for k in runs[-1][1]}, key=int):
        colour = runs[-1][1][(size, "colour bytes")]
        for what in PEAKS:
            values = [r[1].get((size, what)) for r in runs]
            cells = ["—" if v is None else f"{v:.0f} MB ({v / colour:.2f} ×)" for v in values]
            print(f"| {size} MP | {what} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
