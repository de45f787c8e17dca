#!/usr/bin/env python3
"""Frame-time figures of the page in headless Chromium: webfigures.py --site DIR [--levels 1 70]

Plays ?level=N&autoplay&seed=S&stats&quality=low for each level at 540x960 and prints the summary
line and the --stats report (frame, work and simulation times per frame) of each. Run it under
`taskset -c 0-3` to hold the browser to four cores; compare with the native program's --stats.
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--levels", type=int, nargs="+", default=[1, 70])
    parser.add_argument("--seed", type=int, default=5)
    parser.add_argument("--chromium", default="chromium")
    args = parser.parse_args()
    server = webtest.serve(os.path.abspath(args.site))
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    for level in args.levels:
        with webtest.scratch_browser(args.chromium, "webfigures") as browser:
            browser.open(f"{base}?level={level}&autoplay&seed={args.seed}&stats&quality=low")
            print(browser.wait_for(r"^(level|multiplayer) \d+", 900), flush=True)
            print(browser.wait_for(r"^chompcity: frames", 60), flush=True)
    server.shutdown()


if __name__ == "__main__":
    main()
