#!/usr/bin/env python3
"""Files that turn against the driver: each is refused with a message, never a crash or a hang.

usage: hostile_files.py ZUNEKO_SIM SCRATCH_FOLDER

- replaycheck on histories whose replays set a negative pos or run 2^62
  ticks ends within 10 s, by itself, and calls them unreadable;
- loadgame refuses kept games that no game reaches (both blocks in one
  cell, next=0,0, practiceFloor=7) with the reason, and takes one whose
  practiceFloor line is missing;
- a history not of the game's shape (other or missing columns, wrong types,
  `games` a view, no `replays`) is set aside with SQLite's own words, and
  the next game is recorded in a new one;
- savegame and history refuse a FIFO, a folder, a socket and a device with a
  message and leave them; --help prints the usage.
"""
import os
import pathlib
import shutil
import socket
import sqlite3
import stat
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


def histories(sim, scratch):
    folder = scratch / "shapes"
    folder.mkdir()
    cases = {
        "other columns": "CREATE TABLE games (id INTEGER PRIMARY KEY, who TEXT, points INTEGER);"
                         "CREATE TABLE replays (id INTEGER PRIMARY KEY, replay BLOB NOT NULL);",
        "a column missing": "CREATE TABLE games (id INTEGER PRIMARY KEY, level INTEGER NOT NULL);"
                            "CREATE TABLE replays (id INTEGER PRIMARY KEY, replay BLOB NOT NULL);",
        "games a view": "CREATE TABLE t (x);CREATE VIEW games AS SELECT x FROM t;"
                        "CREATE TABLE replays (id INTEGER PRIMARY KEY, replay BLOB NOT NULL);",
        "no replays": None,
        "wrong types": None,
    }
    # The game's own layout, once, to change one thing in it.
    drive(sim, folder, "history own.sqlite\nlevel 1\nqueue 1 2 3 4\nmenu start\nplay 100000\n")
    own = sqlite3.connect(folder / "own.sqlite")
    layout = [sql for (sql,) in own.execute("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL")]
    version = own.execute("PRAGMA user_version").fetchone()[0]
    own.close()
    cases["no replays"] = ";".join(sql for sql in layout if "replays" not in sql) + ";"
    cases["wrong types"] = ";".join(sql.replace("score INTEGER", "score TEXT") for sql in layout) + ";"
    for n, (name, sql) in enumerate(cases.items()):
        path = folder / f"h{n}.sqlite"
        db = sqlite3.connect(path)
        db.executescript(sql + f"PRAGMA user_version = {version};")
        db.close()
        got = drive(sim, folder, f"history h{n}.sqlite\nlevel 1\nqueue 1 2 3 4\nmenu start\nplay 100000\n")
        err = got.stderr.decode()
        aside = folder / f"h{n}.sqlite.unreadable"
        check(b"recorded 1" in got.stdout and aside.exists() and "is no history of this game" in err,
              f"a history with {name} is set aside and a new one begun: {got.stdout!r} {err!r}")
        if name in ("other columns", "a column missing", "games a view"):
            check("SQLite: " in err and "not an error" not in err, f"SQLite's own words for {name}: {err!r}")


def writers(sim, scratch):
    folder = scratch / "writers"
    folder.mkdir()
    fifo = folder / "pipe"
    os.mkfifo(fifo)
    (folder / "folder").mkdir()
    sock = socket.socket(socket.AF_UNIX)
    sock.bind(str(folder / "sock"))
    targets = {"a FIFO": fifo, "a folder": folder / "folder", "a socket": folder / "sock"}
    if os.path.exists("/dev/null"):
        targets["a device"] = pathlib.Path("/dev/null")
    for what, target in targets.items():
        for command in ("savegame", "history"):
            got = drive(sim, folder, f"{command} {target}\n")
            err = got.stderr.decode()
            check(got.returncode == 2 and f"is {what}, not a file" in err,
                  f"{command} onto {what} is refused with a message: {err!r}")
    check(stat.S_ISFIFO(os.lstat(fifo).st_mode), "savegame onto a FIFO leaves the FIFO")
    check(stat.S_ISSOCK(os.lstat(folder / "sock").st_mode), "the socket is left")
    check(not any(p.name.startswith("pipe.") for p in folder.iterdir()), "nothing set aside beside the FIFO")
    if "a device" in targets:
        check(stat.S_ISCHR(os.lstat("/dev/null").st_mode), "the device is left")
    sock.close()
    got = subprocess.run([sim, "--help"], capture_output=True, timeout=10)
    check(got.returncode == 0 and got.stdout.startswith(b"usage: zuneko-sim") and not got.stderr,
          f"--help prints the usage: {got!r}")


def main():
    sim = str(pathlib.Path(sys.argv[1]).resolve())
    scratch = pathlib.Path(sys.argv[2]).resolve()
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    replays(sim, scratch)
    kept_games(sim, scratch)
    histories(sim, scratch)
    writers(sim, scratch)
    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
