#!/usr/bin/env python3
"""Fails when a file of src/ includes a header of a layer its own layer does not link.

Usage: check-layers.py LAYERS_FILE SRC_DIR [STAMP]
LAYERS_FILE has one line per layer, "name: dependency dependency ...", written by
cmake/CoreLibrary.cmake from each layer's DEPENDS. A layer may include itself and every
layer it reaches through them; anything else is a layering fault, printed with file and line.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"/]+)/')


def read_layers(path):
    layers = {}
    with open(path) as file:
        for line in file:
            name, _, deps = line.partition(":")
            if name.strip():
                layers.setdefault(name.strip(), []).extend(deps.split())
    return layers


def reachable(layers, start):
    seen, todo = set(), [start]
    while todo:
        layer = todo.pop()
        if layer not in seen:
            seen.add(layer)
            todo.extend(layers.get(layer, []))
    return seen


def faults(layers, src):
    for layer in sorted(layers):
        allowed = reachable(layers, layer)
        folder = os.path.join(src, layer)
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as file:
                    for number, text in enumerate(file, 1):
                        match = INCLUDE.match(text)
                        if match and match.group(1) in layers and match.group(1) not in allowed:
                            yield f"{path}:{number}: {layer} may not include {match.group(1)}/"


def main():
    layers = read_layers(sys.argv[1])
    found = list(faults(layers, sys.argv[2]))
    for line in found:
        print(line, file=sys.stderr)
    if found:
        print("lumora: layering faults (a layer includes only the layers it links; "
              "see cmake/CoreLibrary.cmake)", file=sys.stderr)
        return 1
    if len(sys.argv) > 3:
        open(sys.argv[3], "w").close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
