#!/usr/bin/env python3
"""Whether two shots of the game window, in Japanese and in English, draw
the menu bar and the start band differently.

usage: language_compare.py JA.xwd EN.xwd
The menu bar is the window's rows above the well; the start band the well's
rows 8.5 to 11.5 (ui/WellCover.h). Prints how many pixels of each differ and
fails when either is the same in both shots, or the shots differ in size.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixels import Shot  # noqa: E402


def well_place(path):
    here = os.path.dirname(os.path.abspath(__file__))
    line = subprocess.run([sys.executable, "-S", os.path.join(here, "well_grid.py"), path],
                          capture_output=True, text=True, check=True).stdout.splitlines()[0]
    fields = dict(field.split("=") for field in line.split()[1:])
    return int(fields["left"]), int(fields["top"]), int(fields["width"]), int(fields["cell"])


def differing(a, b, rows, columns):
    return sum(1 for y in rows for x in columns if a.rgb(x, y) != b.rgb(x, y))


def main():
    ja, en = Shot(sys.argv[1]), Shot(sys.argv[2])
    if (ja.width, ja.height) != (en.width, en.height):
        sys.exit(f"the windows differ in size: {ja.width}x{ja.height} and {en.width}x{en.height}")
    left, top, width, cell = well_place(sys.argv[1])
    menu = differing(ja, en, range(0, top - cell // 2), range(ja.width))
    band = differing(ja, en, range(top + int(8.5 * cell), top + int(11.5 * cell)), range(left, left + width))
    print(f"menu bar: {menu} pixels differ; start band: {band} pixels differ")
    if menu == 0 or band == 0:
        sys.exit("the English window draws the menu bar or the start band as the Japanese one does")


main()
