#!/usr/bin/env python3
"""Files that turn against the driver: each is refused with a message, never a crash or a hang.

usage: hostile_files.py ZUNEKO_SIM SCRATCH_FOLDER

- replaycheck on histories whose replays set a negative pos or run 2^62
  ticks ends within 10 s, by itself, and calls them unreadable;
- loadgame refuses kept games that no game reaches (both blocks in one
  cell, next=0,0, practiceFloor=7) with the reason, and takes one whose
  practiceFloor line is missing.
"""
import os
import pathlib
import shutil
import sqlite3
import subprocess
import sys

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"FAIL {what}")


def drive(sim, folder, script, timeout=10):
    return subprocess.run([sim], input=script.encode(), cwd=folder, capture_output=True, timeout=timeout)


def varint(data, at):
    value, shift = 0, 0
    while True:
        b = data[at]
        at += 1
        value |= (b & 0x7F) << shift
        shift += 7
        if b < 0x80:
            return value, at


def put_varint(value):
    out = bytearray()
    while value >= 0x80:
        out.append(value & 0x7F | 0x80)
        value >>= 7
    out.append(value)
    return bytes(out)


def with_events_first(replay, extra):
    """The replay with `extra` event bytes before its own."""
    at = 4
    _, at = varint(replay, at)  # rules version
    kinds, at = varint(replay, at)
    at += (kinds + 1) // 2
    count, events_at = varint(replay, at)
    return replay[:at] + put_varint(count + len(extra)) + extra + replay[events_at:]


def replays(sim, scratch):
    folder = scratch / "replays"
    folder.mkdir()
    got = drive(sim, folder, "history games.sqlite\nlevel 1\nqueue 1 2 3 4\nmenu start\nplay 100000\n")
    check(got.returncode == 0, f"a game recorded: {got.stderr!r}")
    db = sqlite3.connect(folder / "games.sqlite")
    (replay,) = db.execute("SELECT replay FROM replays").fetchone()
    zig = lambda v: (v << 1) ^ (v >> 63)
    crafted = {
        "negative pos": with_events_first(replay, bytes([0xC0, 0]) + put_varint(zig(-5) & (2**64 - 1))),
        "run of 2^62": with_events_first(replay, bytes([0x3F]) + put_varint(2**62)),
    }
    columns = ", ".join(row[1] for row in db.execute("PRAGMA table_info(games)") if row[1] != "id")
    for name, bytes_ in crafted.items():
        new_id = db.execute(f"INSERT INTO games ({columns}) SELECT {columns} FROM games WHERE id = 1").lastrowid
        db.execute("INSERT INTO replays (id, replay) VALUES (?, ?)", (new_id, bytes_))
    db.commit()
    db.close()
    try:
        got = drive(sim, folder, "replaycheck games.sqlite\n")
    except subprocess.TimeoutExpired:
        check(False, "replaycheck of crafted replays ends within 10 s")
        return
    check(got.returncode == 0, f"replaycheck ends by itself (status {got.returncode})")
    lines = got.stdout.decode().splitlines()
    check(lines[0].endswith(" same"), f"the game as played replays the same: {lines}")
    check(all(line.endswith(" unreadable") for line in lines[1:]) and len(lines) == 3,
          f"the crafted replays are unreadable: {lines}")


def kept_games(sim, scratch):
    folder = scratch / "kept"
    folder.mkdir()
    got = drive(sim, folder, "level 2\nqueue 1 2 3 4 5 6 7 8\nnext 3 4\nmenu start\ntick\ntick\ntick\n"
                "menu stope\nsavegame good.ini\n")
    check(got.returncode == 0, f"a kept game written: {got.stderr!r}")
    good = (folder / "good.ini").read_text()

    def variant(name, change):
        (folder / name).write_text(change(good))
        return drive(sim, folder, f"loadgame {name}\nprint\n")

    def replaced(key, value):
        return lambda text: "".join(f"{key}={value}\r\n" if line.startswith(key + "=") else line + "\r\n"
                                    for line in text.splitlines())

    pos1 = next(line for line in good.splitlines() if line.startswith("pos1=")).split("=")[1]
    for name, change, reason in [
        ("one_cell.ini", replaced("pos2", pos1), "both blocks of the falling pair are in one cell"),
        ("no_next.ini", replaced("next", "0,0"), "next=0,0"),
        ("floor7.ini", replaced("practiceFloor", "7"), "practiceFloor=7"),
    ]:
        got = variant(name, change)
        err = got.stderr.decode()
        check(got.returncode != 0 and reason in err and b"state" not in got.stdout,
              f"loadgame refuses {name} saying {reason!r}: {err!r}")
    missing = lambda text: "".join(line + "\r\n" for line in text.splitlines() if not line.startswith("practiceFloor="))
    got = variant("no_floor.ini", missing)
    check(got.returncode == 0 and b"state" in got.stdout,
          f"loadgame takes a kept game without its practiceFloor line: {got.stderr!r}")


def main():
    sim = str(pathlib.Path(sys.argv[1]).resolve())
    scratch = pathlib.Path(sys.argv[2]).resolve()
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    replays(sim, scratch)
    kept_games(sim, scratch)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
