#!/usr/bin/env python3
"""Every golden script prints the same with savegame/loadgame pairs inserted.

usage: save_load.py ZUNEKO_SIM SCRIPTS_FOLDER SCRATCH_FOLDER [--seed N] [--random N]

For each NAME.sim under SCRIPTS_FOLDER, a pair of lines "savegame F" +
"loadgame F" goes in before a third of its lines (three at least), at random
places (chosen by the seed, which is printed), and the script
runs twice in fresh folders (NAME.before/ laid in first): as it is and with
the pairs. Standard output, the exit status, standard error (its "line N: "
numbers aside) and every file left in the run folder must be the same (a
history file by the games it records, their clock times aside).
With --random N, N random scripts of the menu model (menu_model.py: keys,
timer firings, settles, menu clicks, focus changes) are taken the same way.
"""
import argparse
import pathlib
import random
import re
import shutil
import sqlite3
import subprocess
import sys


# A history file as what it records, its clock times aside: two runs of one
# script record the same games, but at other moments, and the replays keep the
# milliseconds between keys as the clock gave them (the scripts' replaycheck
# lines say whether each replay still plays its game).
def history_rows(path):
    try:
        with sqlite3.connect(f"file:{path}?mode=ro", uri=True) as db:
            names = [row[1] for row in db.execute("PRAGMA table_info(games)")
                     if row[1] not in ("started_at", "ended_at", "replay")]
            rows = db.execute(f"SELECT {', '.join(names)} FROM games ORDER BY id").fetchall()
        return repr((names, rows)).encode()
    except sqlite3.Error as e:
        return b"not a history: " + str(e).encode()


# The lines that put a state together from outside, as no game need reach it.
CRAFTED = re.compile(rb"^(set|put|clear|anim|level|next|queue|tsume|fuuse|begin|practice)\b")


def file_content(path):
    return history_rows(path) if path.suffix == ".sqlite" else path.read_bytes()


def run(sim, script_text, case, folder):
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    run_dir = folder / "run"
    before = case.with_suffix(".before")
    if before.is_dir():
        shutil.copytree(before, run_dir)
    else:
        run_dir.mkdir()
    script = folder / "script.sim"
    script.write_bytes(script_text)
    got = subprocess.run([str(pathlib.Path(sim).resolve()), str(script)], cwd=run_dir, capture_output=True, timeout=120)
    files = {p.relative_to(run_dir).as_posix(): file_content(p) for p in sorted(run_dir.rglob("*")) if p.is_file()}
    err = re.sub(rb"^line \d+: ", b"line N: ", got.stderr, flags=re.M)
    return got.returncode, got.stdout, err, files, got.stderr


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sim")
    parser.add_argument("scripts", type=pathlib.Path)
    parser.add_argument("scratch", type=pathlib.Path)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--random", type=int, default=0)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"seed {seed}")
    rng = random.Random(seed)
    scratch = args.scratch.resolve()
    failures = 0
    cases = [(case, case.relative_to(args.scripts).with_suffix("").as_posix().replace("/", "-"),
              case.read_bytes()) for case in sorted(args.scripts.rglob("*.sim"))]
    if args.random:
        sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
        import menu_model
        menu_model.take_rules(str(pathlib.Path(args.sim).resolve()))
        for n in range(args.random):
            model_seed = rng.randrange(1 << 30)
            _, model_lines = menu_model.make_script(model_seed, 150)
            cases.append((pathlib.Path(f"random-{model_seed}.sim"), f"random-{model_seed}",
                          "".join(line + "\n" for line in model_lines).encode()))
    for case, name, text in cases:
        lines = text.splitlines(keepends=True)
        if lines and not lines[-1].endswith(b"\n"):
            lines[-1] += b"\n"
        saved = scratch / "saved" / (name + ".ini")
        saved.parent.mkdir(parents=True, exist_ok=True)
        pair = [f"savegame {saved}\n".encode(), f"loadgame {saved}\n".encode()]
        places = sorted(rng.randint(0, len(lines)) for _ in range(max(3, len(lines) // 3)))
        plain = run(args.sim, b"".join(lines), case, scratch / name / "plain")
        # A state that a script put together line by line (set, put, clear...)
        # may be one that no game reaches: loadgame refuses it as a whole. Such
        # a pair is taken out and the run made again; every other pair must
        # change nothing.
        while True:
            with_pairs = list(lines)
            for offset, place in enumerate(places):
                at = place + 2 * offset
                with_pairs[at:at] = pair
            paired = run(args.sim, b"".join(with_pairs), case, scratch / name / "paired")
            refused = re.search(rb"^line (\d+): loadgame: .*$", paired[4], flags=re.M)
            if not refused or plain[2] == paired[2]:
                break
            offset = next(i for i, place in enumerate(places) if place + 2 * i + 2 == int(refused.group(1)))
            if not any(CRAFTED.match(line) for line in lines[:places[offset]]):
                print(f"FAIL {name}: a state that only play made was refused: {refused.group(0).decode()}")
                failures += 1
                break
            del places[offset]
        problems = [what for what, a, b in zip(("exit status", "standard output", "standard error", "files"),
                                               plain, paired) if a != b]
        if problems:
            failures += 1
            print(f"FAIL {name} (seed {seed}, pairs before lines {[p + 1 for p in places]}): "
                  f"{', '.join(problems)} differ; both runs are in {scratch / name}")
            if plain[1] != paired[1]:
                for a, b in zip(plain[1].splitlines(), paired[1].splitlines()):
                    if a != b:
                        print(f"  first difference:\n  - {a.decode(errors='replace')}\n  + {b.decode(errors='replace')}")
                        break
        else:
            shutil.rmtree(scratch / name)
    print(f"{len(cases)} scripts, {failures} differ")
    return 1 if failures or not cases else 0


if __name__ == "__main__":
    sys.exit(main())
