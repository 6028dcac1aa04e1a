#!/usr/bin/env python3
"""Random play recorded into a history file, then every game replayed.

Each seed makes the random script of menu_model.py (keys, timer firings,
menu clicks, focus changes, blocks put in the middle of a game), played
with `history h.sqlite`; a second run of the driver then checks the file
with `replaycheck h.sqlite`, which must print "replay ID same" for every
game recorded and nothing else. The file must pass SQLite's own check.

usage: history_roundtrip.py SIM [--seeds A-B] [--length N]
"""
import argparse
import os
import re
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_model import make_script, seed_range, take_rules  # noqa: E402


def check(sim, seed, length):
    _, lines = make_script(seed, length)
    script = "\n".join(["history h.sqlite"] + lines) + "\n"
    with tempfile.TemporaryDirectory() as folder:
        played = subprocess.run([sim], input=script.encode(), cwd=folder, capture_output=True, timeout=300)
        if played.returncode:
            return 0, f"the script failed: {played.stderr.decode(errors='replace')}"
        out = played.stdout.decode(errors="replace").splitlines()
        recorded = [int(m.group(1)) for m in (re.fullmatch(r"recorded (\d+)", line) for line in out) if m]
        if any(line.startswith("not recorded") for line in out):
            return 0, "a game was not recorded"
        checked = subprocess.run([sim], input=b"replaycheck h.sqlite\n", cwd=folder, capture_output=True, timeout=300)
        lines_out = checked.stdout.decode(errors="replace").splitlines()
        expected = [f"replay {n} same" for n in recorded]
        if checked.returncode or lines_out != expected:
            return 0, f"replaycheck printed {lines_out[:5]}..., expected {expected[:5]}..."
        if recorded:
            with sqlite3.connect(os.path.join(folder, "h.sqlite")) as db:
                if db.execute("PRAGMA integrity_check").fetchone()[0] != "ok":
                    return 0, "the history fails its integrity check"
                if db.execute("SELECT count(*) FROM games").fetchone()[0] != len(recorded):
                    return 0, "the history holds other games than those recorded"
        return len(recorded), None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sim")
    parser.add_argument("--seeds", default="1-40")
    parser.add_argument("--length", type=int, default=400)
    args = parser.parse_args()
    sim = os.path.abspath(args.sim)
    take_rules(sim)
    chosen = os.environ.get("ZUNEKO_SEED") or args.seeds
    games = 0
    failed = []
    for seed in seed_range(chosen):
        count, problem = check(sim, seed, args.length)
        games += count
        if problem:
            failed.append(seed)
            print(f"seed {seed}: {problem}", file=sys.stderr)
            print(f"  replay: ZUNEKO_SEED={seed} {sys.argv[0]} {sim} --length {args.length}", file=sys.stderr)
    print(f"{games} games recorded and replayed the same; {len(failed)} seeds failed")
    if games == 0:
        print("no script played a game to its end", file=sys.stderr)
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
