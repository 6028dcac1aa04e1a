#!/usr/bin/env python3
"""Random play through zuneko-sim, checked against properties of the rules.

Each seed makes a script of random keys, timer firings, settle runs, menu
clicks and focus changes; after every one of them the script prints the
state and the menu. The checker does not play the game again: it looks at
each event's state before and after and checks what the rules promise.

  the menu      a table of the four states of play: the look of the menu in
                each, which items are enabled, where each click leads, and
                what a pause, a resume, a new game and an abort do to the
                timers, the key lock and the board;
  the keys      a shift moves the pair one column unless a wall or a block is
                in the way; a turn puts block 2 at its next place round
                block 1 unless that is refused; a soft drop lowers the pair by
                up to two rows or lands it at rest; locked keys move nothing;
  the fall      a tick spawns from the preview, moves the pair one row, or
                lands it with the free block at rest; the spawn adds the
                square of the balloons burst since the last spawn, and every
                few spawns speed the fall up by a step, down to one step;
  the settle    a step with nothing to do hands back to the fall timer; a
                gravity step lowers every block over a gap by one row; a
                burst step moves no block down, keeps every balloon in its
                cell, bursts only balloons under their dart or struck,
                counts each burst once, gives a launched dart the direction
                away from its balloon and moves a flying dart at most one
                cell; after a settle no block floats and nothing is left to
                burst; blocks are never made, only lost by bursts and darts;
  always        one of the two timers runs while a game runs, none while it is
                paused or over; directions sit only on darts and struck
                balloons; the fall interval stays at one step or more.

The rule numbers (the well's size, the entry cells, the fall intervals, the
speed-up, the key codes) are the core's, read from `zuneko-sim --rules`.

The game's decisions are taken as rules too: a landing stops the fall timer
and locks the keys at once; every pause stops both timers and locks the keys,
and the resume brings back what was in force; the About box, the interval
dialog, the help and the ranking table pause a running game until F3; the
help locks the keys in every state; leaving the window pauses a running game;
the abort stops both timers, empties every cell and locks the keys; reading a
ranking leaves the fall interval alone; the driver's small windows close at
once (the interval dialog is cancelled, no name is asked).

usage: menu_model.py SIM [--seeds A-B] [--length N] [--keep DIR]
The seeds come from ZUNEKO_SEED (N or A-B) when it is set; a failing seed is
printed with the line that replays it.
"""
import argparse
import os
import random
import re
import subprocess
import sys
import tempfile

START, ABORT = "スタート(&B)", "中断(&B)"
STOP, RESTART = "ストップ(&S)", "リスタート(&S)"
INT32_MAX = 2**31 - 1
LEVELS = ("zyou", "tyuu", "syok")

# The rule numbers, from the driver (take_rules): the well's columns, rows and
# cells, the two entry cells, the fall interval of each level (no level ticked
# is the beginner's), the speed-up step (also the floor of the interval), the
# spawns per speed-up and the key codes of play.
COLUMNS = ROWS = CELLS = SPEED_UP_STEP = SPAWNS_PER_SPEED_UP = 0
ENTRY = ()
BASE_INTERVAL = {}
KEY = {}

# The menu's look in each state of play: start caption and enabled, stope
# caption and enabled, level items enabled.
LOOK = {
    "Idle": (START, 1, STOP, 0, 1),
    "Running": (ABORT, 0, STOP, 1, 0),
    "Paused": (ABORT, 1, RESTART, 1, 0),
    "Over": (ABORT, 1, STOP, 0, 1),
}
# Where an enabled click leads; items not named leave the state of play.
NEXT_PLAY = {
    ("Idle", "start"): "Running", ("Paused", "start"): "Idle", ("Over", "start"): "Idle",
    ("Running", "stope"): "Paused", ("Paused", "stope"): "Running",
    ("Running", "tuite"): "Paused", ("Running", "ani"): "Paused",
    ("Running", "mokozi"): "Paused", ("Running", "rank"): "Paused",
}

# Board offset of each flight direction (filled in by take_rules), and its
# step in columns and rows.
OFFSET = {}
COLUMN_STEP = {1: 0, 2: 1, 3: 0, 4: -1, 5: -1, 6: 1, 7: 1, 8: -1}
ROW_STEP = {1: -1, 2: 0, 3: 1, 4: 0, 5: -1, 6: -1, 7: 1, 8: 1}
UPWARD = (1, 5, 6)
# Where block 2 stands by rotation, relative to block 1 (take_rules).
PARTNER = {}


def take_rules(sim):
    """Reads the rule numbers from the driver: one NAME=VALUE a line."""
    global COLUMNS, ROWS, CELLS, ENTRY, SPEED_UP_STEP, SPAWNS_PER_SPEED_UP
    got = subprocess.run([sim, "--rules"], capture_output=True, text=True, timeout=60, check=True)
    rules = {name: int(value) for name, _, value in (line.partition("=") for line in got.stdout.splitlines())}
    COLUMNS, ROWS = rules["columns"], rules["rows"]
    CELLS = COLUMNS * ROWS
    ENTRY = (rules["entryCell1"], rules["entryCell2"])
    SPEED_UP_STEP, SPAWNS_PER_SPEED_UP = rules["speedUpStep"], rules["spawnsPerSpeedUp"]
    BASE_INTERVAL.update({"zyou": rules["fallIntervalAdvanced"], "tyuu": rules["fallIntervalIntermediate"],
                          "syok": rules["fallIntervalBeginner"], None: rules["fallIntervalBeginner"]})
    KEY.update({key: rules["key" + key.capitalize()] for key in ("left", "right", "down", "up", "space")})
    OFFSET.update({d: ROW_STEP[d] * COLUMNS + COLUMN_STEP[d] for d in COLUMN_STEP})
    PARTNER.update({0: 1, 1: COLUMNS, 2: -1, 3: -COLUMNS})


class Failure(Exception):
    pass


def expect(condition, what):
    if not condition:
        raise Failure(what)


# ---- the board ----

def is_balloon(kind):
    return 1 <= kind <= 4


def is_dart(kind):
    return 5 <= kind <= 8


def neighbour(p, d):
    """The cell in direction d of p, or None beyond the edge."""
    t = p + OFFSET[d]
    if not 0 <= t < CELLS or (p % COLUMNS) + COLUMN_STEP[d] not in range(COLUMNS):
        return None
    return t


def burst_work(s):
    """Whether the burst scan has anything to do: a balloon under its dart or
    a direction left below row 0."""
    for p in range(COLUMNS, CELLS):
        if s["kind"][p] and s["kind"][p - COLUMNS] == s["kind"][p] + 4:
            return True
        if s["dir"][p]:
            return True
    return False


def floating(s):
    return [n for n in range(CELLS - COLUMNS) if s["kind"][n] and not s["kind"][n + COLUMNS]]


def counts(s):
    return [s["kind"].count(k) for k in range(9)]


def lowered(s):
    """The board after one gravity step: every block with an empty cell
    anywhere below it in its column one row lower, with its direction."""
    kind, dirs = [0] * CELLS, [0] * CELLS
    for column in range(COLUMNS):
        gap_below = False
        for row in range(ROWS - 1, -1, -1):
            p = row * COLUMNS + column
            if s["kind"][p] == 0:
                gap_below = True
            else:
                q = p + COLUMNS if gap_below else p
                kind[q], dirs[q] = s["kind"][p], s["dir"][p]
    return kind, dirs


def board_equal(a, b):
    return a["kind"] == b["kind"] and a["dir"] == b["dir"]


# ---- what the driver prints ----

STATE = re.compile(r"state (.*) time=(on|off)/(-?\d+) hant=(on|off)/(-?\d+) next=(\d+),(\d+)$")
MENU = re.compile(r'menu play=(\w+) gameState=(\d) pauseState=(\d) start="(.*)" start.enabled=(\d) '
                  r'stope="(.*)" stope.enabled=(\d) levels.enabled=(\d) ani.enabled=(\d)$')


def parse_state(lines):
    m = STATE.match(lines[0])
    expect(m is not None, "not a state line: " + lines[0])
    s = {k: int(v) for k, v in (w.split("=") for w in m.group(1).split())}
    s["time"], s["time_iv"] = m.group(2) == "on", int(m.group(3))
    s["hant"], s["hant_iv"] = m.group(4) == "on", int(m.group(5))
    s["next"] = (int(m.group(6)), int(m.group(7)))
    s["kind"] = [0 if c == "." else int(c) for row in lines[1:ROWS + 1] for c in row]
    expect(len(s["kind"]) == CELLS, f"a board of {CELLS} cells")
    s["dir"] = [0] * CELLS
    words = lines[ROWS + 1].split()
    expect(words[0] == "dirs", "not a dirs line: " + lines[ROWS + 1])
    for w in words[1:]:
        i, d = w.split(":")
        s["dir"][int(i)] = int(d)
    return s


def parse_menu(line):
    m = MENU.match(line)
    expect(m is not None, "not a menu line: " + line)
    g = m.groups()
    return {"play": g[0], "gameState": int(g[1]), "pauseState": int(g[2]),
            "look": (g[3], int(g[4]), g[5], int(g[6]), int(g[7])), "ani": int(g[8])}


class Reader:
    """The driver's output, taken command by command."""

    def __init__(self, lines):
        self.lines, self.at = lines, 0

    def take(self, prefix):
        taken = []
        while self.at < len(self.lines) and self.lines[self.at].startswith(prefix):
            taken.append(self.lines[self.at])
            self.at += 1
        return taken

    def snapshot(self):
        """A state block (its first line, the board's rows, the dirs line) and a menu line."""
        size = ROWS + 2
        expect(self.at + size + 1 <= len(self.lines), "the output ends before a state and a menu line")
        state = parse_state(self.lines[self.at:self.at + size])
        menu = parse_menu(self.lines[self.at + size])
        self.at += size + 1
        return state, menu


# ---- the checks ----

class Checker:
    def __init__(self, anim):
        self.anim = anim
        self.marks = {"zyou": False, "tyuu": False, "syok": False, "tsume": False, "fuuse": False}
        self.frozen = None  # (Time on, Hant on, key lock) when the pause came
        self.stepped = False  # the settle timer has taken animInterval

    def level(self):
        return next((m for m in LEVELS if self.marks[m]), None)

    def settle_interval(self):
        return min(max(self.anim, 1), INT32_MAX)

    def always(self, s, m):
        """What holds in every state."""
        play = m["play"]
        expect(m["look"] == LOOK[play], f"the menu's look in {play}")
        expect(m["gameState"] == (0 if play == "Idle" else 1), "gameState")
        expect(m["pauseState"] == (1 if play == "Paused" else 0), "pauseState")
        expect(m["ani"] == (0 if self.marks["fuuse"] else 1), "ani is enabled exactly while fuuse is not ticked")
        if play == "Running":
            expect(s["time"] != s["hant"], "one of the timers runs while a game runs")
        else:
            expect(not s["time"] and not s["hant"], f"no timer runs in {play}")
        if play in ("Paused", "Over"):
            expect(s["inputLocked"] == 1, f"the keys are locked in {play}")
        expect(0 <= min(s["kind"]) and max(s["kind"]) <= 8, "kinds 0-8")
        for p in [p for p, d in enumerate(s["dir"]) if d]:
            if play == "Over" and p in ENTRY:
                continue  # the pair that ended the game was written over the cells' kinds alone
            d, k = s["dir"][p], s["kind"][p]
            expect((is_dart(k) and 1 <= d <= 8) or (is_balloon(k) and d == 1),
                   f"cell {p}: a direction only on a flying dart or a struck balloon")
        expect(0 <= s["pos1"] < CELLS and 0 <= s["pos2"] < CELLS, "the pair on the board")
        expect(0 <= s["rotation"] <= 3 and 0 <= s["hitFlag"] <= 2 and 0 <= s["spawnCount"] < SPAWNS_PER_SPEED_UP,
               "registers")
        expect(s["time_iv"] >= SPEED_UP_STEP, f"the fall interval stays at {SPEED_UP_STEP} ms or more")
        # The settle timer has 1 ms until its first step, animInterval from then on.
        self.stepped = self.stepped or s["hant_iv"] != 1
        expect(s["hant_iv"] == (self.settle_interval() if self.stepped else 1), "the settle timer's interval")
        if play == "Running" and s["pairActive"] == 1 and s["time"]:
            p1, p2 = s["pos1"], s["pos2"]
            expect(p2 - p1 == PARTNER[s["rotation"]] and s["kind"][p1] and s["kind"][p2],
                   "a falling pair: block 2 stands where rotation says")

    # -- the menu --
    def menu(self, item, b, bm, a, am, disabled):
        play = bm["play"]
        look = bm["look"]
        enabled = {"start": look[1], "stope": look[3], "ani": bm["ani"]}.get(item, look[4] if item in LEVELS else 1)
        if not enabled:
            expect(disabled == ["disabled " + item], f"a click on the disabled {item} says so")
            expect(a == b and am == bm, f"a click on the disabled {item} changes nothing")
            return
        expect(not disabled, f"{item} is enabled in {play}")
        after = NEXT_PLAY.get((play, item), play)
        expect(am["play"] == after, f"{item} in {play} leads to {after}")
        want = dict(b)
        if item in LEVELS:
            for each in LEVELS:
                self.marks[each] = each == item
        elif item in ("tsume", "fuuse"):
            self.marks[item] = not self.marks[item]
        if after == "Paused" and play == "Running":
            self.frozen = (b["time"], b["hant"], b["inputLocked"])
            want.update(time=False, hant=False, inputLocked=1)
        elif play == "Paused" and after == "Running":
            want.update(time=self.frozen[0], hant=self.frozen[1], inputLocked=self.frozen[2])
        elif play == "Idle" and after == "Running":  # a new game
            want.update(score=0, erased=0, prevErased=0, time=True, hant=False, inputLocked=0,
                        time_iv=BASE_INTERVAL[self.level()])
        elif after == "Idle" and play != "Idle":  # the abort
            want.update(kind=[0] * CELLS, dir=[0] * CELLS, pairActive=0, hitFlag=0, time=False, hant=False,
                        inputLocked=1)
        if item == "mokozi":
            want["inputLocked"] = 1
        for key in want:
            expect(a[key] == want[key], f"{item} in {play}: {key} is {a[key]}, not {want[key]}")

    def window_left(self, b, bm, a, am):
        if bm["play"] == "Running":
            self.frozen = (b["time"], b["hant"], b["inputLocked"])
            expect(am["play"] == "Paused", "leaving the window pauses a running game")
            want = dict(b, time=False, hant=False, inputLocked=1)
            expect(a == want, "leaving the window pauses as F3 does")
        else:
            expect(a == b and am == bm, "leaving the window changes nothing outside a running game")

    # -- the keys --
    def key(self, code, b, a):
        if code == KEY["up"]:
            code = KEY["space"]
        if b["inputLocked"] == 1:
            expect(a == dict(b, hitFlag=0), "locked keys move nothing and clear the blocked-move flag")
            return
        p1, p2, kind = b["pos1"], b["pos2"], b["kind"]
        if p1 == p2 or not kind[p1] or not kind[p2]:
            # No pair yet (between the start of a game and its first spawn):
            # the moves copy what the two registers name, in the game empty
            # cells. Both naming one cell is the driver's start (every
            # register 0), under which the blocks put in the test may lie.
            after, before = counts(a), counts(b)
            expect(a["dir"] == b["dir"] and all(after[k] <= before[k] for k in range(1, 9)),
                   "keys without a pair make no block")
            if p1 != p2:
                expect(after == before, "keys without a pair lose no block")
            return
        if code in (KEY["left"], KEY["right"]):
            d = -1 if code == KEY["left"] else 1
            wall = 0 if code == KEY["left"] else COLUMNS - 1
            if p1 % COLUMNS == wall or p2 % COLUMNS == wall:
                expect(a == b, "a shift at the wall changes nothing")
                return
            t1, t2 = p1 + d, p2 + d
            blocked = (kind[t1] and t1 != p2) or (kind[t2] and t2 != p1)
            if blocked:
                expect(a == dict(b, hitFlag=0), "a shift into a block is refused")
            else:
                self.moved_pair(b, a, d, d, "a shift")
        elif code == KEY["down"]:
            self.soft_drop(b, a)
        elif code == KEY["space"]:
            if p1 < COLUMNS:
                expect(a == b, "no turn in row 0")
                return
            r = b["rotation"]
            target = p2 - PARTNER[r] + PARTNER[(r + 1) % 4]  # block 2's next place round block 1
            wall = (r == 1 and p1 % COLUMNS == 0) or (r == 3 and p1 % COLUMNS == COLUMNS - 1)
            if wall or b["hitFlag"] == 1:
                expect(a == dict(b, hitFlag=0), "a turn into the wall is refused")
            elif not 0 <= target < CELLS or kind[target]:
                expect(a == b, "a turn off the board or into a block is refused")
            else:
                expect(a["rotation"] == (r + 1) % 4, "a turn goes on to the next rotation")
                self.moved_pair(b, dict(a, rotation=r), 0, target - p2, "a turn")
        else:
            expect(a == dict(b, hitFlag=0), "another key moves nothing")

    def moved_pair(self, b, a, d1, d2, what):
        """The pair moved by d1 and d2, carrying its kinds; nothing else changed."""
        p1, p2 = b["pos1"], b["pos2"]
        expect((a["pos1"], a["pos2"]) == (p1 + d1, p2 + d2), f"{what} moves the pair")
        kind = list(b["kind"])
        k1, k2 = kind[p1], kind[p2]
        kind[p1] = kind[p2] = 0
        kind[p1 + d1], kind[p2 + d2] = k1, k2
        rest = {k: v for k, v in b.items() if k not in ("pos1", "pos2", "kind", "hitFlag")}
        expect(a["kind"] == kind, f"{what} carries the blocks and leaves the rest of the board")
        expect({k: a[k] for k in rest} == rest and a["hitFlag"] == 0, f"{what} changes nothing else")

    def soft_drop(self, b, a):
        p1, p2 = b["pos1"], b["pos2"]
        if a["hant"] and not b["hant"]:  # it landed
            expect(a["inputLocked"] == 1 and not a["time"] and a["hitFlag"] == 0,
                   "a landing by the soft drop locks the keys and stops the fall timer")
            for before, after in ((p1, a["pos1"]), (p2, a["pos2"])):
                expect(after % COLUMNS == before % COLUMNS and after >= before, "a soft drop only lowers the blocks")
                expect(after >= CELLS - COLUMNS or a["kind"][after + COLUMNS], "a landed block rests")
            expect(counts(a) == counts(b), "a soft drop keeps the blocks")
            return
        rows = (a["pos1"] - p1) // COLUMNS
        expect(rows in (0, 1, 2), "a soft drop lowers the pair by up to two rows")
        if rows < 2:
            expect(a["pos1"] >= CELLS - COLUMNS or a["pos2"] >= CELLS - COLUMNS,
                   "a soft drop stops short only in the bottom row")
        if rows == 0:
            expect(a == b, "a soft drop in the bottom row changes nothing")
        else:
            self.moved_pair(b, a, COLUMNS * rows, COLUMNS * rows, "a soft drop")

    # -- the timers --
    def firing(self, b, bm, a, am, endgames):
        if b["hant"]:
            self.settle_step(b, a)
            expect(not endgames, "a settle step never ends the game")
        elif b["time"]:
            self.fall_tick(b, a, am, endgames)
        else:
            expect(a == b and not endgames, "no timer runs: nothing happens")

    def fall_tick(self, b, a, am, endgames):
        if b["pairActive"] == 0:
            self.spawn(b, a, am, endgames)
            return
        expect(not endgames, "only a spawn ends the game")
        p1, p2, kind = b["pos1"], b["pos2"], b["kind"]
        if p1 >= CELLS - COLUMNS or p2 >= CELLS - COLUMNS:
            expect(a == dict(b, pairActive=0, time=False, hant=True, inputLocked=1),
                   "a pair in the bottom row lands where it lies")
            return
        taken1 = kind[p1 + COLUMNS] and p1 + COLUMNS != p2
        taken2 = kind[p2 + COLUMNS] and p2 + COLUMNS != p1
        if not taken1 and not taken2:
            self.moved_pair(b, dict(a, hitFlag=0), COLUMNS, COLUMNS, "a fall tick")
            expect(a["hitFlag"] == b["hitFlag"], "the fall tick leaves the blocked-move flag")
            return
        expect(a["hant"] and not a["time"] and a["inputLocked"] == 1 and a["pairActive"] == 1,
               "a landing hands over to the settle timer and locks the keys")
        expect(a["hitFlag"] == (2 if taken2 else 1), "the blocked-move flag names the blocked block")
        free, held = ("pos1", "pos2") if taken2 else ("pos2", "pos1")
        expect(a[held] == b[held], "the blocked block stays")
        start, rest = b[free], a[free]
        expect(rest % COLUMNS == start % COLUMNS and rest >= start, "the free block drops straight down")
        expect(rest >= CELLS - COLUMNS or a["kind"][rest + COLUMNS], "the free block comes to rest")
        expect(all(kind[c] == 0 for c in range(start + COLUMNS, rest + 1, COLUMNS)),
               "it drops only through empty cells")
        want = list(kind)
        want[start], want[rest] = 0, kind[start]
        expect(a["kind"] == want and a["dir"] == b["dir"], "the drop carries the block and nothing else")

    def spawn(self, b, a, am, endgames):
        taken = any(b["kind"][p] for p in ENTRY)
        expect(len(endgames) == (1 if taken else 0), "the game ends exactly when an entry cell is taken")
        gained = b["erased"] - b["prevErased"]
        expect(a["score"] == b["score"] + gained * gained, "the spawn adds the square of the balloons burst")
        expect(a["prevErased"] == b["erased"] and a["erased"] == b["erased"], "the spawn takes the count")
        expect((a["pos1"], a["pos2"], a["rotation"], a["hitFlag"], a["pairActive"]) == (*ENTRY, 0, 0, 1),
               f"the new pair enters at cells {ENTRY[0]} and {ENTRY[1]}")
        expect(tuple(a["kind"][p] for p in ENTRY) == b["next"], "the new pair is the preview's")
        expect(all(a["kind"][p] == b["kind"][p] for p in range(CELLS) if p not in ENTRY) and a["dir"] == b["dir"],
               "the spawn touches only the entry cells")
        count = b["spawnCount"] + 1
        expect(a["spawnCount"] == count % SPAWNS_PER_SPEED_UP, f"the spawns are counted to {SPAWNS_PER_SPEED_UP}")
        step = SPEED_UP_STEP
        interval = max(b["time_iv"] - step, step) if count == SPAWNS_PER_SPEED_UP else b["time_iv"]
        expect(a["time_iv"] == interval,
               f"every {SPAWNS_PER_SPEED_UP}th spawn speeds the fall up by {step} ms, down to {step} ms")
        if taken:
            expect(am["play"] == "Over" and a["inputLocked"] == 1 and not a["time"], "the game is over")
        else:
            expect(a["inputLocked"] == 0 and a["time"], "the new pair takes the keys")

    def settle_step(self, b, a):
        self.stepped = True
        same = ("pos2", "rotation", "hitFlag", "score", "prevErased", "spawnCount", "time_iv", "next")
        expect(all(a[k] == b[k] for k in same), "a settle step leaves the pair's registers and the score")
        expect(a["inputLocked"] == 1 and a["pairActive"] == 0, "a settle step locks the keys")
        bursts, gravity = burst_work(b), bool(floating(b))
        if not bursts and not gravity:
            expect(board_equal(a, b) and a["erased"] == b["erased"], "an idle step changes nothing")
            expect(a["time"] and not a["hant"], "an idle step hands back to the fall timer")
            return
        expect(not a["time"] and a["hant"], "a busy step keeps the settle timer")
        if not bursts:
            expect((a["kind"], a["dir"]) == lowered(b), "a gravity step lowers every block over a gap by a row")
            expect(a["erased"] == b["erased"], "gravity bursts nothing")
            return
        self.burst_step(b, a)

    def burst_step(self, b, a):
        bk, bd, ak, ad = b["kind"], b["dir"], a["kind"], a["dir"]
        burst = [p for p in range(CELLS) if is_balloon(bk[p]) and ak[p] != bk[p]]
        expect(a["erased"] - b["erased"] == len(burst), "each burst is counted once")
        for p in burst:
            # The dart may have flown in over the balloon in this very step.
            expect(p >= COLUMNS and (bd[p] or bk[p] + 4 in (bk[p - COLUMNS], ak[p - COLUMNS])),
                   f"cell {p}: only a balloon under its dart or a struck one bursts")
        for p in range(CELLS):
            if is_balloon(ak[p]):
                expect(bk[p] == ak[p], f"cell {p}: balloons neither move nor appear")
                if ad[p] and not bd[p]:
                    expect(any(n is not None and bk[n] == ak[p] + 4 for n in (neighbour(p, d) for d in OFFSET)),
                           f"cell {p}: only a dart of its kind next to it strikes a balloon")
        for k in range(5, 9):
            expect(ak.count(k) <= bk.count(k), "no dart is made")

        def launch(q):
            """The direction that a burst of this step gives the dart resting in q:
            away from the first of its burst neighbours that the scan reached,
            which is the one at the highest index; None when none burst."""
            sources = [(q - OFFSET[d], d) for d in OFFSET if q - OFFSET[d] in burst and neighbour(q - OFFSET[d], d) == q]
            return max(sources)[1] if sources else None

        for t in range(CELLS):
            if not is_dart(ak[t]):
                continue
            d = ad[t]
            stayed = bk[t] == ak[t] and (bd[t] == d or (bd[t] == 0 and d and launch(t) == d))
            q = t - OFFSET[d] if d else None
            moved = (d and q is not None and 0 <= q < CELLS and neighbour(q, d) == t and q >= COLUMNS
                     and bk[q] == ak[t] and (bd[q] == d or (bd[q] == 0 and launch(q) == d))
                     and not (d in UPWARD and t < COLUMNS))
            expect(stayed or moved, f"cell {t}: a dart stays, is launched away from a burst, or flies one cell")
        # A dart on its way takes its step when the next cell is free (and not
        # the top row for a dart flying up); only a dart that got there first
        # in the same scan can take the cell from it.
        for q in range(COLUMNS, CELLS):
            if not is_dart(bk[q]):
                continue
            d = bd[q]
            if d == 0:
                d = launch(q)
                if d is None or q > max(p for p in burst if q in (neighbour(p, e) for e in OFFSET)):
                    continue
            t = neighbour(q, d)
            if t is not None and bk[t] == 0 and not (d in UPWARD and q < 2 * COLUMNS):
                expect(is_dart(ak[t]), f"cell {q}: a dart flies on into the free cell {t}")
        # The scan runs from the bottom up: a dart launched at a lower index
        # than its balloon takes its first step in the same scan, one at a
        # higher index (or in row 0, which is never scanned) waits for the next.
        for q in range(CELLS):
            if is_dart(bk[q]) and bd[q] == 0 and launch(q) is not None:
                first = max(p for p in burst if q in (neighbour(p, d) for d in OFFSET))
                still = ak[q] == bk[q] and ad[q] == launch(q)
                if q >= COLUMNS and q < first:
                    expect(not still, f"cell {q}: a dart launched below the scan flies at once")
                else:
                    expect(still, f"cell {q}: a dart launched behind the scan waits with its direction")

    def settle(self, b, a, settled):
        expect(len(settled) == 1, "settle prints how many steps it took")
        n = int(settled[0].split()[1])
        if not b["hant"]:
            expect(n == 0 and a == b, "no settle runs: nothing happens")
            return
        self.stepped = True
        expect(0 < n < 100000, "a settle ends")
        expect(a["time"] and not a["hant"], "a settle ends with the fall timer running")
        expect(not floating(a), "no block floats after a settle")
        expect(not burst_work(a), "nothing is left to burst after a settle")
        expect(a["score"] == b["score"], "the score changes only at the spawn")
        before, after = counts(b), counts(a)
        expect(all(after[k] <= before[k] for k in range(1, 9)), "a settle makes no block")
        expect(sum(before[1:5]) - sum(after[1:5]) == a["erased"] - b["erased"],
               "every balloon lost is a burst that was counted")


# ---- the scripts ----

EVENTS = ("key", "play", "settle", "menu", "focusout", "minimise", "put")


def make_script(seed, length):
    """A random script: the set-up, then events, each followed by print and menustate."""
    rng = random.Random(seed)
    anim = rng.choice([0, 1, 30, 45, -5, 7])
    lines = [f"anim {anim}", f"next {rng.randint(1, 8)} {rng.randint(1, 8)}",
             "queue " + " ".join(str(rng.randint(1, 8)) for _ in range(8 * length + 8)),
             "print", "menustate"]
    # Some scripts abort often, others mostly play their games to the end.
    weights = {"start": rng.choice([1, 2, 6]), "stope": 8, "tuite": 2, "ani": 2, "mokozi": 2, "rank": 2,
               "zyou": 1, "tyuu": 1, "syok": 1, "tsume": 1, "fuuse": 2}
    def block():
        """A random block, most of them in the lower rows; now and then a
        flying dart or a struck balloon."""
        kind = rng.randint(1, 8)
        moving = f" {rng.randint(1, 8) if kind > 4 else 1}" if rng.random() < 0.15 else ""
        return f"put {rng.randint(1 if rng.random() < 0.2 else 6 * COLUMNS, CELLS - 1)} {kind}{moving}"

    # The first game starts on a board with blocks already in it, some high up
    # and some on the move, so that its first steps and landings set off
    # gravity, bursts, flights and chains; its first pair comes at once, as
    # the keys before a game's first spawn move whatever the pair's registers
    # name, which in the game are empty cells.
    events = [block() for _ in range(rng.randint(0, 60))]
    if rng.random() < 0.5:  # on the move in the top row, which only gravity brings down
        kind = rng.randint(1, 8)
        top_row = [p for p in range(COLUMNS) if p not in ENTRY]
        events.append(f"put {rng.choice(top_row)} {kind} {rng.randint(1, 8) if kind > 4 else 1}")
    # Before it, a few clicks in Idle, where the driver (every register 0)
    # starts with the keys unlocked.
    idle = ["stope", "tuite", "ani", "mokozi", "rank", "tsume", "fuuse"]
    events += ["menu " + rng.choice(idle) for _ in range(rng.randint(0, 3))]
    events += ["menu " + rng.choice(["zyou", "zyou", "tyuu", "syok"]), "menu start", "play 1"]
    for _ in range(length):
        r = rng.random()
        if r < 0.28:
            keys = [KEY["left"]] * 2 + [KEY["right"]] * 2 + [KEY["down"]] * 3 + [KEY["space"], KEY["up"], 65]
            events.append("key " + str(rng.choice(keys)))  # 65, A, is no key of play
        elif r < 0.76:
            events.append("play 1")  # one firing of the timer that runs
        elif r < 0.80:
            events.append("play " + str(rng.randint(2, 60)))
        elif r < 0.82:
            events.append("settle")
        elif r < 0.95:
            events.append("menu " + rng.choices(list(weights), list(weights.values()))[0])
        else:
            events.append(rng.choice(["focusout", "minimise"]))
    for event in events:
        lines += [event, "print", "menustate"]
    return anim, lines


def check_output(anim, lines, output):
    """Checks the driver's output event by event; returns None or what failed, with the script line."""
    reader = Reader(output)
    checker = Checker(anim)
    events = [line for line in lines if line.split()[0] in EVENTS]
    try:
        b, bm = reader.snapshot()
        checker.always(b, bm)
        for number, event in enumerate(events):
            words = event.split()
            endgames = reader.take("endgame")
            disabled = reader.take("disabled ")
            settled = reader.take("settled ")
            a, am = reader.snapshot()
            try:
                if words[0] == "key":
                    checker.key(int(words[1]), b, a)
                elif words[0] == "play" and words[1] == "1":
                    checker.firing(b, bm, a, am, endgames)
                elif words[0] == "settle":
                    checker.settle(b, a, settled)
                elif words[0] == "menu":
                    checker.menu(words[1], b, bm, a, am, disabled)
                elif words[0] in ("focusout", "minimise"):
                    checker.window_left(b, bm, a, am)
                if words[0] != "play":
                    expect(not endgames, "only the fall timer ends a game")
                if words[0] != "menu":
                    expect(not disabled, "only a menu click can be refused")
                checker.always(a, am)
            except Failure as failure:
                return f"event {number + 1} ({event}): {failure}"
            b, bm = a, am
        expect(reader.at == len(output), "the driver printed more than the script asked for")
    except Failure as failure:
        return str(failure)
    return None


def check(sim, seed, length, keep):
    anim, lines = make_script(seed, length)
    script = "\n".join(lines) + "\n"
    with tempfile.TemporaryDirectory() as folder:
        got = subprocess.run([sim], input=script.encode(), cwd=folder, capture_output=True, timeout=300)
    output = got.stdout.decode("utf-8", "replace").splitlines()
    problem = f"zuneko-sim exit status {got.returncode}" if got.returncode else check_output(anim, lines, output)
    if problem is None:
        return True
    if keep:
        os.makedirs(keep, exist_ok=True)
        with open(os.path.join(keep, f"seed{seed}.sim"), "w") as f:
            f.write(script)
    print(f"seed {seed}: {problem}", file=sys.stderr)
    if got.returncode and got.stderr:
        print(got.stderr.decode("utf-8", "replace"), file=sys.stderr)
    print(f"  replay: ZUNEKO_SEED={seed} {sys.argv[0]} {sim} --length {length}", file=sys.stderr)
    return False


def seed_range(text):
    first, _, last = text.partition("-")
    return range(int(first), int(last or first) + 1)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("sim")
    parser.add_argument("--seeds", default="1-40", help="a range A-B of seeds (ZUNEKO_SEED overrides it)")
    parser.add_argument("--length", type=int, default=400, help="random events per script")
    parser.add_argument("--keep", help="folder for the scripts of failing seeds")
    args = parser.parse_args()
    args.sim = os.path.abspath(args.sim)
    take_rules(args.sim)
    chosen = os.environ.get("ZUNEKO_SEED") or args.seeds
    seeds = seed_range(chosen)
    print(f"seeds {chosen}" + (" (from ZUNEKO_SEED)" if os.environ.get("ZUNEKO_SEED") else ""))
    failed = [s for s in seeds if not check(args.sim, s, args.length, args.keep)]
    print(f"{len(seeds) - len(failed)} of {len(seeds)} random scripts keep the rules")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
