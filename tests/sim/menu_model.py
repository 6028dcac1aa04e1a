#!/usr/bin/env python3
"""Random play through zuneko-sim, checked against a model of the rules.

Each seed makes a script of random keys, timer firings, settle runs, menu
clicks and focus changes. The script is played twice: by this file's own
model of the game (board, falling pair, keys, settling, the menu's state of
play) and by zuneko-sim. Every line the driver prints (the state blocks of
`print`, the `menustate` lines, `settled N`, `disabled ITEM`, `endgame`) must
equal the model's.

The model is written from the rules of play as the game states them, with
the game's decisions over them:
  - counts are 64-bit; a landing stops the fall timer and locks the keys at
    the moment it starts the settle timer; the settle timer never gets less
    than 1 ms; a speed-up that would reach 0 or less gives 10 ms; a turn
    whose target index would be below 0 is refused;
  - every pause is a real pause (both timers stop, keys locked; the resume
    brings back the timers and the key lock that were in force); the About
    box, the interval dialog, the help and the ranking table pause a running
    game until F3, and leave Idle, Paused and Over alone; abort stops both
    timers, empties every cell, clears the blocked-move flag and locks the
    keys; reading a ranking never
    touches the fall interval;
  - leaving the window (focus to another program, minimise) pauses a running
    game as F3 does;
  - the driver's small windows close at once: the interval dialog is
    cancelled, no name is asked.

usage: menu_model.py SIM [--seeds A-B] [--length N] [--keep DIR]
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile
from collections import deque

START, ABORT = "スタート(&B)", "中断(&B)"
STOP, RESTART = "ストップ(&S)", "リスタート(&S)"
INT32_MAX = 2**31 - 1
ITEMS = ["start", "stope", "tuite", "ani", "mokozi", "rank", "zyou", "tyuu", "syok", "tsume", "fuuse"]


class Model:
    def __init__(self):
        self.kind = [0] * 200
        self.dir = [0] * 200
        self.done = [0] * 200
        self.next = [0, 0]
        self.queue = deque()
        self.pos1 = self.pos2 = self.rotation = self.hit = 0
        self.pair_active = 0
        self.locked = 0  # the driver starts with every register 0
        self.spawn_count = 0
        self.prev_erased = self.score = self.erased = 0
        self.time_on, self.time_iv = False, 300
        self.hant_on, self.hant_iv = False, 1
        self.anim = 0
        self.marks = {"zyou": False, "tyuu": False, "syok": False, "tsume": False, "fuuse": False}
        self.ani_enabled = True
        # The menu: the two click counters and the items' looks.
        self.game_state = 0
        self.pause_state = 0
        self.start_caption, self.start_enabled = START, True
        self.stope_caption, self.stope_enabled = STOP, False
        self.levels_enabled = True
        self.frozen = None  # what a pause stopped: (Time on, Hant on, key lock)
        self.out = []

    # ---- small helpers ----
    def taken(self, i):
        return self.kind[i] != 0

    def level(self):
        if self.marks["zyou"]:
            return 1
        if self.marks["tyuu"]:
            return 2
        return 3

    def set_level_interval(self):
        self.time_iv = {1: 100, 2: 500, 3: 1000}[self.level()]

    def roll_next(self):
        self.next = [self.queue.popleft(), self.queue.popleft()]

    # ---- falling pair ----
    def land(self):
        self.time_on = False
        self.locked = 1
        self.hant_on = True

    def test_below(self, p1, p2):
        r1, r2 = self.pos1 // 10, self.pos2 // 10
        if r2 > r1:
            self.test_a(p2)
        elif r2 < r1:
            self.test_b(p1)
        else:
            self.test_b(p1)
            self.test_a(p2)

    def test_a(self, p2):
        if self.taken(self.pos2 + p2):
            self.hit = 2

    def test_b(self, p1):
        if self.taken(self.pos1 + p1):
            self.hit = 1

    def move1(self, d):
        if d:
            self.kind[self.pos1 + d] = self.kind[self.pos1]
            self.kind[self.pos1] = 0
            self.pos1 += d

    def move2(self, d):
        if d:
            self.kind[self.pos2 + d] = self.kind[self.pos2]
            self.kind[self.pos2] = 0
            self.pos2 += d

    def move_block1_first(self, p1, p2):
        self.move1(p1)
        self.move2(p2)

    def move_block2_first(self, p1, p2):
        self.move2(p2)
        self.move1(p1)

    def drop_block2(self):  # block 1 is blocked
        while self.pos2 + 10 <= 199 and not self.taken(self.pos2 + 10):
            self.move_block1_first(0, 10)
        self.land()

    def drop_block1(self):  # block 2 is blocked
        while self.pos1 + 10 <= 199 and not self.taken(self.pos1 + 10):
            self.move_block1_first(10, 0)
        self.land()

    def fall_tick(self):
        if self.pair_active == 0:
            self.spawn()
            return
        if self.pos1 + 10 > 199 or self.pos2 + 10 > 199:
            self.pair_active = 0
            self.land()
            return
        self.test_below(10, 10)
        if self.hit == 1:
            self.drop_block2()
            return
        if self.hit == 2:
            self.drop_block1()
            return
        if self.pos1 < self.pos2:
            self.move_block2_first(10, 10)
        else:
            self.move_block1_first(10, 10)

    def spawn(self):
        self.spawn_count += 1
        if self.spawn_count == 5:
            self.time_on = False
            iv = self.time_iv - 10
            self.time_iv = 10 if iv <= 0 else iv
            self.time_on = True
            self.spawn_count = 0
        d = self.erased - self.prev_erased
        self.score += d * d
        self.prev_erased = self.erased
        self.pair_active = 1
        self.hit = 0
        self.locked = 0
        if self.taken(4) or self.taken(5):
            self.game_over()
        self.rotation = 0
        self.pos1, self.pos2 = 4, 5
        self.kind[4], self.kind[5] = self.next
        self.roll_next()

    # ---- keys ----
    def key(self, code):
        if code == 38:
            code = 32
        if self.locked == 1:
            self.hit = 0
            return
        if code == 37:
            if not self.shift(-1):
                return
        elif code == 39:
            if not self.shift(1):
                return
        elif code == 40:
            for _ in range(2):
                if not self.soft_drop_pass():
                    return
        elif code == 32:
            if not self.turn():
                return
        self.hit = 0

    def shift(self, d):
        wall = 0 if d < 0 else 9
        if self.pos1 % 10 == wall or self.pos2 % 10 == wall:
            return False
        if self.pos1 // 10 != self.pos2 // 10:
            self.test_b(d)
            self.test_a(d)
        elif self.pos2 - self.pos1 == -d:  # block 1 leads
            self.test_b(d)
        elif self.pos2 - self.pos1 == d:  # block 2 leads
            self.test_a(d)
        if self.hit != 0:
            self.hit = 0
            return False
        lead1 = (self.pos1 < self.pos2) if d < 0 else (self.pos2 < self.pos1)
        lead2 = (self.pos2 < self.pos1) if d < 0 else (self.pos1 < self.pos2)
        if lead1:
            self.move_block1_first(d, d)
        elif lead2:
            self.move_block2_first(d, d)
        return True

    def soft_drop_pass(self):
        if self.pos1 + 10 > 199 or self.pos2 + 10 > 199:
            return False
        self.test_below(10, 10)
        if self.hit in (1, 2):
            if self.hit == 1:
                self.drop_block2()
            else:
                self.drop_block1()
            self.hit = 0
            return False
        if self.pos1 < self.pos2:
            self.move_block2_first(10, 10)
        else:
            self.move_block1_first(10, 10)
        return True

    def turn(self):
        if self.pos1 < 10:
            return False
        d = {0: 9, 1: -11, 2: -9, 3: 11}[self.rotation]
        if d == -11 and self.pos1 % 10 == 0:
            self.hit = 1
        if d == 11 and self.pos1 % 10 == 9:
            self.hit = 1
        if self.hit == 1:
            self.hit = 0
            return False
        t = self.pos2 + d
        if t > 199 or t < 0 or self.taken(t):
            return False
        self.rotation = (self.rotation + 1) % 4
        self.move_block1_first(0, d)
        return True

    # ---- settling ----
    def settle_step(self):
        self.time_on = False
        self.locked = 1
        self.pair_active = 0
        active = False
        if self.scan():
            self.done = [0] * 200
            active = True
        self.hant_on = False
        self.hant_iv = min(max(self.anim, 1), INT32_MAX)
        self.hant_on = True
        if not active and self.gravity():
            active = True
        if not active:
            self.time_on = True
            self.hant_on = False

    def scan(self):
        work = False
        for p in range(199, 9, -1):
            if self.kind[p] != 0 and self.kind[p - 10] == self.kind[p] + 4:
                if not self.done[p]:
                    self.process(p)
                work = True
            if self.dir[p] != 0:
                if not self.done[p]:
                    self.process(p)
                work = True
        return work

    LAUNCH = [  # offset, guard(p, column), dir given
        (-10, lambda p, c: True, 1),
        (1, lambda p, c: c != 9, 2),
        (10, lambda p, c: p < 190, 3),
        (-1, lambda p, c: c != 0, 4),
        (-11, lambda p, c: c != 0, 5),
        (-9, lambda p, c: c != 9, 6),
        (11, lambda p, c: c != 9 and p < 190, 7),
        (9, lambda p, c: c != 0 and p < 190, 8),
    ]
    FLIGHT = {  # dir: offset, step taken when, empty target allowed when
        1: (-10, lambda p, c: p >= 10, lambda p: p >= 20),
        2: (1, lambda p, c: c != 9, lambda p: True),
        3: (10, lambda p, c: p < 190, lambda p: True),
        4: (-1, lambda p, c: c != 0, lambda p: True),
        5: (-11, lambda p, c: p >= 10 and c != 0, lambda p: p >= 20),
        6: (-9, lambda p, c: p >= 10 and c != 9, lambda p: p >= 20),
        7: (11, lambda p, c: c != 9 and p < 190, lambda p: True),
        8: (9, lambda p, c: c != 0 and p < 190, lambda p: True),
    }

    def process(self, p):
        a = b = 0
        k = self.kind[p]
        c = p % 10
        if k == 0:
            self.dir[p] = 0
        elif k <= 4:
            self.erased += 1
            for off, guard, d in self.LAUNCH:
                if guard(p, c):
                    n = p + off
                    if 5 <= self.kind[n] <= 8 and self.dir[n] == 0:
                        self.dir[n] = d
                        self.pos1 = n
        else:
            off, can_step, may_enter = self.FLIGHT[self.dir[p]]
            if can_step(p, c):
                t = p + off
                if self.kind[t] == k - 4:
                    self.dir[t] = 1
                    b = off
                elif self.kind[t] == 0 and may_enter(p):
                    self.kind[t] = k
                    self.dir[t] = self.dir[p]
                    a = b = off
            self.done[p + b] = 1
        self.kind[p] = 0
        self.dir[p] = 0
        if self.marks["fuuse"]:
            return
        self.pos1 = p + a

    def gravity(self):
        moved = False
        for n in range(189, -1, -1):
            if self.kind[n] != 0 and self.kind[n + 10] == 0:
                self.kind[n + 10], self.dir[n + 10] = self.kind[n], self.dir[n]
                self.kind[n] = self.dir[n] = 0
                moved = True
        return moved

    # ---- the menu ----
    def running(self):
        return self.game_state == 1 and self.pause_state == 0 and self.stope_enabled

    def play_name(self):
        if self.game_state == 0:
            return "Idle"
        if self.pause_state == 1:
            return "Paused"
        return "Running" if self.stope_enabled else "Over"

    def enabled(self, item):
        if item == "start":
            return self.start_enabled
        if item == "stope":
            return self.stope_enabled
        if item in ("zyou", "tyuu", "syok"):
            return self.levels_enabled
        if item == "ani":
            return self.ani_enabled
        return True

    def pause(self):
        self.pause_state = 1
        self.frozen = (self.time_on, self.hant_on, self.locked)
        self.time_on = self.hant_on = False
        self.locked = 1
        self.stope_caption = RESTART
        self.start_enabled = True

    def resume(self):
        self.time_on, self.hant_on, self.locked = self.frozen
        self.pause_state = 0
        self.stope_caption = STOP
        self.start_enabled = False

    def pause_if_running(self):
        if self.running():
            self.pause()

    def click(self, item):
        if not self.enabled(item):
            self.out.append("disabled " + item)
            return
        if item == "start":
            self.game_state += 1
            if self.game_state == 1:
                self.set_level_interval()
                self.score = self.erased = self.prev_erased = 0
                self.time_on = True
                self.start_enabled = False
                self.stope_enabled = True
                self.levels_enabled = False
                self.locked = 0
                self.start_caption = ABORT
            else:
                self.stope_caption = STOP
                self.pause_state = 0
                self.pair_active = 0
                self.hit = 0  # no blocked move of the aborted game is left over
                self.kind = [0] * 200
                self.dir = [0] * 200
                self.done = [0] * 200
                self.time_on = self.hant_on = False
                self.locked = 1
                self.game_state = 0
                self.start_caption = START
                self.stope_enabled = False
                self.levels_enabled = True
        elif item == "stope":
            if self.pause_state == 0:
                self.pause()
            else:
                self.resume()
        elif item in ("zyou", "tyuu", "syok"):
            for each in ("zyou", "tyuu", "syok"):
                self.marks[each] = each == item
        elif item == "tsume":
            self.marks["tsume"] = not self.marks["tsume"]
        elif item == "fuuse":
            self.marks["fuuse"] = not self.marks["fuuse"]
            self.ani_enabled = not self.marks["fuuse"]
        elif item in ("ani", "tuite", "rank"):
            self.pause_if_running()
        elif item == "mokozi":
            self.pause_if_running()
            self.locked = 1

    def game_over(self):
        self.out.append("endgame")
        self.locked = 1
        self.time_on = False
        self.stope_caption = STOP
        self.pause_state = 0
        self.start_caption = ABORT
        self.start_enabled = True
        self.stope_enabled = False
        self.levels_enabled = True

    def window_left(self):
        self.pause_if_running()

    # ---- output ----
    def print_state(self):
        timer = lambda on, iv: ("on" if on else "off") + "/" + str(iv)
        self.out.append(
            f"state pos1={self.pos1} pos2={self.pos2} rotation={self.rotation} hitFlag={self.hit} "
            f"pairActive={self.pair_active} inputLocked={self.locked} spawnCount={self.spawn_count} "
            f"prevErased={self.prev_erased} score={self.score} erased={self.erased} "
            f"time={timer(self.time_on, self.time_iv)} hant={timer(self.hant_on, self.hant_iv)} "
            f"next={self.next[0]},{self.next[1]}")
        for row in range(20):
            self.out.append("".join("." if k == 0 else str(k) for k in self.kind[row * 10:row * 10 + 10]))
        self.out.append("dirs" + "".join(f" {i}:{d}" for i, d in enumerate(self.dir) if d))

    def print_menu(self):
        self.out.append(
            f'menu play={self.play_name()} gameState={self.game_state} pauseState={self.pause_state} '
            f'start="{self.start_caption}" start.enabled={int(self.start_enabled)} '
            f'stope="{self.stope_caption}" stope.enabled={int(self.stope_enabled)} '
            f'levels.enabled={int(self.levels_enabled)} ani.enabled={int(self.ani_enabled)}')

    # ---- the script ----
    def run(self, line):
        words = line.split()
        cmd, args = words[0], words[1:]
        if cmd == "anim":
            self.anim = int(args[0])
        elif cmd == "next":
            self.next = [int(args[0]), int(args[1])]
        elif cmd == "queue":
            self.queue.extend(int(a) for a in args)
        elif cmd == "key":
            self.key(int(args[0]))
        elif cmd == "tick":
            self.fall_tick()
        elif cmd == "step":
            self.settle_step()
        elif cmd == "play":
            for _ in range(int(args[0])):
                if self.hant_on:
                    self.settle_step()
                elif self.time_on:
                    self.fall_tick()
                else:
                    break
        elif cmd == "settle":
            n = 0
            while self.hant_on and n < 100000:
                self.settle_step()
                n += 1
            self.out.append(f"settled {n}")
        elif cmd == "print":
            self.print_state()
        elif cmd == "menustate":
            self.print_menu()
        elif cmd == "menu":
            self.click(args[0])
        elif cmd in ("focusout", "minimise"):
            self.window_left()
        else:
            raise ValueError("the model has no command " + cmd)


def make_script(seed, length):
    """A random script, with the model's expected output line by line and the
    index of the script line that printed each."""
    rng = random.Random(seed)
    model = Model()
    lines, expected, origin = [], [], []

    def emit(line):
        before = len(model.out)
        model.run(line)
        lines.append(line)
        for out in model.out[before:]:
            expected.append(out)
            origin.append(len(lines) - 1)

    emit("anim " + str(rng.choice([0, 1, 30, 45, -5, 7])))
    emit(f"next {rng.randint(1, 8)} {rng.randint(1, 8)}")
    kinds = [rng.randint(1, 8) for _ in range(4 * length + 8)]
    emit("queue " + " ".join(map(str, kinds)))
    emit("menu " + rng.choice(["zyou", "zyou", "tyuu", "syok"]))
    # Some scripts abort often, others mostly play their games to the end.
    weights = {"start": rng.choice([1, 2, 6]), "stope": 8, "tuite": 2, "ani": 2, "mokozi": 2, "rank": 2,
               "zyou": 1, "tyuu": 1, "syok": 1, "tsume": 1, "fuuse": 2}
    for _ in range(length):
        r = rng.random()
        if r < 0.30:
            emit("key " + str(rng.choice([37, 37, 39, 39, 40, 32, 38, 65])))
        elif r < 0.50:
            emit("play " + str(rng.randint(1, 60)))
        elif r < 0.56:
            # A single firing of a timer that runs (both, when both run).
            firing = [c for c, on in (("tick", model.time_on), ("step", model.hant_on)) if on]
            if firing:
                emit(rng.choice(firing))
        elif r < 0.59:
            emit("settle")
        elif r < 0.77:
            emit("menu " + rng.choices(list(weights), list(weights.values()))[0])
        elif r < 0.82:
            emit(rng.choice(["focusout", "minimise"]))
        elif r < 0.92:
            emit("menustate")
        else:
            emit("print")
    emit("menustate")
    emit("print")
    return lines, expected, origin


def check(sim, seed, length, keep):
    lines, expected, origin = make_script(seed, length)
    script = "\n".join(lines) + "\n"
    with tempfile.TemporaryDirectory() as folder:
        got = subprocess.run([sim], input=script.encode(), cwd=folder, capture_output=True, timeout=120)
    actual = got.stdout.decode("utf-8", "replace").splitlines()
    if got.returncode == 0 and actual == expected:
        return True
    if keep:
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, f"seed{seed}.sim"), "w") as f:
            f.write(script)
    print(f"seed {seed}: zuneko-sim exit status {got.returncode}", file=sys.stderr)
    if got.stderr:
        print(got.stderr.decode("utf-8", "replace"), file=sys.stderr)
    for i in range(max(len(actual), len(expected))):
        want = expected[i] if i < len(expected) else "(nothing)"
        have = actual[i] if i < len(actual) else "(nothing)"
        if want != have:
            at = origin[min(i, len(origin) - 1)] if origin else 0
            print(f"seed {seed}: output line {i + 1}, after script line {at + 1} ({lines[at]}):", file=sys.stderr)
            print(f"  model:      {want}\n  zuneko-sim: {have}", file=sys.stderr)
            print("  script lines before it: " + " | ".join(lines[max(0, at - 12):at + 1]), file=sys.stderr)
            break
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sim")
    parser.add_argument("--seeds", default="1-40", help="a range A-B of seeds")
    parser.add_argument("--length", type=int, default=400, help="random commands per script")
    parser.add_argument("--keep", help="folder for the scripts of failing seeds")
    args = parser.parse_args()
    args.sim = os.path.abspath(args.sim)
    first, _, last = args.seeds.partition("-")
    seeds = range(int(first), int(last or first) + 1)
    failed = [s for s in seeds if not check(args.sim, s, args.length, args.keep)]
    print(f"{len(seeds) - len(failed)} of {len(seeds)} random scripts agree with the model")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
