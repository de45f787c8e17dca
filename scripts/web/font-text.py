#!/usr/bin/env python3
"""The characters the game's texts use, for cutting the fonts down: font-text.py OUT ROOT

Every character outside plain ASCII found in the content (templates, names, every text file) and in
the game's sources (texts set from code), plus what a player may type into the game's text fields
(the player's name, the cheat panel): printable ASCII, Latin-1, General Punctuation and the currency
signs, and for Chinese input the whole of GB 2312 (its 6763 hanzi and its symbols) with the CJK and
full-width punctuation.
Written as UTF-8 text for fontTools' subsetter (--text-file).
"""
import pathlib
import sys


def code_range(first, last):
    return {chr(c) for c in range(first, last + 1)}


def gb2312():
    """Every character of GB 2312: rows 0xA1-0xA9 (symbols) and 0xB0-0xF7 (hanzi)."""
    chars = set()
    for row in list(range(0xA1, 0xAA)) + list(range(0xB0, 0xF8)):
        for cell in range(0xA1, 0xFF):
            try:
                chars.add(bytes([row, cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def typed():
    """What the player can type: the Latin ranges, and Chinese as a GB 2312 input method gives it."""
    chars = code_range(0x20, 0x7E) | code_range(0xA0, 0xFF) | code_range(0x2010, 0x205E) | code_range(0x20A0, 0x20C0)
    return chars | code_range(0x3000, 0x303F) | code_range(0xFF01, 0xFF5E) | gb2312()


def main():
    out, root = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    chars = typed()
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
