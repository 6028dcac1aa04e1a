#!/usr/bin/env python3
"""Reads the pixels of one xwd screenshot and answers questions about them,
one answer a line, in the order asked; so a test reads all it needs of a
shot in one process.

usage: pixels.py SHOT.xwd QUESTION...
  size                    -> WIDTH HEIGHT
  px X Y                  -> the colour at X, Y as rrggbb
  column X COLOUR [FROM]  -> FIRST LAST: the first run of COLOUR in column X
                             at or below row FROM (0 unless told); -1 -1 if none
  row Y COLOUR [FROM]     -> the same along row Y, rightwards from column FROM
  png FILE                -> writes the shot as a PNG picture for people to look at
or: pixels.py --png SHOT.xwd...: each shot as SHOT.png beside it, the xwd removed.
Each question is one argument: "px 3 4".
"""
import os
import struct
import sys
import zlib

class Shot:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        h = struct.unpack(">25I", data[:100])
        if h[1] != 7 or h[2] != 2:
            raise ValueError(f"{path}: not a ZPixmap xwd file (version {h[1]}, format {h[2]})")
        self.width, self.height = h[4], h[5]
        self.order = "big" if h[7] else "little"
        self.bytes = h[11] // 8
        self.stride = h[12]
        self.masks = h[14:17]
        self.start = h[0] + h[19] * 12
        self.data = memoryview(data)
        if self.bytes not in (3, 4) or len(data) < self.start + self.stride * self.height:
            raise ValueError(f"{path}: {h[11]} bits a pixel or a short file")

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        at = self.start + y * self.stride + x * self.bytes
        value = int.from_bytes(self.data[at:at + self.bytes], self.order)
        out = []
        for mask in self.masks:
            shift = (mask & -mask).bit_length() - 1
            out.append((value & mask) >> shift)
        return out

    def row_rgb(self, y):
        """Row Y as bytes r, g, b a pixel."""
        at = self.start + y * self.stride
        line = self.data[at:at + self.width * self.bytes]
        # The usual case, 8 bits a colour: the bytes are only reordered.
        places = [m.bit_length() // 8 - 1 for m in self.masks]
        if sorted(m for m in self.masks) == [0xff, 0xff00, 0xff0000]:
            out = bytearray(self.width * 3)
            for i, place in enumerate(places):
                byte = place if self.order == "little" else self.bytes - 1 - place
                out[i::3] = line[byte::self.bytes]
            return bytes(out)
        return bytes(v for x in range(self.width) for v in self.rgb(x, y))

    def colour(self, x, y):
        c = self.rgb(x, y)
        return "outside" if c is None else "%02x%02x%02x" % tuple(c)

    def run(self, points, colour):
        """The first run of COLOUR along POINTS, (place, x, y) in order."""
        first = last = -1
        for place, x, y in points:
            if self.colour(x, y) == colour:
                if first < 0:
                    first = place
                last = place
            elif first >= 0:
                break
        return f"{first} {last}"

    def png(self, path):
        rows = b"".join(b"\0" + self.row_rgb(y) for y in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6))
                    + chunk(b"IEND", b""))


def answer(shot, words):
    what, args = words[0], words[1:]
    if what == "size":
        return f"{shot.width} {shot.height}"
    if what == "px":
        return shot.colour(int(args[0]), int(args[1]))
    if what in ("column", "row"):
        at, colour = int(args[0]), args[1].lower()
        start = int(args[2]) if len(args) > 2 else 0
        if what == "column":
            line = ((y, at, y) for y in range(max(start, 0), shot.height))
        else:
            line = ((x, x, at) for x in range(max(start, 0), shot.width))
        return shot.run(line, colour)
    if what == "png":
        shot.png(args[0])
        return "written"
    raise ValueError(f"unknown question {what!r}")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if sys.argv[1] == "--png":
            for path in sys.argv[2:]:
                Shot(path).png(path.removesuffix(".xwd") + ".png")
                os.remove(path)
            return 0
        shot = Shot(sys.argv[1])
        print("\n".join(answer(shot, q.split()) for q in sys.argv[2:]))
    except (OSError, ValueError, IndexError) as e:
        print(f"pixels.py: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
