#!/usr/bin/env python3
"""Where the page's frames go: webtrace.py --site DIR [--level 1] [--seconds 5]

Starts an autoplay match (low tier, 540x960), records a DevTools trace for a few seconds of play and
prints, per process and thread, the busy time per second of the slices that take the most time
(top-level slices only, so nested ones are not counted twice). Run it under `taskset -c` with four
cores, as the frame-time figures are.
"""
import argparse
import collections
import os
import sys
import time

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402

CATEGORIES = "toplevel,gpu,cc,viz,blink,v8,disabled-by-default-devtools.timeline"


def summarise(events, seconds, top):
    names = {}
    for e in events:
        if e.get("ph") == "M" and e.get("name") in ("process_name", "thread_name"):
            key = (e["pid"], None) if e["name"] == "process_name" else (e["pid"], e["tid"])
            names[key] = e["args"]["name"]
    # Complete slices ("X") per thread, keeping only those not inside an earlier one on that thread.
    busy = collections.defaultdict(lambda: collections.Counter())
    by_thread = collections.defaultdict(list)
    for e in events:
        if e.get("ph") == "X" and "dur" in e:
            by_thread[(e["pid"], e["tid"])].append(e)
    for key, slices in by_thread.items():
        end = -1
        for e in sorted(slices, key=lambda s: s["ts"]):
            if e["ts"] >= end:
                busy[key][e["name"]] += e["dur"]
                end = e["ts"] + e["dur"]
    # Inside the busiest threads' tasks: every slice, nested ones too (a slice's time includes its children).
    inner = collections.defaultdict(lambda: collections.Counter())
    for key, slices in by_thread.items():
        for e in slices:
            inner[key][e["name"]] += e["dur"]
    totals = sorted(busy.items(), key=lambda kv: -sum(kv[1].values()))
    for (pid, tid), counter in totals[:4]:
        total = sum(counter.values()) / 1000.0 / seconds
        label = f"{names.get((pid, None), pid)} / {names.get((pid, tid), tid)}"
        print(f"{label}: {total:.0f} ms busy per s")
        for name, dur in counter.most_common(top):
            print(f"    {dur / 1000.0 / seconds:7.1f} ms/s  {name}")
        for name, dur in inner[(pid, tid)].most_common(3 * top):
            if name not in counter:
                print(f"      {dur / 1000.0 / seconds:7.1f} ms/s  (inside) {name}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--level", type=int, default=1)
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=5.0)
    parser.add_argument("--top", type=int, default=6)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--chromium-arg", action="append", default=[], help="one more flag for the browser")
    args = parser.parse_args()
    server = webtest.serve(os.path.abspath(args.site))
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    try:
        with webtest.scratch_browser(args.chromium, "webtrace", args.chromium_arg) as browser:
            browser.open(f"{base}?level={args.level}&autoplay&seed={args.seed}&quality=low")
            deadline = time.time() + 300
            while browser.page.evaluate("document.getElementById('loading').style.display") != "none":
                if time.time() > deadline:
                    raise RuntimeError("the page did not start")
                time.sleep(0.5)
            time.sleep(3.0)  # past the first frames' shader compiles and uploads
            browser.page.call("Tracing.start", categories=CATEGORIES, transferMode="ReportEvents")
            time.sleep(args.seconds)
            browser.page.call("Tracing.end")
            deadline = time.time() + 120
            while time.time() < deadline:
                with browser.page.cond:
                    if any(e.get("method") == "Tracing.tracingComplete" for e in browser.page.events):
                        break
                time.sleep(0.2)
            with browser.page.cond:
                events = [ev for e in browser.page.events if e.get("method") == "Tracing.dataCollected"
                          for ev in e["params"]["value"]]
            summarise(events, args.seconds, args.top)
    finally:
        server.shutdown()


if __name__ == "__main__":
    main()
