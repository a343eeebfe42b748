#!/usr/bin/env python3
"""Checks the include graph of the program's sources: no include runs up the layer order,
and no circle between files (a header and its source count as one file).

Usage: scripts/check_includes.py [repo] [--print]
  --print  also prints the graph, one "file -> included files" line each.
Exits 1 and names every offence when there is one.
"""
import re
import sys
from pathlib import Path

# What each folder may include besides itself (arrows of the layers; lower layers too).
USES = {
    "app": ["mainwnd", "batch"],
    "batch": ["recipe", "session", "codec", "fileio", "gate", "res"],
    "mainwnd": ["dialogs", "charts", "panes", "session"],
    "session": ["recipe", "commands", "gate", "picture", "codec", "fileio", "imaging"],
    "charts": ["imaging", "res"],
    "dialogs": ["winsys", "commands"],
    "panes": ["winsys"],
    "winsys": ["picture"],
    "picture": ["codec", "fileio"],
    "codec": ["res"],
    "fileio": ["res"],
    "res": [],
    "recipe": ["commands", "fileio"],
    "commands": ["imaging", "res"],
    "imaging": [],
    "gate": ["res"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def reachable(folder):
    seen, todo = set(), [folder]
    while todo:
        for used in USES[todo.pop()]:
            if used not in seen:
                seen.add(used)
                todo.append(used)
    return seen


def read_graph(repo):
    """Unit ("panes/Pane") -> set of the units it includes, for every source of a layer."""
    graph = {}
    for folder in USES:
        for path in sorted((repo / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            unit = str(path.relative_to(repo).with_suffix(""))
            targets = graph.setdefault(unit, set())
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                target = str(Path(included).with_suffix(""))
                if target != unit:
                    targets.add(target)
    return graph


def upward_includes(graph):
    allowed = {folder: reachable(folder) | {folder} for folder in USES}
    offences = []
    for unit, targets in sorted(graph.items()):
        folder = unit.split("/")[0]
        for target in sorted(targets):
            if target.split("/")[0] not in allowed[folder]:
                offences.append(f"{unit} includes {target}: not below {folder}/")
    return offences


def circles(graph):
    """Strongly connected components of more than one unit (Tarjan, without recursion)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph.get(root, ()))))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            unit, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    parent = work[-1][0]
                    low[parent] = min(low[parent], low[unit])
                if low[unit] == index[unit]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == unit:
                            break
                    if len(component) > 1:
                        found.append(sorted(component))
                continue
            if child not in graph:
                continue  # a header outside the layers
            if child not in index:
                index[child] = low[child] = counter
                counter += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph.get(child, ())))))
            elif child in on_stack:
                low[unit] = min(low[unit], index[child])
    return found


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    repo = Path(args[0] if args else Path(__file__).resolve().parent.parent)
    graph = read_graph(repo)
    if "--print" in argv:
        for unit, targets in sorted(graph.items()):
            print(f"{unit} -> {' '.join(sorted(targets))}")
    offences = upward_includes(graph)
    for circle in circles(graph):
        offences.append("circle: " + " <-> ".join(circle))
    for offence in offences:
        print(offence)
    if not offences:
        print(f"{len(graph)} files: no include runs up, no circle")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
