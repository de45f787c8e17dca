#!/usr/bin/env python3
"""The characters the game's texts use, for cutting the fonts down: font-text.py OUT ROOT

Every character outside plain ASCII found in the content (templates, names, every text file) and in
the game's sources (texts set from code), plus printable ASCII and Latin-1 (names typed by the player
or given to rivals). Written as UTF-8 text for fontTools' subsetter (--text-file).
"""
import pathlib
import sys


def main():
    out, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)}
    sources = [p for p in (root / "content").rglob("*") if p.suffix in (".json", ".txt")]
    sources += [p for p in (root / "game").rglob("*") if p.suffix in (".cpp", ".h")]
    for path in sources:
        text = path.read_text(encoding="utf-8", errors="ignore")
        chars |= {c for c in text if ord(c) > 0x7F}
    chars = sorted(c for c in chars if c.isprintable() or c == "\u3000")
    out.write_text("".join(chars), encoding="utf-8")
    print(f"fonts: {len(chars)} characters from {len(sources)} files")


if __name__ == "__main__":
    main()
