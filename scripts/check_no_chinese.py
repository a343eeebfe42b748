#!/usr/bin/env python3
"""Checks that the sources of the given folders hold no Chinese string literal: their
failures travel as res::Fault codes, and res::Sentence alone words them.

Usage: scripts/check_no_chinese.py folder-or-file... [--except folder-or-file...]
The places after --except hold texts that are no failure (the catalogue's declarations,
captions, the generated script's text) and are left out.
Exits 1 and names every literal found. Comments may quote the user's sentences.
"""
import re
import sys
from pathlib import Path

TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.DOTALL)
CHINESE = re.compile("[\u3000-\u303f\u4e00-\u9fff\uff00-\uffef\u201c\u201d]")


def offences(path):
    text = path.read_text(encoding="utf-8")
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if token.startswith('"') and CHINESE.search(token):
            line = text.count("\n", 0, match.start()) + 1
            yield f"{path}:{line}: Chinese literal {token}"


def sources(place):
    place = Path(place)
    return [place] if place.is_file() else sorted(place.rglob("*"))


def main(arguments):
    places, excepted = arguments, []
    if "--except" in arguments:
        at = arguments.index("--except")
        places, excepted = arguments[:at], [Path(e).resolve() for e in arguments[at + 1:]]

    def left_out(path):
        path = path.resolve()
        return any(path == e or e in path.parents for e in excepted)

    found = [o for place in places for path in sources(place)
             if path.suffix in (".h", ".cpp") and not left_out(path) for o in offences(path)]
    for offence in found:
        print(offence)
    if found:
        print(f"{len(found)} Chinese literals: give the failure a res::FaultCode instead")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
