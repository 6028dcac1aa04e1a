#!/usr/bin/env python3
"""Every source text of the windows has a finished English translation.

Runs lupdate over the sources as they are into a copy of
translations/zuneko_en.ts (the tree's file is left alone), then lists each
text that has no translation, an unfinished one or an empty one, with its
context. Also checks that the tree's .ts is the one lupdate would write, so
that the .qm built from it holds every text.

usage: check_translations.py LUPDATE SOURCE_DIR SCRATCH_DIR
"""
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

# The folders whose texts the program shows, and lupdate's options: the same
# as ui/CMakeLists.txt's qt_add_translations.
FOLDERS = ["ui", "board", "dialogs", "app"]
OPTIONS = ["-no-obsolete", "-locations", "none", "-source-language", "ja", "-target-language", "en"]
REFRESH = "cmake --build --preset release --target update_translations"


def messages(path):
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def main():
    lupdate, source, scratch = sys.argv[1:4]
    tree_ts = os.path.join(source, "translations", "zuneko_en.ts")
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    copy = os.path.join(scratch, "zuneko_en.ts")
    shutil.copyfile(tree_ts, copy)
    run = subprocess.run([lupdate, *OPTIONS, *FOLDERS, "-ts", copy], cwd=source, capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stdout + run.stderr)
        sys.exit("lupdate failed")

    lacking = []
    for context, message in messages(copy):
        translation = message.find("translation")
        text = translation.text if translation is not None else None
        kind = translation.get("type") if translation is not None else "missing"
        if kind in ("unfinished", "missing", "vanished", "obsolete") or not (text or "").strip():
            lacking.append((context, message.findtext("source"), kind or "empty"))
    if lacking:
        print(f"{len(lacking)} text(s) of the sources have no English in translations/zuneko_en.ts:")
        for context, text, kind in lacking:
            print(f"  [{context}] {text!r} ({kind})")
        print(f"To add them: `{REFRESH}` brings the new texts into translations/zuneko_en.ts;")
        print("then write each one's English in its <translation> (and drop type=\"unfinished\"),")
        print("in a text editor or Qt Linguist (linguist translations/zuneko_en.ts).")
        sys.exit(1)

    with open(tree_ts, encoding="utf-8") as a, open(copy, encoding="utf-8") as b:
        if a.read() != b.read():
            sys.exit(f"translations/zuneko_en.ts is not as lupdate writes it (texts gone or moved): run `{REFRESH}`")
    print(f"every text translated ({sum(1 for _ in messages(copy))} texts)")


main()
