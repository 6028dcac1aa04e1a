"""Screenshots of the game window as xwd gives them (24-bit TrueColor, as Xvfb has it).

  xwd.py png SHOT.xwd OUT.png   writes the picture as a PNG with the fewest bytes that keep
                                every pixel: a palette when it has 256 colours or fewer
  xwd.py gain SHOT.xwd          succeeds when the "+d²" of a finished chain shows beside the
                                score (its deep red text in the right column)
"""
import struct
import sys
import zlib

GAIN_RED = (0xA0, 0x1E, 0x28)


def read_xwd(path):
    data = open(path, 'rb').read()
    h = struct.unpack('>25I', data[:100])
    header, width, height, bits, stride, order, colours = h[0], h[4], h[5], h[11], h[12], h[7], h[19]
    step = bits // 8
    at = header + colours * 12
    rows = []
    for y in range(height):
        line = data[at + y * stride: at + y * stride + width * step]
        if order == 0:
            rows.append([(line[step * x + 2], line[step * x + 1], line[step * x]) for x in range(width)])
        else:
            rows.append([tuple(line[step * x + step - 3: step * x + step]) for x in range(width)])
    return rows


def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)


def write_png(rows, path):
    width, height = len(rows[0]), len(rows)
    palette = sorted({c for row in rows for c in row})
    if len(palette) <= 256:
        index = {c: i for i, c in enumerate(palette)}
        raw = b''.join(b'\0' + bytes(index[c] for c in row) for row in rows)
        ihdr = struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)
        extra = chunk(b'PLTE', bytes(v for c in palette for v in c))
    else:
        raw = b''.join(b'\0' + bytes(v for c in row for v in c) for row in rows)
        ihdr = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
        extra = b''
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr) + extra
                  + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def gain_shown(rows):
    # The right column begins where the well's black ends (its upper rows are
    # empty in the game that take.sh plays); the preview at its top shows red
    # blocks too, so only below it counts.
    right = max(next((x for x, c in enumerate(row) if c != (0, 0, 0)), 0)
                for row in rows[len(rows) // 8: len(rows) // 4])
    near = sum(1 for row in rows[len(rows) // 8: len(rows) // 2] for c in row[right:]
               if all(abs(a - b) <= 16 for a, b in zip(c, GAIN_RED)))
    return near >= 8


if __name__ == '__main__':
    if sys.argv[1] == 'png':
        write_png(read_xwd(sys.argv[2]), sys.argv[3])
    elif sys.argv[1] == 'gain':
        sys.exit(0 if gain_shown(read_xwd(sys.argv[2])) else 1)
    else:
        sys.exit(__doc__)
