#!/usr/bin/env python3
"""The characters of TEXT that none of the given fonts has: fontcheck.py TEXT FONT...

Run by Debian's own python3 (its fontTools). Prints the missing characters, exit 1 if any.
"""
import sys

from fontTools.ttLib import TTFont


def main():
    text, fonts = sys.argv[1], sys.argv[2:]
    covered = set()
    for path in fonts:
        covered |= set(TTFont(path, fontNumber=0).getBestCmap())
    missing = [c for c in text if not c.isspace() and ord(c) not in covered]
    print("".join(missing))
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
