"""What a screenshot of the game window (xwd, 24-bit TrueColor as Xvfb has it) shows in the well.

  well_shot.py blocks SHOT.xwd   prints "LEFT TOP WIDTH HEIGHT" of the box around everything
                                 drawn in the well, in cells (fractions kept), or "none" when
                                 the well is empty

The well is the black field at the window's left edge under the menu bar, 20 cells high and
10 wide; it is found in the column of pixels one in from the left edge, as the longest run of
black there. The shot must be of a game whose leftmost column holds no block.
"""
import sys

from pixels import Shot

BLACK = (0, 0, 0)


def read_rows(path):
    """The shot as rows of (r, g, b), read by the tests' own pixel probe."""
    shot = Shot(path)
    rows = []
    for y in range(shot.height):
        line = shot.row_rgb(y)
        rows.append([tuple(line[x:x + 3]) for x in range(0, len(line), 3)])
    return rows


def well_rows(rows):
    """First and last row of the longest run of black in column 1."""
    best, start = (0, -1), None
    for y, row in enumerate(rows + [[None, None]]):
        if row[1] == BLACK:
            if start is None:
                start = y
        elif start is not None:
            if y - start > best[1] - best[0] + 1:
                best = (start, y - 1)
            start = None
    return best


def blocks_box(rows):
    top, bottom = well_rows(rows)
    cell = (bottom - top + 1) / 20.0
    if cell < 4:
        raise SystemExit('no well found')
    width = int(round(cell * 10))
    xs, ys = [], []
    for y in range(top, bottom + 1):
        row = rows[y]
        for x in range(0, min(width, len(row))):
            if row[x] != BLACK:
                xs.append(x)
                ys.append(y - top)
    if not xs:
        return None
    return (min(xs) / cell, min(ys) / cell, (max(xs) + 1 - min(xs)) / cell, (max(ys) + 1 - min(ys)) / cell)


if __name__ == '__main__':
    if len(sys.argv) == 3 and sys.argv[1] == 'blocks':
        box = blocks_box(read_rows(sys.argv[2]))
        print('none' if box is None else ' '.join('%.2f' % v for v in box))
    else:
        sys.exit(__doc__)
