#!/usr/bin/env python3
"""Checks state dumps of a scenario run against expectations.

Each expectation line is: FILE KEY OPERATOR VALUE (FILE is a JSON dump or, ending in .plist,
a property list of the run's data directory such as data/sleepingApps.plist), for example
    final.json _menuMode == 0
    open.json iconOffset == 3
    fling.json _iconOrbitVelocity ~= 0.35
KEY may be dotted into nested objects and lists (a.b.0), or use / where keys hold dots (a key
that is one bundle identifier ends with /). Operators: == != ~= (within 1e-4), and "absent"
(the key does not exist; no value). Values are JSON literals. Lines starting with # are comments.
"""
import json
import plistlib
import sys


def load(path):
    if path.endswith(".plist"):
        with open(path, "rb") as stream:
            return plistlib.load(stream)
    with open(path, encoding="utf-8") as stream:
        return json.load(stream)


def lookup(state, key):
    # Keys that hold dots themselves (bundle identifiers) are written with "/" between parts.
    for part in [p for p in key.split("/" if "/" in key else ".") if p]:
        state = state[int(part)] if isinstance(state, list) else state[part]
    return state


def main(outdir, expect_path):
    failures = 0
    for number, line in enumerate(open(expect_path, encoding="utf-8"), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        file_name, key, operator, *value = line.split(None, 3)
        if operator == "absent":
            try:
                lookup(load(f"{outdir}/{file_name}"), key)
            except (KeyError, IndexError):
                continue
            except (OSError, ValueError, plistlib.InvalidFileException) as error:
                print(f"{expect_path}:{number}: cannot read {file_name}: {error}")
            else:
                print(f"{expect_path}:{number}: {file_name} {key} exists, expected absent")
            failures += 1
            continue
        expected = json.loads(value[0])
        try:
            actual = lookup(load(f"{outdir}/{file_name}"), key)
        except (OSError, KeyError, IndexError, ValueError, plistlib.InvalidFileException) as error:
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
