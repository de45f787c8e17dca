#!/usr/bin/env python3
"""Plays the game headless and SIGKILLs it at random moments, then checks the save after each restart.

    tools/killtest/killtest.py BUILD/app/chompcity --kills 1000 -j 4

Every worker keeps one data folder and starts the game in it again and again (the first start of each
folder runs the first-run defaults, so kills land there too). A run is killed at a random moment of its
match, or, now and then, left to finish. After each run the store is read and checked against what was
seen before it:
  - the store opens, and the save document is one readable JSON document;
  - a stored document holds all of the first-run defaults (they are one commit: level >= 1, monster 0);
  - progress never goes backwards (highest level, meat);
  - never doubled or skipped: the highest level rises by at most one per run, and only with the pay of a
    win of that level (level x 100 + 400 meat or more); meat that comes without a level is less than a win's.
Exit code 0 when every check held; the first broken check is printed with the folder it happened in.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor


def read_state(data_dir):
    db = os.path.join(data_dir, "chompcity.db")
    if not os.path.exists(db):
        return None
    con = sqlite3.connect(db)
    try:
        # Killed before its first start made the table: the game makes it at the next start.
        if not con.execute("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'kv'").fetchone():
            return None
        rows = dict((k, (i, t)) for k, i, t in con.execute("SELECT key, int_value, text_value FROM kv"))
    finally:
        con.close()
    text = rows.get("vumConfig", (None, None))[1]
    doc = json.loads(text) if text else None
    return {"doc": doc, "keys": rows}


def check(before, after):
    """Empty when the step from before to after is sound, else why not."""
    doc = after["doc"] if after else None
    if doc is None:
        return "" if not before or before.get("doc") is None else "the save document vanished"
    if not isinstance(doc, dict):
        return "the save document is not an object"
    game = doc.get("GameData") or {}
    level, meat = game.get("MaxLevel", 0), game.get("Meat", 0)
    if not doc.get("IsFirst"):
        return "a stored document without the first-run defaults (they were saved piecemeal)"
    if doc.get("IsFirst"):
        owners = [o.get("Id") for o in (doc.get("DinoData") or {}).get("Owners") or []]
        if level < 1 or 0 not in owners:
            return f"first-run defaults incomplete: level {level}, owners {owners}"
    prev = (before or {}).get("doc") or {}
    pgame = prev.get("GameData") or {}
    # No document yet: the first-run defaults put the player at level 1 with no meat.
    plevel, pmeat = max(1, pgame.get("MaxLevel", 0)), pgame.get("Meat", 0)
    if level < plevel and prev:
        return f"highest level went back from {plevel} to {level}"
    if meat < pmeat:
        return f"meat went back from {pmeat} to {meat}"
    won = plevel * 100 + 400
    if level > plevel + 1:
        return f"highest level skipped from {plevel} to {level}"
    if level == plevel + 1 and meat - pmeat < won:
        return f"level {plevel} -> {level} without the pay of a win ({meat - pmeat} meat)"
    if level == plevel and meat - pmeat >= won:
        return f"{meat - pmeat} meat paid at level {level} without the level rising (a win paid twice?)"
    return ""


def worker(args, index, kills_wanted, results):
    rng = random.Random(args.seed * 1000 + index)
    data_dir = tempfile.mkdtemp(prefix=f"killtest{index}-", dir=args.tmp)
    before = None
    kills = runs = 0
    try:
        while kills < kills_wanted:
            runs += 1
            cmd = [args.game, "--headless", "--autoplay", "--seed", str(rng.randrange(1 << 30)),
                   "--data-dir", data_dir, "--no-ads"]
            proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            finish = rng.random() < 0.1
            if not finish:
                # Early moments are dense with writes (first start, pay, level): weight them.
                wait = rng.random() ** 2 * args.match_seconds
                try:
                    proc.wait(timeout=wait)
                except subprocess.TimeoutExpired:
                    proc.send_signal(signal.SIGKILL)
                    kills += 1
            rc = proc.wait()
            if finish and rc not in (0, 1):
                results.append(f"{data_dir}: a finished run ended with exit code {rc}")
                break
            try:
                after = read_state(data_dir)
            except Exception as e:  # noqa: BLE001 - any failure to read is the finding
                results.append(f"{data_dir}: the store cannot be read after run {runs}: {e}")
                break
            why = check(before, after)
            if why:
                results.append(f"{data_dir}: after run {runs}: {why}")
                break
            before = after
            if runs % 40 == 0:  # a fresh folder now and then: more first starts
                shutil.rmtree(data_dir, ignore_errors=True)
                os.makedirs(data_dir)
                before = None
        else:
            results.append(None)
    except Exception as e:  # noqa: BLE001 - reported, not swallowed by the pool
        results.append(f"{data_dir}: the tool failed: {e}")
    finally:
        with lock:
            totals["kills"] += kills
            totals["runs"] += runs
        if not args.keep:
            shutil.rmtree(data_dir, ignore_errors=True)


lock = __import__("threading").Lock()
totals = {"kills": 0, "runs": 0}


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("game", help="the chompcity program")
    p.add_argument("--kills", type=int, default=100)
    p.add_argument("-j", "--jobs", type=int, default=4)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--match-seconds", type=float, default=0.0,
                   help="longest wait before a kill (default: measured from one finished match)")
    p.add_argument("--tmp", default=None)
    p.add_argument("--keep", action="store_true", help="keep the data folders")
    args = p.parse_args()
    if args.match_seconds <= 0:
        probe = tempfile.mkdtemp(dir=args.tmp)
        start = time.monotonic()
        subprocess.run([args.game, "--headless", "--autoplay", "--seed", "1", "--data-dir", probe, "--no-ads"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
        args.match_seconds = max(1.0, (time.monotonic() - start) * 2.0)
        shutil.rmtree(probe, ignore_errors=True)
    results = []
    per = [args.kills // args.jobs + (1 if i < args.kills % args.jobs else 0) for i in range(args.jobs)]
    start = time.monotonic()
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for i, n in enumerate(per):
            pool.submit(worker, args, i, n, results)
    failures = [r for r in results if r]
    print(f"killtest: {totals['kills']} kills in {totals['runs']} runs, {len(failures)} broken, "
          f"{time.monotonic() - start:.0f} s (kill within {args.match_seconds:.1f} s of a start)")
    for f in failures:
        print("killtest: " + f)
    return 1 if failures or len(results) != args.jobs else 0


if __name__ == "__main__":
    sys.exit(main())
