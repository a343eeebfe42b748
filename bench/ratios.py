#!/usr/bin/env python3
"""Turns the JSON output of bench_operations into a Markdown table of medians and ratios.

    ratios.py result.json
"""
import json
import sys

POINT_TRANSFORMS = {"LinearTransform", "LogTransform", "GammaTransform"}
OPERATIONS = [
    "ConvertToGray", "HistogramEqualization", "LinearTransform", "LogTransform",
    "GammaTransform", "Erosion", "Dilation", "FixedThreshold", "AdaptiveThreshold",
    "RegionGrowing", "SobelEdge", "CannyEdge", "MeanFilter", "MedianFilter", "GaussianFilter",
]


def target(operation, cores):
    if operation in POINT_TRANSFORMS:
        return 1.3, "1.3"
    if operation == "RegionGrowing":
        return 1.2, "1.2"
    if operation == "MedianFilter":
        return 1.5 / min(cores, 8), f"1.5/{min(cores, 8)}"
    return 1.1, "1.1"


def main(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    cores = data["context"]["num_cpus"]
    medians = {}
    sizes = []
    for run in data["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        operation, size, side = run["run_name"].split("/")[:3]
        if size not in sizes:
            sizes.append(size)
        medians.setdefault((operation, size), {})[side] = run["real_time"]
    sizes.sort(key=lambda name: -float(name.rstrip("MP")))
    order = [(op, size) for size in sizes for op in OPERATIONS if (op, size) in medians]
    print(f"{cores} cores\n")
    print("| operation | picture | ours (ms) | reference (ms) | ratio | target | met |")
    print("|---|---|---:|---:|---:|---:|---|")
    for operation, size in order:
        ours, reference = medians[(operation, size)]["ours"], medians[(operation, size)]["reference"]
        ratio = ours / reference
        limit, text = target(operation, cores)
        met = "yes" if ratio <= limit else "**no**"
        print(f"| {operation} | {size} | {ours:.2f} | {reference:.2f} | {ratio:.2f} | ≤ {text} | {met} |")


if __name__ == "__main__":
    main(sys.argv[1])
