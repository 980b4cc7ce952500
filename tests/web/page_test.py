"""The web page played in headless Chromium as a player plays it: the start screen,
the language, the menu with its banner, a shift started from the setup, cameras
switched with held keys, a report, the whole shift on the fast clock to the result
and back to the menu, sound, rules kept over a reload straight after they are stored
(IndexedDB held from committing them), a damaged copy of the user folder in local
storage, a page whose banner call throws, a browser without WebGL, a page whose WebGL
context is lost and given back (and once not given back), a game that cannot get a
context at its start, and (downloads_test) downloads that fail and full screen in a
frame that does not allow it.

    tests/web/page_test.py SITE_DIR OUT_DIR
"""

import base64
import contextlib
import json
import os
import sys
import time

from devtools import Browser, PageServer
from downloads_test import the_map_failing, the_page_in_a_frame_without_full_screen, the_start_failing
from page import MENU_PLAY, RESULT_MENU, SETUP_FAST_CLOCK, SETUP_NO_LIFE_LOSS, SETUP_START, Failure, Page, check, prepare, \
    start_button, to_menu, to_setup

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from png_diff import read_png  # noqa: E402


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


# The browser's own test extension on the game's canvas's WebGL context, taken while the context
# is there (a lost context gives no extensions).
LOSE_CONTEXT = ("(window.loseContext = window.loseContext || document.getElementById('canvas')"
                ".getContext('webgl').getExtension('WEBGL_lose_context')).%s()")


def picture_stats(a_path, b_path):
    """The mean brightness of picture a and the mean difference of a and b (0-255)."""
    wa, ha, a = read_png(a_path)
    wb, hb, b = read_png(b_path)
    check((wa, ha) == (wb, hb), "the screenshots differ in size")
    brightness = sum(sum(row) for row in a) / (wa * ha * 3)
    difference = sum(abs(x - y) for ra, rb in zip(a, b) for x, y in zip(ra, rb)) / (wa * ha * 3)
    return brightness, difference


def graphics_cover(page):
    """The page's message for graphics that are gone, and its button's word; None while hidden."""
    return page.b.evaluate("(function () { var c = document.getElementById('graphics-lost');"
                           " return c && !c.hidden ? [c.textContent, c.querySelector('button').textContent] : null; })()")


def the_page_that_loses_its_context(url, out):
    """WebGL taken away at the menu and given back: the same picture comes back and the game goes
    on; taken away for good, the page says so with a Reload button."""
    b = Browser()
    try:
        prepare(b, "window.watchpostContextWaitMs = 1500;")
        page = Page(b, url)
        to_menu(page, out, "context")
        before, during, after = (os.path.join(out, "context_%s.png" % n) for n in ("before", "during", "after"))
        b.screenshot(before)
        mark = page.lines()
        b.evaluate(LOSE_CONTEXT % "loseContext")
        b.pump(1.0)
        b.screenshot(during)
        b.evaluate(LOSE_CONTEXT % "restoreContext")
        b.pump(2.0)
        b.screenshot(after)
        brightness, difference = picture_stats(after, before)
        check(brightness > 8, "the picture did not come back after the context did (brightness %.1f)" % brightness)
        # The menu's grain moves on its own: it changes the mean by about 2; the black canvas of
        # a lost context differs by 12.
        check(difference < 5, "the picture after the context came back is not the one before (difference %.1f)"
              % difference)
        check(graphics_cover(page) is None, "the page gave up on a context that came back")
        # The game goes on: the menu still answers.
        page.click_game(MENU_PLAY)
        page.wait_trace(r" popup_opened name=play_menu$", 10, "the menu does not answer after the context came back",
                        after=mark)
        errors = [text for kind, text in b.console() if kind == "error"]
        check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions())
        check(not errors, "errors in the console: %s" % errors[:5])

        b.evaluate(LOSE_CONTEXT % "loseContext")
        page.wait_for("!!document.getElementById('graphics-lost')", 5, "no message for a context that stays lost")
        b.screenshot(os.path.join(out, "context_gone.png"))
        cover = graphics_cover(page)
        check(cover and cover[1] == "Reload", "no Reload button for a context that stays lost: %s" % cover)
    finally:
        b.close()


# A browser whose WebGL passes the page's check but will not give the game's canvas a context.
REFUSE_GAME_CONTEXT = """
(function () {
  var getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type) {
    if (this.id === 'canvas' && /webgl/.test(type)) return null;
    return getContext.apply(this, arguments);
  };
})();
"""


def the_game_without_a_context(url, out):
    """A context the game cannot get at Start: the reason and a Reload button, in the player's language."""
    b = Browser(language="ru-RU")
    try:
        prepare(b, REFUSE_GAME_CONTEXT)
        page = Page(b, url)
        page.open()
        start_button(page)
        page.wait_for("!!document.getElementById('graphics-lost')", 30, "a black page for a game without a context")
        b.screenshot(os.path.join(out, "no_context.png"))
        cover = graphics_cover(page)
        check(cover and "WebGL" in cover[0] and cover[1] == "Перезагрузить",
              "not the Russian message with its Reload button: %s" % cover)
        check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions())
    finally:
        b.close()


def run(tests, server_tests=()):
    """Runs each test on the page served from argv[1] (server_tests are given the server too),
    screenshots into argv[2]; exits 1 if one fails."""
    web, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    server = PageServer(web)
    url = server.url + "watchpost.html"
    calls = [(test, (url, out)) for test in tests] + [(test, (url, server, out)) for test in server_tests]
    failed = False
    try:
        for test, arguments in calls:
            started = time.time()
            try:
                test(*arguments)
                print("ok   %s (%.0f s)" % (test.__name__, time.time() - started))
            except Failure as e:
                failed = True
                print("FAIL %s: %s" % (test.__name__, e))
    finally:
        server.close()
    sys.exit(1 if failed else 0)


def main():
    run((the_page_without_webgl, the_game_without_a_context, the_page_that_loses_its_context,
         the_page_with_a_damaged_copy, the_page_whose_banner_fails, the_whole_page),
        (the_page_in_a_frame_without_full_screen, the_start_failing, the_map_failing))


if __name__ == "__main__":
    main()
