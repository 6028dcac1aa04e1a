#!/usr/bin/env python3
"""A game shared as a replay file, checked by the driver.

The driver plays games into a history, writes one of them to a replay file
with `exportreplay`, and `replaycheck` of that file prints "replay NAME same".
Then every byte of the file's replay part is changed in turn (three ways):
each copy must give "differs" or "unreadable", and the driver must end by
itself with status 0, never by a signal. So must a few copies whose lines
claim another game.

usage: replay_file.py SIM SCRATCH
"""
import os
import shutil
import subprocess
import sys

GAMES = """history games.sqlite
level 2
queue 1 2 3 4 5 6 7 8 1 3 5 7 2 4 6 8 1 2 3 4 5 6 7 8 1 3 5 7 2 4 6 8 1 2 3 4 5 6 7 8
menu start
play 40
key 37
play 60
key 32
key 39
play 100000
exportreplay 1 shared game.zuneko-replay
replaycheck shared game.zuneko-replay
"""


def run(sim, folder, script):
    done = subprocess.run([sim], input=script.encode(), cwd=folder, capture_output=True, timeout=600)
    if done.returncode < 0 or done.returncode >= 128:
        sys.exit(f"the driver ended by signal {-done.returncode}: {done.stderr.decode(errors='replace')}")
    return done


def main():
    sim, scratch = sys.argv[1], sys.argv[2]
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    first = run(sim, scratch, GAMES)
    lines = first.stdout.decode().splitlines()
    if first.returncode or lines[-1] != "replay shared game.zuneko-replay same":
        sys.exit(f"the exported game does not check as the same: {lines} {first.stderr.decode(errors='replace')}")
    with open(os.path.join(scratch, "shared game.zuneko-replay"), "rb") as f:
        good = f.read()
    head, _, replay = good.partition(b"\nreplay ")
    start = len(head) + len(b"\nreplay ") + replay.index(b"\n") + 1
    names = []
    for at in range(start, len(good)):
        for flip in (0x01, 0x80, 0xFF):
            bad = bytearray(good)
            bad[at] ^= flip
            name = f"bad-{at - start}-{flip}.zuneko-replay"
            with open(os.path.join(scratch, name), "wb") as f:
                f.write(bad)
            names.append(name)
    for key, value in ((b"score", b"999"), (b"pairs", b"1"), (b"fingerprint", b"0123456789abcdef")):
        at = good.index(b"\n" + key + b" ") + len(key) + 2
        end = good.index(b"\n", at)
        name = f"claims-{key.decode()}.zuneko-replay"
        with open(os.path.join(scratch, name), "wb") as f:
            f.write(good[:at] + value + good[end:])
        names.append(name)
    checked = run(sim, scratch, "".join(f"replaycheck {n}\n" for n in names))
    out = checked.stdout.decode().splitlines()
    if checked.returncode or len(out) != len(names):
        sys.exit(f"replaycheck stopped early ({checked.returncode}): {checked.stderr.decode(errors='replace')}")
    wrong = [line for line in out if not (line.endswith(" differs") or line.endswith(" unreadable"))]
    if wrong:
        sys.exit(f"changed files not refused: {wrong[:5]}")
    if not all(line.endswith(" differs") for line in out if "claims-" in line):
        sys.exit(f"a file claiming another game does not differ: {[l for l in out if 'claims-' in l]}")
    print(f"{len(good) - start} replay bytes, {len(names)} changed files: each refused")
    shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
