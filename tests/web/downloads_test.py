"""The page's downloads when they fail: each file of the start and a map's package
blocked (as a content blocker blocks it), answered 404 and stalled a third of the way
(the server sends nothing more); the page says so in the player's language, Retry
fetches it again, a map can be left for the menu at any moment, and nothing throws.
Also the page in a portal's frame that does not allow full screen."""

import time

from page import SETUP_START, Page, check, prepare, start_button, to_menu, to_setup
from devtools import Browser

# The page's own stall timeout, shortened so a stall shows in seconds.
STALL = "window.watchpostStallSeconds = 2;\n"
FAULTS = ("blocked", "missing", "stalled")
# What the console line of a failure says of each fault, for the start and for a map.
START_REASONS = {"blocked": "Failed to fetch", "missing": "the server answered 404", "stalled": "came for 2 s"}
MAP_REASONS = {"blocked": "the network failed", "missing": "the server answered 404", "stalled": "stalled"}

# The game's loading screen buttons, in its 1920x1080 picture.
LOADING_RETRY = (750, 790)
LOADING_MENU = (1170, 790)


# Every map's package, whichever map the setup plays, and their loaders.
MAP_PACKAGES = ["/map-russian_town.data", "/map-cottage_in_hills.data"]
MAP_LOADERS = ["/map-russian_town.js", "/map-cottage_in_hills.js"]
# The faults on a map, and the files they are put on.
MAP_CASES = [(fault, MAP_PACKAGES) for fault in FAULTS] + [("stalled", MAP_LOADERS)]


def set_fault(b, server, paths, fault):
    """Puts the fault (one of FAULTS) on each of `paths`, or takes every fault away (None)."""
    if fault == "blocked":
        b.block(*["*" + path for path in paths])
    for path in paths:
        if fault in ("missing", "stalled"):
            server.faults[path] = fault
    if not fault:
        b.unblock()
        server.faults.clear()


def fresh_browser(language="en-US"):
    b = Browser(language=language)
    prepare(b, STALL)
    b.send("Network.enable")
    # Every load asks the server, so a fault the test puts on a file is met.
    b.send("Network.setCacheDisabled", cacheDisabled=True)
    return b


def no_exceptions(b):
    check(not b.exceptions(), "uncaught exceptions: %s" % b.exceptions()[:3])


# Each fault on each file of the start in English, and one in Russian: (language, the
# message's words, cases).
START_CASES = [
    ("en-US", "could not be downloaded",
     [(name, fault) for name in ("watchpost.js", "watchpost.wasm", "watchpost.data") for fault in FAULTS]),
    ("ru-RU", "не удалось загрузить", [("watchpost.data", "missing")]),
]


def the_start_failing(url, server, out):
    for language, words, cases in START_CASES:
        b = fresh_browser(language)
        try:
            page = Page(b, url)
            for name, fault in cases:
                what = "%s %s" % (name, fault)
                set_fault(b, server, ["/" + name], fault)
                since = len(b.events)
                b.send("Page.navigate", url=url)
                page.wait_for("!!document.getElementById('retry') && !document.getElementById('retry').hidden", 30,
                              "no Retry for %s" % what)
                text = b.evaluate("document.getElementById('problem').textContent")
                check(words in text, "not the %s message for %s: %s" % (language, what, text))
                logged = [line for _, line in b.console("error", since) if "could not be downloaded" in line]
                check(len(logged) == 1 and name in logged[0] and START_REASONS[fault] in logged[0],
                      "not one console error with the reason for %s: %s" % (what, logged))
                b.screenshot("%s/start_%s_%s.png" % (out, name.replace(".", "_"), fault))
                set_fault(b, server, [], None)
                b.evaluate("document.getElementById('retry').click()")
                page.wait_for("!document.getElementById('start').hidden", 60, "Retry did not recover %s" % what)
                check("100" in b.evaluate("document.getElementById('percent').textContent"),
                      "the bar is not at 100 %% with Start shown after %s" % what)
                no_exceptions(b)
            start_button(page)
            page.wait_trace(r" screen name=start$", 30, "no start screen after a retried download")
        finally:
            set_fault(b, server, [], None)
            b.close()


def the_map_failing(url, server, out):
    """Each fault on the map's package (and its loader stalled): a way back at any moment
    (the menu button, Esc), and Retry, in one page."""
    b = fresh_browser()
    try:
        page = Page(b, url)
        to_menu(page, out, "map_failing")
        for number, (fault, paths) in enumerate(MAP_CASES):
            set_fault(b, server, paths, fault)
            to_setup(page)
            since = len(b.events)
            page.click_game(SETUP_START)
            page.wait_trace(r" screen name=loading$", 30, "no loading screen")
            if fault == "stalled":
                # While it stalls, before its timeout: Esc leads back, and choosing the map
                # again waits for the same download.
                b.pump(1.0)
                mark = page.lines()
                b.key("Escape", "Escape", 27)
                page.wait_trace(r" screen name=menu$", 10, "Esc did not leave a stalled download", after=mark)
                b.pump(1.0)
                to_setup(page)
                since = len(b.events)
                page.click_game(SETUP_START)
                page.wait_trace(r" screen name=loading$", 30, "no loading screen", after=mark)
            deadline = time.time() + 30
            while not [line for _, line in b.console(since=since) if "does not load" in line]:
                check(time.time() < deadline, "no logged error for the map %s" % fault)
                b.pump(0.2)
            logged = [line for _, line in b.console(since=since) if "does not load" in line]
            check(MAP_REASONS[fault] in logged[0], "the logged error does not say the map %s: %s" % (fault, logged))
            b.pump(0.5)
            b.screenshot("%s/map_%d_%s.png" % (out, number, fault))
            set_fault(b, server, [], None)
            mark = page.lines()
            if fault == "blocked":
                # Back to the menu by the loading screen's button, and the map chosen again.
                page.click_game(LOADING_MENU)
                page.wait_trace(r" screen name=menu$", 10, "the menu button did not leave the failed download",
                                after=mark)
                b.pump(1.0)
                to_setup(page)
                page.click_game(SETUP_START)
            else:
                page.click_game(LOADING_RETRY)
            page.wait_trace(r" screen name=the_game$", 60, "the map did not load after its %s download" % fault,
                            after=mark)
            no_exceptions(b)
            if number < len(MAP_CASES) - 1:
                page.open(reload=True)
                start_button(page)
                page.wait_trace(r" screen name=menu$", 60, "after the reload the game did not come to the menu")
                b.pump(1.5)
    finally:
        set_fault(b, server, [], None)
        b.close()


def the_page_in_a_frame_without_full_screen(url, server, out):
    """A portal's frame (another site's page) without allow="fullscreen": no full-screen button,
    and a click on it anyway, or one the browser refuses at the top (no click of the
    player's), throws nothing."""
    # The frame in the page's own process, so its console and exceptions are this page's.
    b = Browser(flags=["--disable-site-isolation-trials", "--disable-features=IsolateOrigins,site-per-process"])
    try:
        server.pages["/framed.html"] = ('<!doctype html><body style="margin:0"><iframe src="%s" '
                                        'style="border:0;width:100vw;height:100vh"></iframe></body>' % url)
        b.send("Page.navigate", url=server.url.replace("127.0.0.1", "localhost") + "framed.html")
        page = Page(b, url)
        deadline = time.time() + 60
        while True:
            frame = b.frame_context(server.url.rstrip("/"))
            try:
                if frame and b.evaluate("!document.getElementById('start').hidden", context=frame):
                    break
            except RuntimeError:
                pass
            check(time.time() < deadline, "the framed page did not load")
            b.pump(0.2)
        check(b.evaluate("!document.fullscreenEnabled && document.getElementById('fullscreen').hidden",
                         context=frame), "the full-screen button is shown in a frame that does not allow it")
        b.evaluate("document.getElementById('fullscreen').click()", context=frame)
        b.send("Page.navigate", url=url)
        page.wait_for("!!document.getElementById('start') && !document.getElementById('start').hidden", 60,
                      "the page did not load")
        b.evaluate("document.getElementById('fullscreen').click()")
        b.pump(1.0)
        refused = [line for kind, line in b.console() if "full screen refused" in line]
        check(len(refused) == 2, "not one warning for each refused full screen: %s" % refused)
        no_exceptions(b)
    finally:
        b.close()
