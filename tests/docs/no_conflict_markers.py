#!/usr/bin/env python3
"""No tracked text file holds a merge's conflict markers.

A line that begins with seven '<', '|' or '>' and a blank (or ends there) is
what git leaves where two changes met; such a file was committed before the
merge was finished. Files with a NUL byte (pictures, sounds) are not text and
are skipped.

usage: no_conflict_markers.py ROOT
"""
import os
import re
import subprocess
import sys

MARKER = re.compile(rb"^(<{7}|\|{7}|>{7})( |$)", re.M)


def tracked_files(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], capture_output=True, check=True).stdout
    return [name.decode("utf-8", "surrogateescape") for name in listed.split(b"\0") if name]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    found = []
    for name in tracked_files(root):
        path = os.path.join(root, name)
        if not os.path.isfile(path) or os.path.islink(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        if b"\0" in data:
            continue
        for match in MARKER.finditer(data):
            line = data.count(b"\n", 0, match.start()) + 1
            found.append(f"{name}:{line}: a conflict marker")
    for f in found:
        print(f)
    print(f"{len(found)} conflict marker(s) in tracked files" if found else "no tracked file holds a conflict marker")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
