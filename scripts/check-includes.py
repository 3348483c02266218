#!/usr/bin/env python3
"""Fails when a source includes a header from a folder built later than its own.

The building order is the OSTREL_FOLDERS list of the top CMakeLists.txt, lowest
layer first; a file belongs to the longest listed folder that holds it. An
include of a folder's own files, or of a folder earlier in the list, points
down and passes; one that names a later folder climbs a layer and is reported.
Run from anywhere: `scripts/check-includes.py [repository folder]`.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def building_order(root):
    text = (root / "CMakeLists.txt").read_text()
    match = re.search(r"set\(OSTREL_FOLDERS(.*?)\)", text, re.DOTALL)
    if not match:
        sys.exit("check-includes: no OSTREL_FOLDERS list in CMakeLists.txt")
    return match.group(1).split()


def owning_folder(path, folders):
    best = None
    for index, folder in enumerate(folders):
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(folders[best]):
                best = index
    return best


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    folders = building_order(root)
    climbs = []
    checked = 0
    for folder in folders:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES or not source.is_file():
                continue
            relative = source.relative_to(root).as_posix()
            own = owning_folder(relative, folders)
            if folders[own] != folder:
                continue  # a nested folder listed on its own is walked as itself
            checked += 1
            text = source.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = owning_folder(match.group(1), folders)
                if target is not None and target > own:
                    line = text.count("\n", 0, match.start()) + 1
                    climbs.append(f"{relative}:{line}: {folders[own]} includes {match.group(1)} "
                                  f"from {folders[target]}, built later")
    for climb in climbs:
        print(climb)
    print(f"check-includes: {checked} files in {len(folders)} folders, {len(climbs)} includes climbing a layer")
    return 1 if climbs else 0


if __name__ == "__main__":
    sys.exit(main())
