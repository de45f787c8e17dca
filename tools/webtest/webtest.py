#!/usr/bin/env python3
"""make test-web: plays the page in Debian's headless Chromium, driven through the DevTools protocol.

  webtest.py --site build-web/site --out build-web/test

First the browser build's own floating-point to_chars is built by emscripten and run under node.
The page is served from 127.0.0.1 and every other address resolves to nothing. Checks, on one browser
profile: the menu is reached; a touch on DEPLOY starts level 1 and a touch drag on the floating
joystick moves the view; the menu's geolocation lookup to a server of another origin fails as offline
without CORS headers and takes the country with them; on a phone-sized screen the canvas fills it at the capped pixel ratio and
follows a turn; ?level=1&autoplay&seed=5&stats ends with its summary line and the frame-time
report in the console, and that line is the desktop program's for the same match (--desktop); the
page's fonts have the characters a player may type (Latin, punctuation, Chinese); a second launch
of the browser on the same profile finds the win in the store (meat and highest level, read from the
page's IndexedDB copy of the database), a visit a day later shows the reminder that fell due meanwhile
in the game, once, and after a kill of the browser right after a
commit the store still opens. Screenshots of the menu, of the match and of the reminder go to --out;
the console of each run goes to --out/console-*.txt.
"""
import argparse
import base64
import contextlib
import http.server
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, HERE)
from cdp import Page  # noqa: E402
from png import read_png  # noqa: E402
from serve import make_server  # noqa: E402

WIDTH, HEIGHT = 540, 960
# Where the menu's DEPLOY button and the mission popup's GO! stand on a 540x960 page.
DEPLOY = (270, 858)
GO = (270, 690)
# The menu's settings button, the settings' name field and their close button.
SETTINGS, NAME_FIELD, SETTINGS_CLOSE = (482, 65), (270, 542), (444, 111)
# The in-game reminder's card on a 540x960 page (x0, y0, x1, y1).
BANNER = (40, 50, 500, 180)
# Typed into a name field: Latin-1, punctuation, a currency sign, Chinese names and punctuation.
TYPED = "Zoë O'Brien “Ñandú” – 5€ ¿qué? 张伟 李娜，你好！"
PAGE_FONTS = ["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
              "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"]
# Debian's python3 has fontTools.
FONT_PYTHON = "/usr/bin/python3"


class Geo(http.server.BaseHTTPRequestHandler):
    """A geolocation service on another origin: /cors answers with CORS headers, /plain without."""

    def log_message(self, *args):
        pass

    def do_GET(self):
        body = b'{"status":"success","countryCode":"DE"}'
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        if self.path.startswith("/cors"):
            self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(body)


def serve(site, handler=None):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) if handler else make_server(site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


@contextlib.contextmanager
def scratch_browser(chromium, name, extra_args=()):
    """A browser on a fresh profile of its own, removed with its log when done."""
    profile = tempfile.mkdtemp(prefix=f"chomp-{name}-")
    browser = Browser(chromium, profile, os.path.join(profile, "chromium.log"), extra_args)
    try:
        yield browser
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


class Browser:
    def __init__(self, chromium, profile, log_path, extra_args=()):
        args = [chromium, "--headless=new", f"--user-data-dir={profile}", "--remote-debugging-port=0",
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--no-first-run", "--no-default-browser-check",
                "--disable-features=Translate,MediaRouter,OptimizationHints", "--mute-audio",
                "--enable-unsafe-swiftshader", f"--window-size={WIDTH},{HEIGHT}", *extra_args, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        port_file = os.path.join(profile, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.time() + 60
        while not os.path.exists(port_file):
            if time.time() > deadline or self.proc.poll() is not None:
                raise RuntimeError(f"chromium did not start (see {log_path})")
            time.sleep(0.1)
        time.sleep(0.2)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.page = Page(page["webSocketDebuggerUrl"])
        self.page.call("Runtime.enable")
        self.page.call("Page.enable")
        self.page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                       mobile=True)
        self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def console(self):
        lines = []
        with self.page.cond:
            events = list(self.page.events)
        for e in events:
            if e.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                lines.append("exception: " + json.dumps(e["params"]["exceptionDetails"])[:400])
        return lines

    def wait_for(self, pattern, timeout, start=0):
        """The first console line from index start on matching pattern; fails after timeout seconds."""
        rx = re.compile(pattern)
        deadline = time.time() + timeout
        while time.time() < deadline:
            for line in self.console()[start:]:
                if rx.search(line):
                    return line
            time.sleep(0.2)
        raise AssertionError(f"no console line matching {pattern!r} within {timeout} s")

    def open(self, url):
        with self.page.cond:
            self.page.events.clear()
        self.page.call("Page.navigate", url=url)

    def screenshot(self, path):
        data = self.page.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
        return read_png(path)

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4}]
        self.page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        time.sleep(0.15)
        self.touch("touchEnd", x, y)

    def store_saved(self, timeout=30):
        """Waits until the page has written its store back to IndexedDB."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.page.evaluate("Module.chompStoreIdle ? Module.chompStoreIdle() : false"):
                return
            time.sleep(0.2)
        raise AssertionError("the page's store was not written back to IndexedDB")

    def kill(self):
        self.proc.kill()
        self.proc.wait()

    def close(self):
        self.page.close()
        if self.proc.poll() is not None:
            self.log.close()
            return
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        self.log.close()


def changed_fraction(a, b, region=None):
    """Share of pixels (in region x0, y0, x1, y1) whose colour differs by more than 24 in a channel."""
    (w, h, pa), (_, _, pb) = a, b
    x0, y0, x1, y1 = region or (0, 0, w, h)
    changed = total = 0
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            i = (y * w + x) * 4
            total += 1
            if max(abs(pa[i + c] - pb[i + c]) for c in range(3)) > 24:
                changed += 1
    return changed / max(total, 1)


def page_file(browser, page_path, out_path):
    """Copies a file of the page's file system to the host."""
    data = browser.page.evaluate(f"(() => {{ const b = FS.readFile({json.dumps(page_path)}); let s = '';"
                                 " for (let i = 0; i < b.length; i += 8192)"
                                 " s += String.fromCharCode.apply(null, b.subarray(i, i + 8192));"
                                 " return btoa(s); })()")
    with open(out_path, "wb") as f:
        f.write(base64.b64decode(data))
    return out_path


def stored_game_data(browser, out):
    """GameData of the save document, from the page's copy of the database (read by the host's SQLite)."""
    path = page_file(browser, "/data/chompcity.db", os.path.join(out, "chompcity.db"))
    db = sqlite3.connect(path)
    row = db.execute("SELECT text_value FROM kv WHERE key = 'vumConfig'").fetchone()
    db.close()
    if not row:
        raise AssertionError("the reloaded page has no save document")
    return json.loads(row[0])["GameData"]


def node_tests(out):
    """The browser build's own pieces that the desktop cannot build, compiled by emscripten, run by node."""
    root = os.path.dirname(os.path.dirname(HERE))
    env = dict(os.environ, NODE_PATH="/usr/share/nodejs")  # emscripten's linker needs acorn
    for name in ["FloatCharconvTest"]:
        js = os.path.join(out, name + ".js")
        include = os.path.join(root, "engine/platform/web/include")
        # In a folder of its own: a tool folder's sources would make a desktop program.
        source = os.path.join(HERE, "node", name + ".cpp")
        subprocess.run(["em++", "-std=c++20", "-O1", "-fexceptions", "-I", include, source, "-o", js], check=True,
                       env=env, capture_output=True)
        result = subprocess.run(["node", "--no-experimental-fetch", js], capture_output=True, text=True)
        print("test-web: " + result.stdout.strip().replace("\n", "\ntest-web: "))
        if result.returncode != 0:
            raise AssertionError(f"{name} failed under node")


def desktop_summary(exe, options, prefix):
    """The summary line of the desktop program's headless match, played on a fresh data folder."""
    with tempfile.TemporaryDirectory(prefix="chomp-desktop-") as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        done = subprocess.run([exe, *options, "--headless", "--data-dir", data], capture_output=True, text=True,
                              env=env, timeout=300)
    lines = [line for line in done.stdout.splitlines() if line.startswith(prefix)]
    if done.returncode != 0 or not lines:
        raise AssertionError(f"the desktop program gave no summary line (exit code {done.returncode})")
    return lines[0]


def run(args):
    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    t = time.time()
    node_tests(out)
    print(f"test-web: the browser build's number texts under node: ok ({time.time() - t:.1f} s)", flush=True)
    server = serve(os.path.abspath(args.site))
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="chomp-webtest-")
    checks = []

    def check(name, fn):
        t = time.time()
        fn()
        checks.append(name)
        print(f"test-web: {name}: ok ({time.time() - t:.1f} s)", flush=True)

    browser = Browser(args.chromium, profile, os.path.join(out, "chromium-1.log"))
    try:
        def menu_and_touch():
            opened = time.time()
            browser.open(base)
            browser.wait_for(r"^window: emscripten", 60)
            loaded = time.time()
            browser.wait_for(r"^social: app activation 1 ", 60)
            print(f"test-web: menu shown {time.time() - loaded:.1f} s after the game started "
                  f"({time.time() - opened:.1f} s after the page was opened)")
            sizes = browser.page.evaluate("JSON.stringify(performance.getEntriesByType('resource')"
                                          ".filter(e => /game\\.(wasm|data)$/.test(e.name))"
                                          ".map(e => [e.name.split('/').pop(), e.encodedBodySize, e.decodedBodySize]))")
            print(f"test-web: downloaded (name, bytes sent, bytes unpacked): {sizes}")
            for name, sent, unpacked in json.loads(sizes):
                if not 0 < sent < unpacked:
                    raise AssertionError(f"{name} was not sent compressed ({sent} of {unpacked} bytes)")
            time.sleep(1.5)
            menu = browser.screenshot(os.path.join(out, "menu.png"))
            browser.tap(*DEPLOY)
            browser.wait_for(r"Levels/Level_1\.nav", 30)
            time.sleep(3.0)  # the mission popup opens
            browser.tap(*GO)
            time.sleep(1.0)
            browser.tap(WIDTH // 2, 400)  # the first touch takes the "touch and drag" hint away
            time.sleep(0.5)
            before = browser.screenshot(os.path.join(out, "match-before-drag.png"))
            x, y = WIDTH // 2, 700
            browser.touch("touchStart", x, y)
            for i in range(1, 11):
                browser.touch("touchMove", x + 8 * i, y - 12 * i)
                time.sleep(0.05)
            time.sleep(2.5)
            during = browser.screenshot(os.path.join(out, "match.png"))
            browser.touch("touchEnd", x + 80, y - 120)
            if changed_fraction(menu, before) < 0.3:
                raise AssertionError("the touch on DEPLOY did not lead into the match")
            # The stick is drawn under the finger, and the monster it steers takes the camera along.
            stick = changed_fraction(before, during, (x - 60, y - 60, x + 60, y + 60))
            view = changed_fraction(before, during)
            print(f"test-web: drag changed {stick:.0%} of the stick's square, {view:.0%} of the view")
            if stick < 0.1 or view < 0.2:
                raise AssertionError("the touch drag did not steer the monster")
            with open(os.path.join(out, "console-menu.txt"), "w") as f:
                f.write("\n".join(browser.console()) + "\n")

        def autoplay():
            browser.open(base + "?level=1&autoplay&seed=5&stats")
            summary = browser.wait_for(r"^level 1: (win|lose|timeout)", args.timeout)
            stats = browser.wait_for(r"^chompcity: frames \d+", 30)
            browser.wait_for(r"run over, exit code 0", 30)
            browser.store_saved()
            with open(os.path.join(out, "console-autoplay.txt"), "w") as f:
                f.write("\n".join(browser.console()) + "\n")
            print("test-web: " + summary)
            print("test-web: " + stats)
            if not summary.startswith("level 1: win"):
                raise AssertionError("the autoplay match of level 1 was not won: " + summary)
            run.summary = summary
            desktop = desktop_summary(args.desktop, ["--level", "1", "--autoplay", "--seed", "5"], "level 1: ")
            if desktop != summary:
                raise AssertionError(f"seed 5 plays otherwise on the desktop: {desktop}")

        def phone():
            # A phone of 390x844 points at 3 pixels a point: the canvas fills it at the capped ratio
            # of 2, and follows a turn to landscape.
            browser.page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3,
                              mobile=True)
            browser.open(base)
            browser.wait_for(r"^social: app activation 5 ", 60)
            browser.store_saved()
            size = "JSON.stringify([Module.canvas.width, Module.canvas.height])"
            portrait = browser.page.evaluate(size)
            time.sleep(1.0)
            browser.screenshot(os.path.join(out, "phone-menu.png"))
            browser.page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3,
                              mobile=True)
            time.sleep(1.5)
            landscape = browser.page.evaluate(size)
            browser.page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                              mobile=True)
            print(f"test-web: phone canvas {portrait} in portrait, {landscape} turned")
            if portrait != "[780,1688]" or landscape != "[1688,780]":
                raise AssertionError(f"the canvas does not fill the phone's screen: {portrait}, {landscape}")

        def http_fetch():
            # The geolocation lookup of the menu: a server of another origin without CORS headers
            # answers nothing the page may read (it fails as offline does); with them the country
            # is taken. Each visit of the menu asks while no country is stored.
            geo = serve(None, Geo)
            url = f"http://127.0.0.1:{geo.server_address[1]}"
            try:
                browser.open(base + f"?env.CHOMP_GEO_URL={url}/plain")
                line = browser.wait_for(r"^VumExecute: (country|the geolocation lookup failed)", 60)
                if "failed: no answer" not in line:
                    raise AssertionError("an answer without CORS headers was read: " + line)
                browser.store_saved()
                browser.open(base + f"?env.CHOMP_GEO_URL={url}/cors")
                line = browser.wait_for(r"^VumExecute: (country|the geolocation lookup failed)", 60)
                if line != "VumExecute: country de":
                    raise AssertionError("the answer with CORS headers was not taken: " + line)
                browser.store_saved()
            finally:
                geo.shutdown()

        def fonts():
            # The fonts as the page has them, cut down: nothing a player types shows as a box.
            copies = [page_file(browser, f, os.path.join(out, os.path.basename(f))) for f in PAGE_FONTS]
            result = subprocess.run([FONT_PYTHON, os.path.join(HERE, "fontcheck.py"), TYPED] + copies,
                                    capture_output=True, text=True)
            if result.returncode != 0:
                raise AssertionError(f"the page's fonts lack typed characters: {result.stdout.strip()!r}"
                                     f" {result.stderr.strip()[-300:]}")

        def typing():
            # A name committed as an on-screen keyboard or an input method does (no key presses),
            # one character taken back by Backspace: the game's field gets it and keeps it.
            browser.open(base)
            browser.wait_for(r"^social: app activation 2 ", 60)
            time.sleep(1.0)
            browser.tap(*SETTINGS)
            time.sleep(1.0)
            browser.tap(*NAME_FIELD)
            time.sleep(0.5)
            browser.page.call("Input.insertText", text="张伟 Zoë!")
            time.sleep(0.3)
            for kind in ("keyDown", "keyUp"):
                browser.page.call("Input.dispatchKeyEvent", type=kind, key="Backspace", code="Backspace",
                                  windowsVirtualKeyCode=8)
            time.sleep(0.5)
            browser.screenshot(os.path.join(out, "settings-name.png"))
            browser.tap(*SETTINGS_CLOSE)
            time.sleep(0.5)
            browser.store_saved()
            name = stored_game_data(browser, out).get("UserName")
            print(f"test-web: typed name stored as {name!r}")
            if name != "张伟 Zoë":
                raise AssertionError(f"the typed name is stored as {name!r}")

        check("menu reached, DEPLOY and a drag steer a level-1 match", menu_and_touch)
        check("a name typed without key presses (phone keyboard, input method) reaches the game", typing)
        check("the page's fonts have what a player types", fonts)
        check("HTTP: no CORS headers fails as offline, with them the answer is taken", http_fetch)
        check("on a phone the canvas fills the screen and follows a turn", phone)
        check("autoplay ends with its summary line", autoplay)
    finally:
        browser.close()

    browser = Browser(args.chromium, profile, os.path.join(out, "chromium-2.log"))
    try:
        def stored():
            browser.open(base)
            browser.wait_for(r"^social: app activation 6 ", 60)
            browser.store_saved()
            game = stored_game_data(browser, out)
            meat = int(re.search(r"meat (\d+)", run.summary).group(1))
            print(f"test-web: stored after the relaunch: meat {game['Meat']}, highest level {game['MaxLevel']}")
            if game["MaxLevel"] < 2 or game["Meat"] < meat:
                raise AssertionError(f"the win is not in the store: {game}")

        def reminder():
            # A day and more later (the page's clock moved on): the reminder that fell due while the
            # page was closed, and the browser does not allow notifications, shows in the game; the
            # next visit, as soon after, shows none.
            later = "Date.now = (now => () => now() + 25 * 3600 * 1000)(Date.now);"
            script = browser.page.call("Page.addScriptToEvaluateOnNewDocument", source=later)["identifier"]
            try:
                browser.open(base)
                line = browser.wait_for(r"^notification shown in the game: ", 60)
                browser.wait_for(r"^social: app activation 7 ", 60)
                time.sleep(1.0)
                shot = browser.screenshot(os.path.join(out, "reminder.png"))
                browser.store_saved()
                if "free monster" not in line.lower():
                    raise AssertionError("not the game's reminder: " + line)
                # The banner's card across the top of the menu.
                banner = changed_fraction(read_png(os.path.join(out, "menu.png")), shot, BANNER)
                print(f"test-web: the reminder changed {banner:.0%} of the banner's place")
                if banner < 0.5:
                    raise AssertionError("the reminder is not drawn over the menu")
                browser.open(base)
                browser.wait_for(r"^social: app activation 8 ", 60)
                time.sleep(1.0)
                again = [l for l in browser.console() if l.startswith("notification shown in the game")]
                if again:
                    raise AssertionError("the reminder was shown twice: " + again[0])
                browser.store_saved()
            finally:
                browser.page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script)

        def killed():
            # The browser killed right after a commit, its write-back perhaps half done: the store
            # opens at the next launch, with that change or without it.
            browser.open(base)
            browser.wait_for(r"^social: app activation 9 ", 60)
            browser.kill()
            again = Browser(args.chromium, profile, os.path.join(out, "chromium-3.log"))
            try:
                again.open(base)
                line = again.wait_for(r"^social: app activation \d+ ", 60)
                broken = [l for l in again.console() if re.match(r"^error: store", l)]
                if broken or not re.search(r"activation (9|10) ", line):
                    raise AssertionError(f"the store after a kill: {line}; {broken}")
            finally:
                again.close()

        check("a relaunch on the same profile finds the win stored", stored)
        check("a reminder due while the page was closed shows in the game, once", reminder)
        check("a browser killed after a commit leaves a store that opens", killed)
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
    print(f"test-web: {len(checks)} checks passed; screenshots in {out}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--chromium", default="chromium")
    parser.add_argument("--desktop", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                          "build", "app", "chompcity"),
                        help="the desktop program, whose match of the same seed the page must play alike")
    parser.add_argument("--timeout", type=float, default=300, help="seconds an autoplay match may take")
    args = parser.parse_args()
    try:
        run(args)
    except (AssertionError, RuntimeError, TimeoutError) as e:
        print(f"test-web: FAILED: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
