#!/usr/bin/env python3
"""Every name that docs/GLOSSARY.md puts in `backticks` is in the code.

A path (with a slash) must be a file or folder of the tree; `A::b` must have
both words in the code; a command line (with blanks) its words, the
placeholders in capitals aside; any other name must be a word of the code (or,
when it is no identifier, such as `[s]` or `zuneko0.ini`, appear in it as
written).
The code is the tracked C++, Python, shell and CMake files and the assets'
default files, the docs and README left out.

usage: glossary_names.py ROOT
"""
import os
import re
import subprocess
import sys

CODE_SUFFIXES = (".cpp", ".h", ".py", ".sh", ".cmake", ".txt", ".in", ".html", ".desktop", ".xml", ".ini", ".sim")


def code_files(root):
    try:
        listed = subprocess.run(["git", "-C", root, "ls-files"], capture_output=True, text=True, check=True).stdout
        names = listed.splitlines()
    except (OSError, subprocess.CalledProcessError):
        names = [os.path.relpath(os.path.join(d, f), root) for d, _, fs in os.walk(root)
                 if not os.path.relpath(d, root).startswith(("build", ".git")) for f in fs]
    return [n for n in names if n.endswith(CODE_SUFFIXES) and not n.startswith(("docs/", "tests/docs/"))
            and n != "README.md"]


def known(name, words, code):
    """A name in the code: `A::b` both its words, `f(x)` its word, else as written."""
    if re.fullmatch(r"[A-Za-z_]\w*(::[A-Za-z_]\w*)*(\(.*\))?", name):
        return all(part in words for part in re.sub(r"\(.*$", "", name).split("::"))
    return name in code


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
    text = []
    for name in code_files(root):
        path = os.path.join(root, name)
        if os.path.isfile(path):
            with open(path, encoding="utf-8", errors="replace") as f:
                text.append(f.read())
    code = "\n".join(text)
    words = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", code))
    with open(os.path.join(root, "docs", "GLOSSARY.md"), encoding="utf-8") as f:
        glossary = f.read()

    missing = []
    for number, line in enumerate(glossary.splitlines(), 1):
        for name in re.findall(r"`([^`]+)`", line):
            name = name.replace("\\|", "|")  # a | inside a table
            if "/" in name and " " not in name:
                path = re.sub(r"\s*\(.*$", "", name)
                found = os.path.exists(os.path.join(root, path))
            elif " " in name:
                # A command line: its words but the placeholders in capitals,
                # and each of the choices a|b.
                parts = [p for w in name.split() for p in w.split("|") if p and not re.fullmatch(r"[A-Z][A-Z0-9_]*", p)]
                found = all(known(p, words, code) for p in parts)
            else:
                found = known(name, words, code)
            if not found:
                missing.append(f"docs/GLOSSARY.md:{number}: `{name}` is not in the code")
    for m in missing:
        print(m)
    print(f"{len(missing)} name(s) of the glossary missing from the code" if missing
          else "every name of the glossary is in the code")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
