#!/usr/bin/env python3
"""Checks state dumps of a scenario run against expectations.

Each expectation line is: FILE KEY OPERATOR VALUE, for example
    final.json _menuMode == 0
    open.json iconOffset == 3
    fling.json _iconOrbitVelocity ~= 0.35
KEY may be dotted into nested objects and lists (a.b.0). Operators: == != ~= (within 1e-4).
Values are JSON literals. Lines starting with # are comments.
"""
import json
import shlex
import sys


def lookup(state, key):
    for part in key.split("."):
        state = state[int(part)] if isinstance(state, list) else state[part]
    return state


def main(outdir, expect_path):
    failures = 0
    for number, line in enumerate(open(expect_path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        file_name, key, operator, value = shlex.split(line)
        expected = json.loads(value)
        try:
            actual = lookup(json.load(open(f"{outdir}/{file_name}", encoding="utf-8")), key)
        except (OSError, KeyError, IndexError, ValueError) as error:
            print(f"{expect_path}:{number}: cannot read {key} from {file_name}: {error}")
            failures += 1
            continue
        ok = {"==": actual == expected, "!=": actual != expected,
              "~=": isinstance(actual, (int, float)) and abs(actual - expected) <= 1e-4}.get(operator)
        if ok is None:
            print(f"{expect_path}:{number}: unknown operator {operator}")
            failures += 1
        elif not ok:
            print(f"{expect_path}:{number}: {file_name} {key} is {actual!r}, expected {operator} {expected!r}")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
