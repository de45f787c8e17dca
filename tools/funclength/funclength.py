#!/usr/bin/env python3
"""Lists the C++ functions longer than a limit (80 lines by default), longest first.

A function's length is counted from the first line of its declaration (template line included) to its
closing brace. The files are read with a brace counter, not a compiler: comments, strings, character
literals and preprocessor lines are blanked first, then every brace group at namespace or class scope
is classed as a namespace or class (looked into), a function body (measured, lambdas and local classes
inside it counted as part of it), or an initialiser such as a data table (skipped). The code is
expected to be as the repository's .clang-format writes it.

usage: funclength.py [--limit N] [--check] [PATH ...]
  PATH     files or folders (default: engine game app tools, as git lists them)
  --check  exit 1 when a function outside the exceptions below is over the limit
"""

import argparse
import os
import re
import subprocess
import sys

# What may stay long, in one place: generators (their recipes are long lists of drawing or synthesis
# steps) and data tables. Each entry is a path prefix, or "path:function".
EXCEPTIONS = [
    "tools/spritegen/",  # the pictures, drawn shape by shape
    "tools/soundgen/",  # the sound synthesis, step by step of a recipe
]

CONTAINER_RE = re.compile(r"\b(namespace|class|struct|union)\b")
ENUM_RE = re.compile(r"\benum\b")
CONTROL_WORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "decltype", "alignof"}


def blank(text):
    """Returns text with comments, literals and preprocessor lines replaced by spaces (newlines kept)."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its backslash continuations.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if c == "\n":
            line_start = True
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")) or \
                c in "uUL8" and re.match(r'(u8|u|U|L)R"', text[i:i + 4]):
            m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:])
            if not m:
                out.append(c)
                i += 1
                continue
            close = ")" + m.group(1) + '"'
            end = text.find(close, i + m.end())
            end = n if end < 0 else end + len(close)
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
        elif c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum() and i + 1 < n and text[i + 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(" " * (j - i))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def depth0(header, opener="(", closer=")"):
    """The header with everything inside parentheses removed."""
    out, depth = [], 0
    for ch in header:
        if ch == opener:
            depth += 1
            if depth == 1:
                out.append(ch)
        elif ch == closer:
            depth -= 1
            if depth == 0:
                out.append(ch)
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def strip_templates(text):
    """The text without template argument lists ("std::function<void()> f(" reads "std::function f(")."""
    text = re.sub(r"operator\s*(<<=?|>>=?|<=>|<=|>=|<|>|->\*?|\(\s*\)|\[\s*\]|[^\s(]+)", "operator@", text)
    out, depth = [], 0
    for i, ch in enumerate(text):
        if ch == "<" and (depth > 0 or re.search(r"[\w>]\s*$", text[:i])):
            depth += 1
        elif ch == ">" and depth > 0 and text[i - 1] != "-":
            depth -= 1
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def function_name(header):
    """The qualified name before the parameter list, or None when the header declares no function."""
    flat = depth0(strip_templates(header))
    if "(" not in flat or ")" not in flat:
        return None
    before = flat[: flat.index("(")]
    after = flat[flat.rindex(")") + 1 :]
    # "int x = f() {" or "T table[] = g({...})" are not functions; "operator=" is.
    if re.search(r"(?<![=!<>])=(?!=)", before):
        return None
    if re.search(r"(?<![=!<>])=(?!=)", after.split(":")[0]) and "->" not in after:
        return None
    m = re.search(r"((?:[A-Za-z_~]\w*\s*::\s*)*(?:operator@|~?[A-Za-z_]\w*))\s*$", before)
    if not m:
        return None
    name = re.sub(r"\s+", "", m.group(1))
    if name.split("::")[-1] in CONTROL_WORDS:
        return None
    return name


class Scanner:
    def __init__(self, path, text):
        self.path = path
        self.src = blank(text)
        self.found = []

    def line_of(self, pos):
        return self.src.count("\n", 0, pos) + 1

    def skip_group(self, pos):
        """pos is at "{": returns the position after its matching "}"."""
        depth = 0
        for i in range(pos, len(self.src)):
            if self.src[i] == "{":
                depth += 1
            elif self.src[i] == "}":
                depth -= 1
                if depth == 0:
                    return i + 1
        return len(self.src)

    def next_char(self, pos):
        m = re.compile(r"\S").search(self.src, pos)
        return (m.group(0), m.start()) if m else ("", len(self.src))

    def scan(self, pos=0, end=None, scope=""):
        """Walks a namespace or class body from pos to end (the position of its closing brace)."""
        end = len(self.src) if end is None else end
        header_start, parens = None, 0
        i = pos
        while i < end:
            c = self.src[i]
            if c.isspace():
                i += 1
                continue
            if header_start is None:
                header_start = i
            if c in "([":
                parens += 1
            elif c in ")]":
                parens -= 1
            elif c == ";" and parens == 0:
                header_start = None
            elif c == "}":
                header_start, parens = None, 0
            elif c == ":" and re.fullmatch(r"(public|private|protected)\s*", self.src[header_start:i]):
                header_start = None
            elif c == "{":
                header = self.src[header_start:i]
                close = self.skip_group(i)
                if parens > 0:
                    i = close  # braces inside a statement's parentheses, e.g. a table passed to a call
                    continue
                flat = depth0(header)
                name = function_name(header)
                if name is None:
                    if CONTAINER_RE.search(flat) and not ENUM_RE.search(flat) or re.fullmatch(r"\s*extern\s*", flat):
                        m = re.search(r"\b(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)", flat)
                        inner = scope + m.group(1) + "::" if m else scope
                        self.scan(i + 1, close - 1, inner)
                        header_start = None
                    # Otherwise an enum or an initialiser (a data table, a lambda held in a variable):
                    # skipped, and the statement goes on to its semicolon.
                    i = close
                    continue
                # A constructor's braced member initialisers ("a_{1}, b_{2} {") come before its body.
                nxt, at = self.next_char(close)
                while nxt in (",", "{") and at < end:
                    brace = self.src.find("{", at) if nxt == "," else at
                    if brace < 0 or brace >= end:
                        break
                    close = self.skip_group(brace)
                    nxt, at = self.next_char(close)
                first = self.line_of(header_start)
                last = self.line_of(close - 1)
                self.found.append((last - first + 1, self.path, first, scope + name))
                i, header_start, parens = close, None, 0
                continue
            i += 1
        return self.found


def source_files(paths):
    """Files named as they are; folders as git lists them (nothing generated or untracked)."""
    files = [p for p in paths if os.path.isfile(p)]
    folders = [p for p in paths if not os.path.isfile(p)]
    if folders:
        listed = subprocess.run(["git", "ls-files", "--", *folders], capture_output=True, text=True, check=True)
        files += listed.stdout.split()
    return [f for f in files if f.endswith((".cpp", ".h", ".hpp", ".cc"))]


def excepted(path, name):
    for entry in EXCEPTIONS:
        where, _, func = entry.partition(":")
        if path.startswith(where) and (not func or func == name):
            return True
    return False


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("paths", nargs="*", default=["engine", "game", "app", "tools"])
    parser.add_argument("--limit", type=int, default=80)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    args.paths = [os.path.abspath(p) if os.path.isfile(p) else p for p in args.paths]
    os.chdir(root)
    long_ones = []
    for path in source_files(args.paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            found = Scanner(path, f.read()).scan()
        long_ones += [x for x in found if x[0] > args.limit]
    long_ones.sort(key=lambda x: (-x[0], x[1], x[2]))
    failing = 0
    for length, path, line, name in long_ones:
        allowed = excepted(path, name)
        failing += not allowed
        print(f"{path}:{line}: {name} is {length} lines{' (allowed)' if allowed else ''}")
    if args.check and failing:
        print(f"funclength: {failing} functions over {args.limit} lines", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
