#!/usr/bin/env python3
"""Plays the browser build in headless Chromium and holds it to the native game.

    page_check.py --site DIR --browser BIN --velmora NATIVE --routes DIR CHECK

CHECK is one of
  route    stage1-1's kept route gives the native headless trace, frame for frame (the log's
           line naming the save folder aside), and the page ends with "velmora: exit 0"
  headless the same with `headless` in the page's address: frames back to back, no sound
  firefox  the route's trace in Debian's Firefox (headless, its console on its standard output)
  frame    a frame of the canvas is the native --screenshot of that frame, pixel for pixel
  save     a save file written in the page is there again, the same, after a reload
  keys     keys pressed on the page reach the game: Z three times on the title starts a game
  missing  a data file the site lacks gives the native log line, and the game goes on
  touch    on a landscape phone with touch, taps on the page's attack and jump controls alone lead
           from the title to stage 1-1's map; holding right walks her right, jump lifts her
  refused  a bad value in the address (headless=maybe, trace=foo) ends the run with 2, as natively
  cleared  the site's storage cleared under the game: its next save says on the log it was not kept
  tabs     two tabs of the site: what each saves is kept, neither undoes the other's files
  link     a visitor's saved game (stage 2-1 on hard) survives opening a link that plays a kept route
  offline  the page, loaded once, loads again with the network off and plays to a map

The site is served on 127.0.0.1 from a free port; the browser is driven over the DevTools
protocol on a pipe (--remote-debugging-pipe), so nothing beyond Python and the browser is needed.
"""
import argparse
import base64
import fcntl
import functools
import http.server
import json
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

STAGE = "stage1-1"
ROUTE_QUERY = "seed=1&scene=3&set=currentMap=4"


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Site:
    """The site on a free port of 127.0.0.1, in a thread."""

    def __init__(self, root):
        handler = functools.partial(Quiet, directory=root)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Browser:
    """Headless Chromium with one page, driven over the DevTools protocol on a pipe."""

    def __init__(self, binary):
        self.profile = tempfile.mkdtemp(prefix="velmora-page-")
        to_browser_r, self.to_browser = os.pipe()
        self.from_browser, from_browser_w = os.pipe()
        # Out of the way of 3 and 4, which the browser's ends become.
        to_browser_r, from_browser_w = (self.high(fd) for fd in (to_browser_r, from_browser_w))
        args = [binary, "--headless", "--remote-debugging-pipe", "--user-data-dir=" + self.profile,
                "--no-first-run", "--no-default-browser-check", "--disable-gpu", "--mute-audio",
                "--window-size=1100,850", "about:blank"]
        # Root cannot use Chromium's sandbox, nor can a user in a container without user
        # namespaces (a CI machine); the page is our own.
        args.insert(1, "--no-sandbox")

        # The protocol's fixed descriptors: 3 to the browser, 4 from it.
        shell = 'exec 3<&%d 4>&%d %d<&- %d>&-; exec "$@"' % (to_browser_r, from_browser_w, to_browser_r, from_browser_w)
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["bash", "-c", shell, "bash"] + args, pass_fds=(to_browser_r, from_browser_w),
                                        stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.console = []
        self.session = None
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")

    @staticmethod
    def high(fd):
        moved = fcntl.fcntl(fd, fcntl.F_DUPFD, 10)
        os.close(fd)
        return moved

    def send(self, method, params=None, session=True):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return self.next_id

    def read(self, timeout):
        while b"\0" not in self.buffer:
            ready, _, _ = select.select([self.from_browser], [], [], timeout)
            if not ready:
                return None
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                self.log.seek(0)
                raise RuntimeError("the browser went away: " + self.log.read().decode(errors="replace")[-2000:])
            self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        message = json.loads(raw)
        if message.get("method") == "Runtime.consoleAPICalled":
            texts = [str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]]
            self.console.append(" ".join(texts))
        return message

    def call(self, method, params=None, session=True, timeout=60):
        wanted = self.send(method, params, session)
        end = time.time() + timeout
        while time.time() < end:
            message = self.read(max(0.0, end - time.time()))
            if message and message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
        raise RuntimeError("%s: no answer" % method)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True, "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def open(self, url):
        self.console = []
        self.call("Page.navigate", {"url": url})

    def pump(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            self.read(max(0.0, end - time.time()))

    def wait_for_exit(self, timeout):
        """The game's exit code once the console says "velmora: exit N"."""
        end = time.time() + timeout
        while time.time() < end:
            for line in self.console:
                m = re.fullmatch(r"velmora: exit (-?\d+)", line)
                if m:
                    return int(m.group(1))
            self.read(max(0.0, min(1.0, end - time.time())))
        raise RuntimeError("the game did not end within %d s; its console ends with %s" % (timeout, self.console[-5:]))

    def key(self, code, key, vk, seconds_down):
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", {"type": kind, "code": code, "key": key, "windowsVirtualKeyCode": vk,
                                                 "nativeVirtualKeyCode": vk})
            if kind == "keyDown":
                self.pump(seconds_down)

    def close(self):
        try:
            self.send("Browser.close", session=False)
            self.process.wait(timeout=10)
        except Exception:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def traces(lines):
    return [line for line in lines if line.startswith('{"frame":')]


def without_save_folder(line):
    # The log's line naming the save folder names a different folder on each platform.
    return re.sub(r'"save files: [^"]*"', '"save files: ..."', line)


def native(args, velmora, cwd):
    run = subprocess.run([velmora, "--headless"] + args, cwd=cwd, capture_output=True, text=True, timeout=300)
    return run


def png_pixels(path):
    """RGBA bytes of a non-interlaced 8-bit RGB or RGBA PNG (what the game's screenshots are)."""
    data = open(path, "rb").read()
    at, idat, width, height, channels = 8, b"", 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and interlace == 0 and colour in (2, 6), "unexpected PNG layout"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    out = bytearray()
    for line in rows:
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            out += px[:3] + (px[3:4] if channels == 4 else b"\xff")
    return width, height, bytes(out)


CANVAS_PIXELS = """(() => {
  const c = document.getElementById('canvas');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let s = '';
  for (let i = 0; i < d.length; i += 8192) s += String.fromCharCode.apply(null, d.subarray(i, i + 8192));
  return btoa(s);
})()"""


def native_route_trace(o, work):
    """The native headless trace of stage 1-1's kept route, a line a frame; raises if it fails."""
    route = os.path.join(o.routes, STAGE + ".txt")
    trace = os.path.join(work, "native.jsonl")
    run = native(["--no-render", "--seed", "1", "--scene", "3", "--set", "currentMap=4", "--input", route,
                  "--trace", trace], o.velmora, work)
    if run.returncode != 0:
        raise RuntimeError("the native game ended with %d: %s" % (run.returncode, run.stderr))
    return open(trace).read().splitlines()


# The route's address: `log` shows the line naming the save folder, as the desktop does.
ROUTE_PAGE = "index.html?%s&input=routes/%s.txt&trace=console&log" % (ROUTE_QUERY, STAGE)


def differing_frame(expected, got, who):
    """Where a page's trace parts from the native one, or None when they are the same."""
    for frame, (a, b) in enumerate(zip(expected, got)):
        if without_save_folder(a) != without_save_folder(b):
            return "frame %d differs:\n  native %s\n  %s %s" % (frame, a[:600], who, b[:600])
    if len(expected) != len(got):
        return "the native run traced %d frames, the %s %d" % (len(expected), who, len(got))
    return None


def check_route(o, browser, site, work, headless=False):
    expected = native_route_trace(o, work)
    browser.open(site.url + ROUTE_PAGE + ("&headless" if headless else ""))
    status = browser.wait_for_exit(o.timeout)
    if status != 0:
        return "the page ended with %d" % status
    got = traces(browser.console)
    problem = differing_frame(expected, got, "page")
    if problem:
        return problem
    print("%s: %d frames, the same trace in the page%s as natively; velmora: exit 0"
          % (STAGE, len(got), " (headless)" if headless else ""))
    return None


def check_headless(o, browser, site, work):
    # Headless, the page runs its frames back to back with the virtual clock and no sound; its
    # books of the music (what plays, the trace's bgm) are still the native headless run's.
    return check_route(o, browser, site, work, headless=True)


def check_frame(o, browser, site, work):
    frame = 599  # the map under way, the start-up notes gone
    shot = os.path.join(work, "native.png")
    route = os.path.join(o.routes, STAGE + ".txt")
    run = native(["--seed", "1", "--scene", "3", "--set", "currentMap=4", "--input", route, "--frames", str(frame + 1),
                  "--screenshot", "%d:%s" % (frame, shot)], o.velmora, work)
    if run.returncode != 0:
        return "the native game ended with %d: %s" % (run.returncode, run.stderr)
    width, height, expected = png_pixels(shot)
    browser.open(site.url + "index.html?%s&input=routes/%s.txt&frames=%d" % (ROUTE_QUERY, STAGE, frame + 1))
    if browser.wait_for_exit(o.timeout) != 0:
        return "the page did not end with 0"
    got = base64.b64decode(browser.evaluate(CANVAS_PIXELS))
    if len(got) != width * height * 4:
        return "the canvas holds %d bytes, the screenshot %d x %d pixels" % (len(got), width, height)
    differing = sum(1 for i in range(0, len(got), 4) if got[i:i + 3] != expected[i:i + 3])
    if differing:
        first = next(i for i in range(0, len(got), 4) if got[i:i + 3] != expected[i:i + 3]) // 4
        return "%d pixels differ; the first at (%d, %d): page %s, native %s" % (
            differing, first % width, first // width, tuple(got[first * 4:first * 4 + 3]),
            tuple(expected[first * 4:first * 4 + 3]))
    print("frame %d: the canvas is the native screenshot, all %d pixels" % (frame, width * height))
    return None


SAVES = "/home/web_user/.local/share/velmora"
SAVED_FILES = """(() => {
  const out = {};
  for (const name of FS.readdir('%s')) {
    if (name === '.' || name === '..') continue;
    const path = '%s/' + name;
    if (FS.isFile(FS.stat(path).mode)) out[name] = Array.from(FS.readFile(path)).join(',');
  }
  return out;
})()""" % (SAVES, SAVES)
KEPT = "!Module.velmoraKeep || !Module.velmoraKeep.running"


def wait_until_kept(browser):
    end = time.time() + 20
    while not browser.evaluate(KEPT) and time.time() < end:
        browser.pump(0.2)


def changed_after_reload(o, browser, site, saved):
    """Once the page's writes are kept, what a plain visit finds against `saved`: a problem, or
    None when every file is there, the same."""
    wait_until_kept(browser)
    browser.open(site.url + "index.html?frames=1")
    if browser.wait_for_exit(o.timeout) != 0:
        return "the reloaded page did not end with 0"
    again = browser.evaluate(SAVED_FILES)
    changed = [name for name, content in saved.items() if again.get(name) != content]
    return "%s not the same" % ", ".join(changed) if changed else None


def check_save(o, browser, site, work):
    # The stage's entry scene saves the game as it starts the map (the first map: a link with
    # `set` would play with saves of its own).
    browser.open(site.url + "index.html?seed=1&scene=3&frames=240")
    if browser.wait_for_exit(o.timeout) != 0:
        return "the first page did not end with 0"
    wait_until_kept(browser)
    written = browser.evaluate(SAVED_FILES)
    if not written:
        return "the page wrote no save file"
    problem = changed_after_reload(o, browser, site, written)
    if problem:
        return "after the reload: " + problem
    print("save: %s there again after the reload, unchanged" % ", ".join(sorted(written)))
    return None


def wait_for_frames(o, browser, count):
    """Until the page has traced `count` frames (or the timeout)."""
    end = time.time() + o.timeout
    while time.time() < end and len(traces(browser.console)) < count:
        browser.pump(0.2)


def check_keys(o, browser, site, work):
    browser.open(site.url + "index.html?seed=1&trace=console")
    # Z three times: past the title's prompt, the first entry of its menu (a new game), the first
    # difficulty; the game then leaves the title for the stage's entry.
    wait_for_frames(o, browser, 400)
    scenes = {json.loads(line)["sceneNo"] for line in traces(browser.console)}
    if scenes != {0}:
        return "the title was not all the game showed before the key: scenes %s" % sorted(scenes)
    for _ in range(3):
        browser.key("KeyZ", "z", 90, 0.15)
        browser.pump(0.5)
    browser.pump(2)
    scenes = [json.loads(line)["sceneNo"] for line in traces(browser.console)]
    if set(scenes) == {0}:
        return "Z pressed three times on the page did not leave the title in %d frames" % len(scenes)
    print("keys: Z on the page left the title (scenes %s)" % sorted(set(scenes)))
    return None


def check_missing(o, browser, site, work):
    missing = "gazo/キーコンフィグ.png"
    if not os.path.exists(os.path.join(o.site, "data", missing)):
        return "the site has no data/%s to take away" % missing
    # The native game without that file, in a copy of its data.
    data = os.path.join(work, "data")
    shutil.copytree(os.path.join(o.site, "data"), data, ignore=shutil.ignore_patterns("files.txt"))
    os.remove(os.path.join(data, missing))
    run = native(["--no-render", "--frames", "2", "--data", data], o.velmora, work)
    expected = [line for line in run.stderr.splitlines() if missing in line]
    if not expected:
        return "the native game said nothing of the missing %s: %s" % (missing, run.stderr)
    # The same site without it.
    copy = os.path.join(work, "site")
    shutil.copytree(o.site, copy)
    os.remove(os.path.join(copy, "data", missing))
    lacking = Site(copy)
    try:
        browser.open(lacking.url + "index.html?frames=120")
        status = browser.wait_for_exit(o.timeout)
    finally:
        lacking.close()
    said = [line for line in browser.console if missing in line]
    if status != 0:
        return "the page ended with %d" % status
    for line in expected:
        if line not in said:
            return "the page did not say %r; it said %s" % (line, said)
    print("missing: the page says %r as the desktop does, and plays on to its end" % expected[0])
    return None


def check_link(o, browser, site, work):
    # The visitor's game: stage 2-1 on hard, as the desktop saves it on that map's entry.
    visitor = os.path.join(work, "visitor")
    os.makedirs(visitor)
    run = native(["--no-render", "--seed", "1", "--scene", "3", "--set", "currentMap=7", "--set", "difficulty=3",
                  "--frames", "240", "--save-dir", visitor], o.velmora, work)
    if run.returncode != 0 or not os.path.exists(os.path.join(visitor, "datasave.dat")):
        return "the native game saved no stage 2-1 game: %s" % run.stderr
    saved = {name: ",".join(str(b) for b in open(os.path.join(visitor, name), "rb").read())
             for name in sorted(os.listdir(visitor)) if name.endswith(".dat")}
    browser.open(site.url + "index.html?frames=1")
    if browser.wait_for_exit(o.timeout) != 0:
        return "the visitor's page did not end with 0"
    for name, content in saved.items():
        browser.evaluate("FS.writeFile('%s/%s', new Uint8Array([%s])), 0" % (SAVES, name, content))
    browser.evaluate("new Promise(done => FS.syncfs(false, done))")
    # A link that plays stage 1-3's kept route: its entry would save stage 1-3 over the visitor's game.
    browser.open(site.url + "index.html?seed=1&scene=3&set=currentMap=6&input=routes/stage1-3.txt&frames=240")
    if browser.wait_for_exit(o.timeout) != 0:
        return "the link's page did not end with 0"
    if not any("a folder of this run's own" in line for line in browser.console):
        return "the link's page did not say it keeps its saves apart"
    problem = changed_after_reload(o, browser, site, saved)
    if problem:
        return "after the link, the visitor's saves: " + problem
    print("link: the visitor's %s unchanged after a route's link played" % ", ".join(sorted(saved)))
    return None


def write_saves(browser, files):
    """Writes files into the page's save folder and has the page keep them, as a save does."""
    for name, content in files.items():
        browser.evaluate("FS.writeFile('%s/%s', new Uint8Array([%s])), 0" % (SAVES, name, content))
    browser.evaluate("Module.velmoraKeepFiles(), 0")
    wait_until_kept(browser)


def check_tabs(o, browser, site, work):
    # Tab A opens the game, then tab B; B saves its progress, then A saves its key configuration.
    browser.open(site.url + "index.html?frames=1")
    if browser.wait_for_exit(o.timeout) != 0:
        return "tab A did not end with 0"
    tab_a = browser.session
    target = browser.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
    tab_b = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True}, session=False)["sessionId"]
    browser.session = tab_b
    browser.call("Runtime.enable")
    browser.call("Page.enable")
    browser.open(site.url + "index.html?frames=1")
    if browser.wait_for_exit(o.timeout) != 0:
        return "tab B did not end with 0"
    progress = {"datasave.dat": "1,2,3,4", "filesave.dat": "5,6,7,8"}
    write_saves(browser, progress)
    browser.session = tab_a
    keys = {"configsave.dat": "9,10,11,12"}
    write_saves(browser, keys)
    problem = changed_after_reload(o, browser, site, {**progress, **keys})
    if problem:
        return "after tab A saved over tab B: " + problem
    print("tabs: tab B's progress and tab A's key configuration both kept")
    return None


def check_cleared(o, browser, site, work):
    # The site's storage cleared under a running game: the next save's write-back fails, and the
    # game says so on its log, as a desktop says a save it could not write.
    browser.open(site.url + "index.html?seed=1&trace=console")
    wait_for_frames(o, browser, 60)
    origin = site.url.rstrip("/")
    browser.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})
    browser.pump(0.5)
    write_saves_without_waiting = "FS.writeFile('%s/filesave.dat', new Uint8Array([1, 2, 3, 4])), Module.velmoraKeepFiles(), 0"
    browser.evaluate(write_saves_without_waiting % SAVES)
    said = []
    end = time.time() + 20
    while time.time() < end and not said:
        browser.pump(0.3)
        said = [entry for line in traces(browser.console) for entry in json.loads(line)["log"]
                if "Could not save" in entry or "ファイル取得に失敗" in entry]
    if not said:
        warned = [line for line in browser.console if "cannot keep" in line]
        return "the failed write-back never reached the game's log (the console said %s)" % warned[:2]
    print("cleared: the game's log says %r" % said[0])
    return None


def check_refused(o, browser, site, work):
    # A bad value in the address ends the run at once with the desktop's exit code for a bad
    # option, and says why.
    for query, why in (("headless=maybe", "headless takes no value"), ("trace=foo", "only to its console")):
        browser.open(site.url + "index.html?frames=5&" + query)
        status = browser.wait_for_exit(o.timeout)
        if status != 2:
            return "%s: the page ended with %d, not 2" % (query, status)
        if not any(why in line for line in browser.console):
            return "%s: the console never said %r: %s" % (query, why, browser.console[-3:])
    browser.open(site.url + "index.html?frames=5&headless=0")
    if browser.wait_for_exit(o.timeout) != 0:
        return "headless=0 (off) was refused"
    print("refused: headless=maybe and trace=foo end with 2 and say why; headless=0 plays")
    return None


PHONE = {"width": 844, "height": 390, "deviceScaleFactor": 3, "mobile": True,
         "screenOrientation": {"type": "landscapePrimary", "angle": 90}}
CONTROL_CENTRE = """(() => {
  const r = document.querySelector('[data-action=%s]').getBoundingClientRect();
  return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height,
          getComputedStyle(document.getElementById('touch')).display];
})()"""


def tap_point(browser, kind, x, y, finger=0, others=()):
    points = [{"x": x, "y": y, "id": finger}] + list(others)
    browser.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points if kind != "touchEnd" else list(others)})


def check_touch(o, browser, site, work):
    browser.call("Emulation.setDeviceMetricsOverride", PHONE)
    browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    browser.open(site.url + "index.html?seed=1&trace=console")
    wait_for_frames(o, browser, 200)
    # The first touch shows the controls.
    tap_point(browser, "touchStart", 5, 5)
    tap_point(browser, "touchEnd", 5, 5)
    browser.pump(0.3)
    where = {a: browser.evaluate(CONTROL_CENTRE % a) for a in ("left", "right", "up", "down", "attack", "jump", "item",
                                                               "pause")}
    if where["attack"][4] == "none":
        return "the touch controls did not appear at the first touch"
    small = [a for a, w in where.items() if w[2] < 48 or w[3] < 48]
    if small:
        return "controls smaller than 48 CSS pixels: %s" % small
    labels = browser.evaluate("[...document.querySelectorAll('[data-action]')].every(e => e.getAttribute('aria-label'))")
    if not labels:
        return "a control has no aria-label"

    def tap(action, hold=0.12):
        x, y = where[action][:2]
        tap_point(browser, "touchStart", x, y)
        browser.pump(hold)
        tap_point(browser, "touchEnd", x, y)
        browser.pump(0.5)

    # Attack: past the title, a new game, the first difficulty; jump skips the opening story.
    for _ in range(3):
        tap("attack")
    browser.pump(2.5)
    tap("jump")
    end = time.time() + 30
    on_map = None
    while time.time() < end and on_map is None:
        browser.pump(0.5)
        for line in traces(browser.console):
            frame = json.loads(line)
            if frame["sceneNo"] == 4 and "player" in frame:
                on_map = frame["frame"]
                break
    if on_map is None:
        scenes = sorted({json.loads(line)["sceneNo"] for line in traces(browser.console)})
        return "taps on attack and jump did not reach stage 1-1's map (scenes %s)" % scenes
    browser.pump(1.5)  # the map's fade-in

    def hero():
        frame = json.loads(traces(browser.console)[-1])
        return frame["player"]["x"], frame["player"]["y"]

    x0, _ = hero()
    rx, ry = where["right"][:2]
    tap_point(browser, "touchStart", rx, ry)
    browser.pump(1.0)
    x1, y1 = hero()
    # Right held, jump tapped with a second finger.
    jx, jy = where["jump"][:2]
    browser.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
        {"x": rx, "y": ry, "id": 0}, {"x": jx, "y": jy, "id": 1}]})
    lowest = y1
    for _ in range(6):
        browser.pump(0.05)
        lowest = min(lowest, hero()[1])
    browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    if x1 < x0 + 60:
        return "holding right moved her from x %.0f to %.0f only" % (x0, x1)
    if lowest > y1 - 10:
        return "tapping jump with right held did not lift her (y %.0f, then at best %.0f)" % (y1, lowest)
    print("touch: attack and jump alone reached stage 1-1 (frame %d); right walked her %.0f px, jump lifted her %.0f px"
          % (on_map, x1 - x0, y1 - lowest))
    return None


OFFLINE_READY = """(async () => {
  if (!navigator.serviceWorker) return 'no service worker';
  const reg = await Promise.race([navigator.serviceWorker.ready, new Promise(r => setTimeout(() => r(null), 1000))]);
  if (!reg) return 'waiting';
  const names = await caches.keys();
  return reg.active && names.some(n => n.startsWith('velmora-')) ? 'ready' : 'waiting';
})()"""


def check_offline(o, browser, site, work):
    browser.call("Network.enable")
    browser.open(site.url + "index.html?frames=60")
    if browser.wait_for_exit(o.timeout) != 0:
        return "the first visit did not end with 0"
    end = time.time() + 60
    state = None
    while time.time() < end:
        state = browser.evaluate(OFFLINE_READY)
        if state == "ready":
            break
        browser.pump(0.5)
    if state != "ready":
        return "the service worker never got ready: %s" % state
    browser.call("Network.emulateNetworkConditions", {"offline": True, "latency": 0, "downloadThroughput": -1,
                                                      "uploadThroughput": -1})
    try:
        # The title, then the first map from its entry screen.
        browser.open(site.url + "index.html?%s&frames=300&trace=console" % ROUTE_QUERY)
        status = browser.wait_for_exit(o.timeout)
    finally:
        browser.call("Network.emulateNetworkConditions", {"offline": False, "latency": 0, "downloadThroughput": -1,
                                                          "uploadThroughput": -1})
    if status != 0:
        return "offline, the page ended with %d" % status
    scenes = {json.loads(line)["sceneNo"] for line in traces(browser.console)}
    missing = [line for line in browser.console if "missing" in line]
    if 4 not in scenes:
        return "offline, the page never reached the map (scenes %s)" % sorted(scenes)
    if missing:
        return "offline, the page lacked files: %s" % missing[:3]
    print("offline: the page loaded again with the network off and played stage 1-1's entry into its map")
    return None


FIREFOX_PREFERENCES = """user_pref("devtools.console.stdout.content", true);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("browser.aboutwelcome.enabled", false);
user_pref("app.update.enabled", false);
"""


def firefox_console(binary, url, timeout):
    """The page's console lines as headless Firefox prints them, up to "velmora: exit N"."""
    profile = tempfile.mkdtemp(prefix="velmora-firefox-")
    with open(os.path.join(profile, "user.js"), "w") as f:
        f.write(FIREFOX_PREFERENCES)
    process = subprocess.Popen([binary, "--headless", "--no-remote", "--profile", profile, url],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    lines, pending = [], b""
    end = time.time() + timeout
    try:
        while time.time() < end:
            ready, _, _ = select.select([process.stdout], [], [], 1.0)
            if not ready:
                continue
            chunk = os.read(process.stdout.fileno(), 1 << 20)
            if not chunk:
                break
            pending += chunk
            *done, pending = pending.split(b"\n")
            for raw in done:
                text = raw.decode(errors="replace")
                if not text.startswith("console.log: "):
                    continue
                message = text[len("console.log: "):]
                try:
                    message = json.loads(message)
                except ValueError:
                    pass
                lines.append(str(message))
                if re.fullmatch(r"velmora: exit -?\d+", lines[-1]):
                    return lines
        raise RuntimeError("Firefox's page did not end within %d s; its console ends with %s" % (timeout, lines[-3:]))
    finally:
        process.kill()
        process.wait()
        shutil.rmtree(profile, ignore_errors=True)


def check_firefox(o, browser, site, work):
    expected = native_route_trace(o, work)
    console = firefox_console(o.firefox, site.url + ROUTE_PAGE, o.timeout)
    if console[-1] != "velmora: exit 0":
        return "Firefox's page ended with %s" % console[-1]
    got = traces(console)
    problem = differing_frame(expected, got, "Firefox")
    if problem:
        return problem
    print("%s: %d frames, the same trace in Firefox as natively; velmora: exit 0" % (STAGE, len(got)))
    return None


CHECKS = {"route": check_route, "frame": check_frame, "save": check_save, "keys": check_keys,
          "missing": check_missing, "touch": check_touch, "link": check_link, "offline": check_offline,
          "headless": check_headless, "firefox": check_firefox, "tabs": check_tabs,
          "cleared": check_cleared, "refused": check_refused}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--browser", required=True)
    parser.add_argument("--firefox", default=shutil.which("firefox-esr") or shutil.which("firefox"))
    parser.add_argument("--velmora", required=True)
    parser.add_argument("--routes", required=True)
    parser.add_argument("--timeout", type=int, default=180)
    parser.add_argument("check", choices=sorted(CHECKS))
    o = parser.parse_args()
    o.site, o.velmora, o.routes = (os.path.abspath(p) for p in (o.site, o.velmora, o.routes))
    work = tempfile.mkdtemp(prefix="velmora-check-")
    site = Site(o.site)
    browser = Browser(o.browser) if o.check != "firefox" else None
    try:
        problem = CHECKS[o.check](o, browser, site, work)
    finally:
        if browser:
            browser.close()
        site.close()
        shutil.rmtree(work, ignore_errors=True)
    if problem:
        print("FAIL %s: %s" % (o.check, problem))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
