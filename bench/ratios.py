#!/usr/bin/env python3
"""Turns JSON outputs of bench_operations into a Markdown table of medians and ratios.

    ratios.py run1.json [run2.json ...]

Medians in milliseconds are those of the last run; one ratio column per run.
"""
import json
import sys

OPERATIONS = [
    "ConvertToGray", "HistogramEqualization", "LinearTransform", "LogTransform",
    "GammaTransform", "Erosion", "Dilation", "FixedThreshold", "AdaptiveThreshold",
    "RegionGrowing", "SobelEdge", "CannyEdge", "MeanFilter", "MedianFilter", "GaussianFilter",
]
POINT_TRANSFORMS = {"LinearTransform", "LogTransform", "GammaTransform"}


def target(operation, cores):
    if operation in POINT_TRANSFORMS:
        return 1.3, "1.3"
    if operation == "RegionGrowing":
        return 1.2, "1.2"
    if operation == "MedianFilter":
        return 1.5 / min(cores, 8), f"1.5/{min(cores, 8)}"
    return 1.1, "1.1"


def medians_of(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    medians = {}
    for run in data["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        operation, size, side = run["run_name"].split("/")[:3]
        medians.setdefault((operation, size), {})[side] = run["real_time"]
    return data["context"]["num_cpus"], medians


def main(paths):
    runs = [medians_of(path) for path in paths]
    cores, last = runs[-1]
    sizes = sorted({size for _, size in last}, key=lambda name: -float(name.rstrip("MP")))
    ratio_heads = " | ".join(f"ratio, run {i + 1}" for i in range(len(runs)))
    print(f"{cores} cores\n")
    print(f"| operation | picture | ours (ms) | reference (ms) | {ratio_heads} | target | met |")
    print("|---|---|---:|---:|" + "---:|" * len(runs) + "---:|---|")
    for size in sizes:
        for operation in OPERATIONS:
            key = (operation, size)
            if key not in last:
                continue
            limit, text = target(operation, cores)
            ratios = [m[key]["ours"] / m[key]["reference"] for _, m in runs if key in m]
            met = "yes" if all(r <= limit for r in ratios) else "**no**"
            cells = " | ".join(f"{r:.2f}" for r in ratios)
            print(f"| {operation} | {size} | {last[key]['ours']:.2f} | "
                  f"{last[key]['reference']:.2f} | {cells} | ≤ {text} | {met} |")


if __name__ == "__main__":
    main(sys.argv[1:])
