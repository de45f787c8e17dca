#!/usr/bin/env python3
"""A/B frame times of builds of the page: webab.py --site A DIR ["FLAGS"] --site B DIR ["FLAGS"] [--rounds 3]

Plays the same autoplay match (low tier, 540x960) with each build in turn (each with its own extra
browser flags, if given, as one string), alternating A, B, A, B
so that the machine's changing load falls on both alike, and prints each run's frame p50 and the
ratio of the medians (B / A) per level, with the load average when each run started. Run it under
`taskset -c` with four cores to hold the browser to them.
"""
import argparse
import os
import re
import statistics
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402

P50 = re.compile(r"frame ms p50 ([\d.]+)")


def play(chromium, chromium_args, base, query):
    with webtest.scratch_browser(chromium, "webab", chromium_args) as browser:
        browser.open(f"{base}?{query}")
        return float(P50.search(browser.wait_for(r"^chompcity: frames", 900)).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", nargs="+", action="append", metavar="NAME DIR [FLAGS]", required=True)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 70])
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--frames", type=int, default=0, help="end each match after this many frames")
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    servers = {site[0]: webtest.serve(os.path.abspath(site[1])) for site in args.site}
    flags = {site[0]: " ".join(site[2:]).split() for site in args.site}
    bases = {name: f"http://127.0.0.1:{s.server_address[1]}/index.html" for name, s in servers.items()}
    for level in args.levels:
        query = f"level={level}&autoplay&seed={args.seed}&stats&quality=low"
        if args.frames:
            query += f"&frames={args.frames}"
        runs = {name: [] for name in bases}
        for _ in range(args.rounds):
            for name, base in bases.items():
                load = os.getloadavg()[0]
                runs[name].append(play(args.chromium, flags[name], base, query))
                print(f"level {level} {name}: frame p50 {runs[name][-1]:.2f} ms (load {load:.1f})", flush=True)
        first = next(iter(runs))
        for name, values in runs.items():
            ratio = statistics.median(values) / statistics.median(runs[first])
            print(f"level {level} {name}: median p50 {statistics.median(values):.2f} ms, {ratio:.2f}x {first}",
                  flush=True)
    for s in servers.values():
        s.shutdown()


if __name__ == "__main__":
    main()
