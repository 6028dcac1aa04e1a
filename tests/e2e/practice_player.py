#!/usr/bin/env python3
"""Plays a running game of zuneko under X for a while, as a steady player:
a soft drop (Down) every 200 ms, and each new pair moved to the lowest of five
places across the well (two columns side by side, two apart). One process for
the whole game: each look is one xwd shot of the window, of which only a few
pixels a cell are read.

usage: practice_player.py WINDOW SECONDS
Prints "pairs N looks N" and exits 0 when the game is still on after SECONDS;
exits 1 with a line on standard error when the game-over band shows first.
"""
import struct
import subprocess
import sys
import time

OVER = (0xA0, 0x1E, 0x28)
PLACES = (-4, -2, 0, 2, 4)
DROP_EVERY = 0.2
ROWS = 20


def shot(window):
    data = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, check=True).stdout
    h = struct.unpack(">25I", data[:100])
    width, height, order, bpp, stride = h[4], h[5], h[7], h[11], h[12]
    if bpp not in (24, 32):
        sys.exit(f"{bpp} bits per pixel; only 24 and 32 are read")
    step = bpp // 8
    pixels = memoryview(data)[h[0] + h[19] * 12:]

    def at(x, y):
        i = y * stride + x * step
        b = pixels[i:i + step]
        if order == 0:
            return (b[2], b[1], b[0])
        return (b[1], b[2], b[3]) if step == 4 else (b[0], b[1], b[2])

    return width, height, at


def dark(rgb):
    return max(rgb) < 24


def find_well(width, height, at):
    """left, top, cell of the well: the black area below the menu bar."""
    middle = height * 3 // 4
    left = next((x for x in range(width) if dark(at(x, middle))), None)
    if left is None:
        return None
    top = next(y for y in range(height) if dark(at(left + 1, y)))
    bottom = next(y for y in range(height - 1, -1, -1) if dark(at(left + 1, y)))
    cell = (bottom + 1 - top) // 20
    return (left, top, cell) if cell >= 4 else None


def rows(at, well):
    left, top, cell = well
    points = (cell // 4, cell // 2, cell * 3 // 4)
    lines = []
    for row in range(ROWS):
        line = ""
        for column in range(10):
            x0, y0 = left + column * cell, top + row * cell
            drawn = any(not dark(at(x0 + dx, y0 + dy)) for dx in points for dy in points)
            line += "#" if drawn else "."
        lines.append(line)
    return lines


def lowest_place(below):
    """The offset from the entry columns of the place (two columns side by
    side, PLACES) whose higher column stands lowest in the rows `below`."""
    def height(column):
        return next((len(below) - i for i, line in enumerate(below) if line[column] == "#"), 0)
    return min(PLACES, key=lambda offset: (max(height(4 + offset), height(5 + offset)), abs(offset)))


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "0", *names], check=True)


def main():
    window, seconds = sys.argv[1], float(sys.argv[2])
    begun = time.monotonic()
    well = None
    pairs = looks = 0
    handled = next_drop = 0.0
    while time.monotonic() - begun < seconds:
        now = time.monotonic()
        width, height, at = shot(window)
        looks += 1
        well = well or find_well(width, height, at)
        if well is None:
            continue
        left, top, cell = well
        # The band across the well's middle (a window over part of it, such
        # as the name entry of a ranked game, leaves the rest to see).
        if any(at(left + 1, y) == OVER for y in range(top + 8 * cell, top + 12 * cell, 2)):
            sys.exit(f"game over after {now - begun:.1f} s, {pairs} pairs moved, {looks} looks")
        lines = rows(at, well)
        # A new pair, not yet moved: the highest thing in the well, in the
        # entry columns, with nothing under it. A pair missed lands in the
        # middle, as one moved to the middle place does.
        first = next((i for i, line in enumerate(lines) if "#" in line), None)
        if (first is not None and first + 1 < ROWS and lines[first] == "....##...."
                and lines[first + 1] == ".........." and now - handled > 0.7):
            handled = now
            target = lowest_place(lines[first + 1:])
            pairs += 1
            if target:
                key(*(["Left" if target < 0 else "Right"] * abs(target)))
        if now >= next_drop:
            key("Down")
            next_drop = now + DROP_EVERY
    print(f"pairs {pairs} looks {looks}")


main()
