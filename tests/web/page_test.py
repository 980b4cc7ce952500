"""The web page played in headless Chromium as a player plays it: the start screen,
the language, the menu with its banner, a shift started from the setup, cameras
switched with held keys, a report, the whole shift on the fast clock to the result
and back to the menu, sound, rules kept over a reload straight after they are stored
(IndexedDB held from committing them), a damaged copy of the user folder in local
storage, a page whose banner call throws, and a browser without WebGL.

    tests/web/page_test.py BUILD_WEB_DIR OUT_DIR
"""

import base64
import contextlib
import json
import os
import re
import sys
import time

from devtools import Browser, PageServer

TRACE = "/tmp/trace.txt"
# The game's own option for the test: its trace, in the page's memory.
ARGUMENTS = ["--trace", TRACE]

# Buttons, in the game's 1920x1080 picture.
MENU_PLAY = (960, 560)
PLAY_MENU_PLAY = (1276, 724)
SETUP_NO_LIFE_LOSS = (1411, 303)
SETUP_FAST_CLOCK = (1411, 389)
SETUP_START = (1295, 947)
RESULT_MENU = (1170, 689)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def prepare(browser, banner_script):
    """Before the page's own scripts: the game's test options, and the banner calls
    counted (or replaced, for the page whose banner fails)."""
    browser.send("Page.addScriptToEvaluateOnNewDocument", source=(
        "window.watchpostArguments = %s;\n" % repr(ARGUMENTS).replace("'", '"') + banner_script))


COUNT_BANNER = """
window.bannerCalls = [];
['show_banner', 'hide_banner'].forEach(function (name) {
  var f;
  Object.defineProperty(window, name, {
    configurable: true,
    get: function () { return f && function () { window.bannerCalls.push(name); return f(); }; },
    set: function (v) { f = v; }
  });
});
"""

# IndexedDB as slow as a loaded machine makes it, here for good: each write the page asks
# for is kept from committing (its transaction held busy) until the page goes.
STALL_INDEXED_DB = """
(function () {
  var transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode) {
    var t = transaction.apply(this, arguments);
    if (mode === 'readwrite') {
      var name = t.objectStoreNames[0];
      (function busy() { t.objectStore(name).count().onsuccess = busy; })();
    }
    return t;
  };
})()
"""

# The page's copy of the files IndexedDB did not hold yet as it went.
COPY_KEY = "watchpost:/user"

# A portal SDK not ready yet: show_banner throws, hide_banner is not there at all.
FAILING_BANNER = """
Object.defineProperty(window, 'show_banner', { get: function () {
  return function () { throw new Error('portal SDK not ready'); }; }, set: function () {} });
Object.defineProperty(window, 'hide_banner', { get: function () { return undefined; }, set: function () {} });
"""


class Page:
    def __init__(self, browser, url):
        self.b = browser
        self.url = url

    def open(self, reload=False):
        """The page loaded (or reloaded), up to its start button."""
        since = len(self.b.events)
        if reload:
            self.b.send("Page.reload")
        else:
            self.b.send("Page.navigate", url=self.url)
        deadline = time.time() + 60
        while not any(e["method"] == "Page.loadEventFired" for e in self.b.events[since:]):
            check(time.time() < deadline, "the page did not load")
            self.b.pump(0.1)
        self.wait_for("document.getElementById('start') && !document.getElementById('start').hidden", 120,
                      "the page never finished loading")

    def wait_for(self, expression, seconds, message):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                if self.b.evaluate(expression):
                    return
            except RuntimeError:
                pass
            self.b.pump(0.1)
        raise Failure(message)

    def read_file(self, path):
        """A file of the page's file system, or '' where there is none (yet)."""
        return self.b.evaluate("(function () { try { return FS.readFile('%s', {encoding: 'utf8'}); }"
                               " catch (e) { return ''; } })()" % path) or ""

    def trace(self):
        return self.read_file(TRACE)

    def wait_trace(self, pattern, seconds, message, after=0):
        """Waits for a trace line matching `pattern` past the first `after` lines; its line number."""
        deadline = time.time() + seconds
        while time.time() < deadline:
            lines = self.trace().splitlines()
            for i, line in enumerate(lines[after:], after):
                if re.search(pattern, line):
                    return i
            self.close_hints()
            self.b.pump(0.2)
        raise Failure("%s (trace ends: %s)" % (message, self.trace().splitlines()[-5:]))

    def close_hints(self):
        """Closes a first-night hint that holds the shift (Escape), as a player would."""
        trace = self.trace()
        if trace.count(" popup_opened name=hint") > trace.count(" popup_closed name=hint"):
            self.b.key("Escape", "Escape", 27)
            self.b.pump(0.5)

    def lines(self):
        return len(self.trace().splitlines())

    def click_game(self, point):
        """A click at a point of the game's picture, fitted into the canvas as the game fits it."""
        r = self.b.evaluate("(function () { var r = document.getElementById('canvas').getBoundingClientRect();"
                            " return [r.left, r.top, r.width, r.height]; })()")
        scale = min(r[2] / 1920, r[3] / 1080)
        x = r[0] + (r[2] - 1920 * scale) / 2 + point[0] * scale
        y = r[1] + (r[3] - 1080 * scale) / 2 + point[1] * scale
        self.b.click(x, y)

    def banner_shown(self):
        return self.b.evaluate("!document.getElementById('banner').hidden")

    def audio(self, expression):
        return self.b.evaluate("(function () { var c = Module.SDL2 && Module.SDL2.audioContext;"
                               " return c ? %s : 'no audio context'; })()" % expression)

    def audio_state(self):
        return self.audio("c.state")

    def audio_peak(self):
        """The loudest sample the game's sound sends out over half a second."""
        return self.b.evaluate("""(async function () {
  var c = Module.SDL2.audioContext, a = c.createAnalyser(), data = new Float32Array(2048), peak = 0;
  a.fftSize = 2048;
  Module.SDL2.audio.scriptProcessorNode.connect(a);
  for (var i = 0; i < 10; i++) {
    await new Promise(function (r) { setTimeout(r, 50); });
    a.getFloatTimeDomainData(data);
    for (var j = 0; j < data.length; j++) peak = Math.max(peak, Math.abs(data[j]));
  }
  Module.SDL2.audio.scriptProcessorNode.disconnect(a);
  return peak;
})()""")


def start_button(page):
    page.b.click(*page.b.evaluate("(function () { var r = document.getElementById('start')"
                                  ".getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; })()"))
    check(page.b.evaluate("document.getElementById('loading').hidden"), "the start button left its cover")


def to_menu(page, out, name):
    """From a fresh page: the loading, the start button, the start screen, the menu."""
    page.open()
    page.b.screenshot(os.path.join(out, name + "_loaded.png"))
    start_button(page)
    page.wait_trace(r" screen name=start$", 30, "no start screen")
    page.wait_trace(r" screen name=menu$", 60, "the start screen did not lead to the menu")
    page.b.pump(1.5)


def to_setup(page):
    mark = page.lines()
    page.click_game(MENU_PLAY)
    page.wait_trace(r" popup_opened name=play_menu$", 10, "the play menu did not open", after=mark)
    page.b.pump(1.0)
    page.click_game(PLAY_MENU_PLAY)
    page.wait_trace(r" popup_opened name=map_settings$", 10, "the shift setup did not open", after=mark)
    page.b.pump(1.0)


def start_shift(page):
    mark = page.lines()
    page.click_game(SETUP_START)
    page.wait_trace(r" screen name=the_game$", 60, "the shift did not start", after=mark)
    page.wait_trace(r" banner hide$", 5, "the desk did not take the banner away", after=mark)
    return mark


def save_file(page):
    return page.read_file("/user/cgamedata3.cfg")


def stored_file(page, path):
    """A file as the page's IndexedDB holds it, or '' where it holds none."""
    return page.b.evaluate("""new Promise(function (done) {
  indexedDB.open('/user').onsuccess = function (e) {
    var get = e.target.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').get('%s');
    get.onsuccess = function () { done(get.result ? new TextDecoder().decode(get.result.contents) : ''); };
  };
})""" % path)


def sound_follows_the_page(page):
    """The sound holds while the page is in the background and goes on after."""
    steps = [("window.dispatchEvent(new Event('blur'))", "suspended", "the sound played on after a blur"),
             ("window.dispatchEvent(new Event('focus'))", "running", "the sound did not come back after a blur"),
             ("Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});"
              "document.dispatchEvent(new Event('visibilitychange'))", "suspended", "the sound played on in a hidden tab"),
             ("delete document.visibilityState; document.dispatchEvent(new Event('visibilitychange'))", "running",
              "the sound did not come back with the tab")]
    for action, state, message in steps:
        page.b.evaluate(action)
        page.wait_for("Module.SDL2.audioContext.state === '%s'" % state, 5, message)


@contextlib.contextmanager
def page_at_menu(url, out, name, banner_script):
    """A new browser with the page opened and played up to the menu, which asked for its banner."""
    b = Browser()
    try:
        prepare(b, banner_script)
        page = Page(b, url)
        to_menu(page, out, name)
        page.wait_trace(r" banner show$", 10, "the menu did not ask for its banner")
        yield page
    finally:
        b.close()


def the_whole_page(url, out):
    with page_at_menu(url, out, "first", COUNT_BANNER) as page:
        b = page.b
        page.wait_for("Module.SDL2.audioContext.state === 'running'", 5,
                      "sound did not start with the start button: %s" % page.audio_state())
        # Before any other click or key: the start button alone lets the sound come back.
        sound_follows_the_page(page)
        check("show_banner" in b.evaluate("window.bannerCalls"), "show_banner of the page was not called")
        check(page.banner_shown(), "the page's banner area is not shown at the menu")
        b.screenshot(os.path.join(out, "menu.png"))

        # Two rules of the setup switched on; the game stores them as the shift starts, and
        # the page is reloaded as soon as they are written, before IndexedDB has them: they
        # are kept, and their copy is let go of once IndexedDB holds them.
        to_setup(page)
        page.click_game(SETUP_NO_LIFE_LOSS)
        b.pump(0.5)
        page.click_game(SETUP_FAST_CLOCK)
        b.pump(0.5)
        b.evaluate(STALL_INDEXED_DB)
        page.click_game(SETUP_START)
        deadline = time.time() + 5
        while '"fast_time": true' not in save_file(page):
            check(time.time() < deadline, "starting the shift did not store its rules")
            b.pump(0.02)
        page.open(reload=True)
        saved = save_file(page)
        check('"god_mode": true' in saved and '"fast_time": true' in saved,
              "the rules did not survive a reload straight after they were stored: %s" % saved)
        page.wait_for("localStorage.getItem('%s') === null" % COPY_KEY, 10,
                      "the copy of the rules stayed in local storage after IndexedDB had them")
        stored = stored_file(page, "/user/cgamedata3.cfg")
        check('"god_mode": true' in stored and '"fast_time": true' in stored,
              "the copy of the rules was let go of before IndexedDB held them: %s" % stored)
        start_button(page)
        page.wait_trace(r" screen name=menu$", 60, "after the reload the game did not come to the menu")
        b.pump(1.5)
        to_setup(page)
        b.screenshot(os.path.join(out, "setup.png"))
        mark = start_shift(page)
        check(b.evaluate("window.bannerCalls").count("hide_banner") >= 1, "hide_banner of the page was not called")
        check(not page.banner_shown(), "the page's banner area is still shown at the desk")
        # The first shift's first hint comes after a few seconds at the desk.
        page.wait_trace(r" first_night_hint hint=hint_cameras$", 10, "no first hint", after=mark)
        page.close_hints()

        b.key("d", "KeyD", 68, hold=0.35)
        page.wait_trace(r" camera_switched camera=1$", 5, "holding D did not show camera 1", after=mark)
        page.close_hints()
        b.key("a", "KeyA", 65, hold=0.35)
        page.wait_trace(r" camera_switched camera=0$", 5, "holding A did not go back to camera 0",
                        after=page.wait_trace(r" camera_switched camera=1$", 1, "", after=mark))
        b.screenshot(os.path.join(out, "desk.png"))

        page.close_hints()
        peak = page.audio_peak()
        check(peak > 0.001, "the desk is silent (peak %.5f)" % peak)

        mark = page.lines()
        page.close_hints()
        b.key("r", "KeyR", 82)
        page.wait_trace(r" popup_opened name=report_menu$", 5, "R did not open the report menu", after=mark)
        b.pump(0.5)
        b.screenshot(os.path.join(out, "report_menu.png"))
        b.key("1", "Digit1", 49)
        page.wait_trace(r" report_sent category=\S+ camera=0$", 5, "no report was sent", after=mark)

        # The rest of the shift on the fast clock: six clock minutes in about four.
        page.wait_trace(r" shift_won time=6:00$", 330, "the shift was not won by the clock", after=mark)
        page.wait_trace(r" screen name=win_or_lose$", 30, "no result screen", after=mark)
        b.pump(4.0)
        b.screenshot(os.path.join(out, "result.png"))
        mark = page.lines()
        page.click_game(RESULT_MENU)
        page.wait_trace(r" screen name=menu$", 30, "the result screen did not lead back to the menu", after=mark)

        errors = [text for kind, text in b.console() if kind == "error"]
        check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions())
        check(not errors, "errors in the console: %s" % errors[:5])
        warnings = [text for kind, text in b.console() if "FS.syncfs operations in flight" in text]
        check(not warnings, "storage syncs overlapped: %s" % warnings[:3])


def the_page_whose_banner_fails(url, out):
    with page_at_menu(url, out, "failing", FAILING_BANNER) as page:
        b = page.b
        to_setup(page)
        mark = start_shift(page)
        b.pump(1.0)
        b.key("d", "KeyD", 68, hold=0.35)
        page.wait_trace(r" camera_switched camera=1$", 5, "the desk does not answer keys", after=mark)
        calls = page.trace().count(" banner show")
        warnings = [text for kind, text in b.console() if "show_banner failed" in text]
        check(len(warnings) == calls, "not one warning for each of %d failed show_banner: %s" % (calls, warnings))
        check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions())


# Copies in local storage that this page did not write as they are, and what it says of each.
DAMAGED_COPIES = [
    ('{"format": 1, "files": {', "is damaged and is ignored"),
    ('"a string"', "is not one this page writes"),
    ('{"format": 2, "files": {}}', "is not one this page writes"),
]
KEPT = {"timestamp": 1767225600000, "mode": 0o100644, "contents": base64.b64encode(b"kept").decode()}
# One copy with a good file among damaged ones: the good one is taken back, the others named.
MIXED_COPY = {"format": 1, "files": {
    "/user/kept.txt": KEPT,
    "/data/project.ini": KEPT,
    "/user/../data/src/maps/maps.ini": KEPT,
    "/user/no_time.txt": {"mode": KEPT["mode"], "contents": KEPT["contents"]},
    "/user/device": {"timestamp": KEPT["timestamp"], "mode": 0o020644},
    "/user/garbled.txt": {"timestamp": KEPT["timestamp"], "mode": KEPT["mode"], "contents": "%%%"},
}}


def the_page_with_a_damaged_copy(url, out):
    """A copy of the user folder in local storage that is damaged or foreign: one clear error,
    the rest of the page as always, and the copy gone once the folder is stored."""
    b = Browser()
    try:
        prepare(b, COUNT_BANNER)
        page = Page(b, url)
        page.open()
        cases = [(text, [message]) for text, message in DAMAGED_COPIES]
        cases.append((json.dumps(MIXED_COPY), ["the copy of %s in local storage is ignored" % path
                                               for path in MIXED_COPY["files"] if path != "/user/kept.txt"]))
        for text, messages in cases:
            since = len(b.events)
            b.evaluate("localStorage.setItem('%s', %s)" % (COPY_KEY, json.dumps(text)))
            page.open(reload=True)
            errors = [line for _, line in b.console("error", since)]
            for message in messages:
                check(len([e for e in errors if message in e]) == 1, "not one error '%s' for the copy %s: %s" %
                      (message, text[:60], errors))
            page.wait_for("localStorage.getItem('%s') === null" % COPY_KEY, 10, "the copy %s was kept" % text[:60])
        check(page.read_file("/user/kept.txt") == "kept", "the good file of a damaged copy was not taken back")
        check(page.read_file("/user/garbled.txt") == "" and page.read_file("/data/project.ini") != "kept",
              "a damaged file of the copy was taken back")
        check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions())
    finally:
        b.close()


def the_page_without_webgl(url, out):
    """A browser without WebGL gets the reason in its language, and no download of the game."""
    b = Browser(language="ru-RU", flags=["--disable-3d-apis"])
    try:
        b.send("Network.enable")
        b.send("Page.navigate", url=url)
        page = Page(b, url)
        page.wait_for("!!document.getElementById('problem') && !document.getElementById('problem').hidden", 30,
                      "no message without WebGL")
        b.screenshot(os.path.join(out, "no_webgl.png"))
        check("WebGL" in b.evaluate("document.getElementById('problem').textContent") and
              b.evaluate("document.documentElement.lang") == "ru", "the message is not the Russian one")
        fetched = [e["params"]["response"]["url"] for e in b.events if e["method"] == "Network.responseReceived"]
        check(not any(u.endswith((".wasm", ".data")) for u in fetched), "the game was downloaded: %s" % fetched)
    finally:
        b.close()


def run(tests):
    """Runs each test on the page built in argv[1], screenshots into argv[2]; exits 1 if one fails."""
    web, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = PageServer(web)
    url = server.url + "watchpost.html"
    failed = False
    try:
        for test in tests:
            started = time.time()
            try:
                test(url, out)
                print("ok   %s (%.0f s)" % (test.__name__, time.time() - started))
            except Failure as e:
                failed = True
                print("FAIL %s: %s" % (test.__name__, e))
    finally:
        server.close()
    sys.exit(1 if failed else 0)


def main():
    run((the_page_without_webgl, the_page_with_a_damaged_copy, the_page_whose_banner_fails, the_whole_page))


if __name__ == "__main__":
    main()
