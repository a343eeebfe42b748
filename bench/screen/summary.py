#!/usr/bin/env python3
"""Medians of the screen benchmark's raw times (times.tsv of latency.sh) as a Markdown table.

    summary.py TIMES.tsv            one run
    summary.py BEFORE.tsv AFTER.tsv two runs side by side, with after / before
"""
import statistics
import sys
from collections import OrderedDict


def read(path):
    times, facts = OrderedDict(), {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            size, what, value = line.rstrip("\n").split("\t")
            if what.startswith("peak") or what == "colour bytes":
                facts[(size, what)] = float(value)
            else:
                times.setdefault((size, what), []).append(None if value == "none" else float(value))
    return times, facts


def median(values):
    good = [v for v in values if v is not None]
    return statistics.median(good) if good else None


def cell(seconds):
    return "—" if seconds is None else f"{seconds * 1000:.0f}"


def main(paths):
    runs = [read(p) for p in paths]
    keys = list(runs[-1][0].keys())
    head = ["picture", "what"] + [f"{'before' if len(runs) == 2 and i == 0 else 'after' if len(runs) == 2 else 'median'} (ms)" for i in range(len(runs))]
    if len(runs) == 2:
        head.append("after / before")
    print("| " + " | ".join(head) + " |")
    print("|" + "---|" * 2 + "---:|" * (len(head) - 2))
    for key in keys:
        medians = [median(r[0].get(key, [])) for r in runs]
        row = [f"{key[0]} MP", key[1]] + [cell(m) for m in medians]
        if len(runs) == 2:
            row.append("—" if None in medians else f"{medians[1] / medians[0]:.2f}")
        counts = {len(r[0].get(key, [])) for r in runs}
        print("| " + " | ".join(row) + " |")
    print()
    print("| picture | peak memory | " + " | ".join("before" if len(runs) == 2 and i == 0 else "after" if len(runs) == 2 else "MB" for i in range(len(runs))) + " |")
    print("|---|---|" + "---:|" * len(runs))
    for size in sorted({k[0] for k in runs[-1][1]}):
        colour = runs[-1][1].get((size, "colour bytes"))
        for what in ("peak after open", "peak after open and colour command"):
            values = [r[1].get((size, what)) for r in runs]
            cells = [("—" if v is None else f"{v:.0f} MB ({v / colour:.2f} ×)") for v in values]
            print(f"| {size} MP | {what} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main(sys.argv[1:])
