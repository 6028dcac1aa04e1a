#!/usr/bin/env python3
"""Reads the well from an xwd shot of the game window.

usage: well_grid.py SHOT.xwd [PLACE.xwd]
Prints the well's place (top, width, cell size in pixels) and then its 20
rows, one line each: "#" for a cell with anything drawn in it, "." for a black
cell. The well is the black area below the menu bar,
found from the shot itself: its left edge is the first black pixel across a
row low in the window, its top and bottom the first and last black pixels
down its first column (which must be empty), 20 cells apart.
"""
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header, width, height, order, bpp, stride, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
    if bpp != 32:
        sys.exit(f"{path}: {bpp} bits per pixel; only 32 is read")
    pixels = data[header + ncolors * 12:]

    def at(x, y):
        i = y * stride + x * 4
        b = pixels[i:i + 4]
        return (b[2], b[1], b[0]) if order == 0 else (b[1], b[2], b[3])

    return width, height, at


def dark(rgb):
    return max(rgb) < 24


def main():
    width, height, at = load(sys.argv[1])
    left, top, cell = place(*load(sys.argv[2] if len(sys.argv) > 2 else sys.argv[1]))
    well_width = 10 * cell
    print(f"well left={left} top={top} width={well_width} cell={cell}")
    for row in range(20):
        line = ""
        for column in range(10):
            x0, y0 = left + column * cell, top + row * cell
            drawn = any(not dark(at(x, y)) for y in range(y0 + 1, y0 + cell - 1) for x in range(x0 + 1, x0 + cell - 1))
            line += "#" if drawn else "."
        print(line)


def place(width, height, at):
    middle = height * 3 // 4
    left = next((x for x in range(width) if dark(at(x, middle))), None)
    if left is None:
        sys.exit("no well: nothing black across the lower part")
    top = next(y for y in range(height) if dark(at(left + 1, y)))
    bottom = next(y for y in range(height - 1, -1, -1) if dark(at(left + 1, y)))
    cell = (bottom + 1 - top) // 20
    well_width = 10 * cell
    if cell < 2 or left + well_width > width:
        sys.exit(f"no well: {bottom + 1 - top} pixels of black down from row {top}")
    return left, top, cell


main()
