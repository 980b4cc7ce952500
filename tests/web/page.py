"""What the browser tests share: the page opened in a Browser, its game's trace (the
game's own --trace option, in the page's memory), clicks into the game's picture and
the sound it sends out."""

import os
import re
import time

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
