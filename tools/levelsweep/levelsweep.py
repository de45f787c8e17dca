#!/usr/bin/env python3
"""Plays campaign levels headless with the bot on several seeds, in parallel, and writes a table of
every match (level, seed, result, game time, eaten, monster level) and a summary per level: wins,
median win time, median eaten and monster level, and what falls outside the fairness goals (a level
won on fewer than --min-wins seeds, a median win outside --time-range, a median more than twice
that of its neighbours of the same mission kind).

  python3 tools/levelsweep/levelsweep.py -j4                       # all 70 levels, 5 seeds each
  python3 tools/levelsweep/levelsweep.py -j4 --levels 1-10,47 --seeds 3 --out sweep.tsv
  python3 tools/levelsweep/levelsweep.py -j4 --levels 16,36,46,66 --monster 0-18  # every monster, one row each

Every match gets a fresh data directory, so the save of one never changes another. Exit code 1 when
a level misses a goal (levels listed with --skip are reported but not judged), 2 for bad options."""
import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LINE = re.compile(r"level (\d+): (win|lose|timeout) after ([\d.]+) s, eaten (\d+), meat (-?\d+), "
                  r"monster level (\d+)")


def parse_range(text, lo_ok, hi_ok, what):
    out = []
    for piece in text.split(","):
        piece = piece.strip()
        if not piece:
            continue
        a, _, b = piece.partition("-")
        lo, hi = int(a), int(b or a)
        if not lo_ok <= lo <= hi <= hi_ok:
            raise ValueError("%s run from %d to %d: '%s'" % (what, lo_ok, hi_ok, piece))
        out.extend(range(lo, hi + 1))
    return sorted(set(out))


def parse_levels(text):
    return parse_range(text, 1, 70, "levels")


def missions():
    with open(os.path.join(ROOT, "content", "Levels", "progression.json"), encoding="utf-8") as f:
        table = json.load(f)
    return {row["level"]: (row["mission"], row["target"]) for row in table["levels"]}


def play(exe, content, level, seed, frames, monster):
    with tempfile.TemporaryDirectory(prefix="levelsweep-") as data:
        cmd = [exe, "--headless", "--autoplay", "--no-ads", "--level", str(level), "--seed", str(seed),
               "--data-dir", data, "--frames", str(frames)]
        if content:
            cmd += ["--content-dir", content]
        if monster is not None:
            cmd += ["--monster", str(monster)]
        run = subprocess.run(cmd, capture_output=True, text=True,
                             env=dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy"))
    for line in run.stdout.splitlines():
        m = LINE.match(line)
        if m:
            return dict(level=level, seed=seed, monster_id=monster, result=m.group(2), time=float(m.group(3)), eaten=int(m.group(4)),
                        monster=int(m.group(6)))
    err = (run.stdout + run.stderr).strip().splitlines()
    return dict(level=level, seed=seed, monster_id=monster, result="error", time=0.0, eaten=0, monster=0,
                note=err[-1] if err else "exit code %d" % run.returncode)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("-j", "--jobs", type=int, default=4, help="matches played at once (default 4)")
    ap.add_argument("--levels", default="1-70", help="levels, e.g. 1-70 or 1,5,10-12 (default 1-70)")
    ap.add_argument("--seeds", type=int, default=5, help="seeds per level, 1..N (default 5)")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "app", "chompcity"))
    ap.add_argument("--content-dir", default="", help="content folder to play (default: the build's)")
    ap.add_argument("--minutes", type=float, default=10.0, help="game minutes before a match is a timeout")
    ap.add_argument("--out", default="", help="also write the table of matches here (tab-separated)")
    ap.add_argument("--skip", default="", help="levels reported but not judged (e.g. 16,36,46,66)")
    ap.add_argument("--leave-out", default="", help="levels not played at all")
    ap.add_argument("--min-wins", type=int, default=0, help="wins a level needs (default: 4 in 5 of --seeds)")
    ap.add_argument("--time-range", default="40-180", help="goal for the median win, seconds")
    ap.add_argument("--monster", default="", help="monsters to play with, e.g. 2 or 0-18: each plays every level "
                    "and seed and is judged on its own (default: the new save's monster 0)")
    args = ap.parse_args()
    try:
        levels = parse_levels(args.levels)
        skip = set(parse_levels(args.skip)) if args.skip else set()
        if args.leave_out:
            levels = [lv for lv in levels if lv not in set(parse_levels(args.leave_out))]
        lo_time, hi_time = (float(x) for x in args.time_range.split("-"))
        monsters = parse_range(args.monster, 0, 18, "monsters") if args.monster else [None]
    except ValueError as e:
        print("levelsweep: %s" % e, file=sys.stderr)
        return 2
    if args.jobs < 1 or args.seeds < 1:
        print("levelsweep: -j and --seeds must be at least 1", file=sys.stderr)
        return 2
    if not os.access(args.exe, os.X_OK):
        print("levelsweep: no game at %s (build it first)" % args.exe, file=sys.stderr)
        return 2
    if args.min_wins <= 0:
        args.min_wins = -(-4 * args.seeds // 5)
    table = missions()
    frames = int(args.minutes * 60 * 60)
    jobs = [(lv, s, mon) for mon in monsters for lv in levels
            for s in range(args.first_seed, args.first_seed + args.seeds)]
    done = [0]
    with_monster = monsters != [None]

    def one(job):
        r = play(args.exe, args.content_dir, job[0], job[1], frames, job[2])
        done[0] += 1
        print("levelsweep: %d/%d level %d seed %d%s: %s %.1f s" % (
            done[0], len(jobs), r["level"], r["seed"], " monster %d" % job[2] if with_monster else "", r["result"],
            r["time"]), file=sys.stderr, flush=True)
        return r

    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(one, jobs))

    rows = [("monster\t" if with_monster else "") + "level\tseed\tmission\tresult\tgame_s\teaten\tmonster_level"]
    for r in results:
        rows.append("%s%d\t%d\t%s\t%s\t%.1f\t%d\t%d%s" % (
            "%d\t" % r["monster_id"] if with_monster else "", r["level"], r["seed"], table[r["level"]][0], r["result"],
            r["time"], r["eaten"], r["monster"], "\t" + r["note"] if "note" in r else ""))
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write("\n".join(rows) + "\n")

    # One row per monster and level; each monster's levels are judged among themselves.
    keys = [(mon, lv) for mon in monsters for lv in levels]
    summary = {}
    for key in keys:
        mine = [r for r in results if (r["monster_id"], r["level"]) == key]
        wins = [r for r in mine if r["result"] == "win"]
        med = statistics.median(r["time"] for r in wins) if wins else None
        summary[key] = dict(wins=len(wins), played=len(mine), median=med,
                            eaten=statistics.median(r["eaten"] for r in mine),
                            monster=statistics.median(r["monster"] for r in mine),
                            results=",".join(sorted(set(r["result"] for r in mine if r["result"] != "win"))))

    # Neighbours: the previous and next level of the same mission kind within the sweep.
    by_kind = {}
    for lv in levels:
        by_kind.setdefault(table[lv][0], []).append(lv)
    problems = []
    print(("monster  " if with_monster else "") +
          "level  mission          target  wins  median_win_s  eaten  monster_level  notes")
    for mon, lv in keys:
        s = summary[(mon, lv)]
        mission, target = table[lv]
        notes = []
        if s["wins"] < args.min_wins:
            notes.append("won %d of %d" % (s["wins"], s["played"]))
        if s["median"] is not None and not lo_time <= s["median"] <= hi_time:
            notes.append("median outside %g-%g s" % (lo_time, hi_time))
        kin = by_kind[mission]
        i = kin.index(lv)
        near = [summary[(mon, n)]["median"] for n in kin[max(0, i - 1):i] + kin[i + 1:i + 2]
                if summary[(mon, n)]["median"]]
        if s["median"] and near and s["median"] > 2 * statistics.median(near):
            notes.append("more than twice its neighbours")
        if s["results"]:
            notes.append("others: " + s["results"])
        judged = [n for n in notes if not n.startswith("others")]
        if judged and lv not in skip:
            problems.append((mon, lv))
        print("%s%5d  %-15s  %6d  %d/%d   %12s  %5g  %13g  %s%s" % (
            "%7d  " % mon if with_monster else "", lv, mission, target, s["wins"], s["played"],
            "%.1f" % s["median"] if s["median"] else "-", s["eaten"], s["monster"], "; ".join(notes),
            " (not judged)" if lv in skip and judged else ""))
    won = sum(1 for r in results if r["result"] == "win")
    judged = [key for key in keys if key[1] not in skip]
    medians = [summary[key]["median"] for key in judged if summary[key]["median"]]
    off = ",".join(("%d with monster %d" % (lv, mon)) if with_monster else str(lv) for mon, lv in problems)
    print("levelsweep: %d matches, %d won; %d of %d judged %s meet every goal%s; median win %s s (range %s)" % (
        len(results), won, len(judged) - len(problems), len(judged),
        "levels and monsters" if with_monster else "levels", (" (off goal: %s)" % off) if problems else "",
        "%.1f" % statistics.median(medians) if medians else "-",
        "%.1f-%.1f" % (min(medians), max(medians)) if medians else "-"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
