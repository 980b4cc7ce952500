"""The user folder in the browser when the browser is not the simple case: two tabs of
the game on one profile, a browser without IndexedDB, and IndexedDB refusing writes.

    tests/web/storage_test.py BUILD_WEB_DIR OUT_DIR
"""

import json
import os
import urllib.request

from devtools import Browser
from page_test import (COUNT_BANNER, SETUP_FAST_CLOCK, SETUP_NO_LIFE_LOSS, Failure, Page, check, prepare, run,
                       save_file, start_shift, stored_file, to_menu, to_setup)

# A file another part of the game wrote and stored, as the shift's replay and record are.
RECORD = "/user/record_of_the_first_tab.txt"
OTHER_RECORD = "/user/record_of_the_second_tab.txt"
# A file put into IndexedDB past the page's back, as another page would.
ELSEWHERE = "/user/stored_elsewhere.txt"
PUT_ELSEWHERE = """new Promise(function (done) {
  indexedDB.open('/user').onsuccess = function (e) {
    var t = e.target.result.transaction(['FILE_DATA'], 'readwrite');
    t.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33188,
                                   contents: new TextEncoder().encode('stored by another page')}, '%s');
    t.oncomplete = function () { done(true); };
  };
})""" % ELSEWHERE


class Tab(Browser):
    """One more page of a running Browser: the same profile, so the same page storage."""

    def __init__(self, browser):
        self.process = browser.process
        self.own_profile = False
        self.language = browser.language
        self.port = browser.port
        self.next_id = 0
        self.paused = []
        request = urllib.request.Request("http://127.0.0.1:%d/json/new?about:blank" % self.port, method="PUT")
        self.target = json.load(urllib.request.urlopen(request))
        self.attach(self.target)

    def close(self):
        self.ws.close()
        urllib.request.urlopen("http://127.0.0.1:%d/json/close/%s" % (self.port, self.target["id"])).read()


def notice(page):
    """The text key of the menu's foot line as last shown, or None."""
    shown = [line.split("key=")[1] for line in page.trace().splitlines() if " menu_notice key=" in line]
    return shown[-1] if shown else None


def rules_started(page, rules):
    """The shift setup with these rules switched on, and the shift started: the game saves them."""
    page.b.send("Page.bringToFront")  # a tab behind another gets no frames
    to_setup(page)
    for rule in rules:
        page.click_game(rule)
        page.b.pump(0.5)
    start_shift(page)


def clean_console(browser, allowed=()):
    errors = [text for kind, text in browser.console() if kind == "error" and not any(a in text for a in allowed)]
    check(not browser.exceptions(), "uncaught exceptions: %s" % browser.exceptions())
    check(not errors, "errors in the console: %s" % errors[:5])


# How the tabs agree on the writer: a Web Lock, or where the browser has none a lease.
WRITER_CLAIMS = [("web_lock", ""),
                 ("lease", "Object.defineProperty(navigator, 'locks', {value: undefined, configurable: true});")]


def two_tabs_on_one_profile(url, out):
    for name, script in WRITER_CLAIMS:
        try:
            two_tabs(url, out, name, COUNT_BANNER + script)
        except Failure as e:
            raise Failure("with a %s: %s" % (name.replace("_", " "), e))


def two_tabs(url, out, name, script):
    """The first tab writes; the second says so on its menu and stores nothing, so every change
    of the first survives the second's; closing the first hands over nothing until the second
    is reloaded, which then reads and writes all the first one left."""
    b = Browser()
    second = None
    try:
        prepare(b, script)
        first = Page(b, url)
        to_menu(first, out, name + "_first_tab")
        check(notice(first) is None, "the only tab says its changes are not kept: %s" % notice(first))
        second = Tab(b)
        prepare(second, script)
        other = Page(second, url)
        to_menu(other, out, name + "_second_tab")
        second.screenshot(os.path.join(out, name + "_second_tab_menu.png"))
        check(notice(other) == "mm_not_saving_tab", "the second tab does not say the game is open in another tab: %s" %
              notice(other))

        rules_started(first, [SETUP_NO_LIFE_LOSS])
        b.evaluate("FS.writeFile('%s', 'a shift of the first tab'); UserStorage.sync()" % RECORD)
        first.wait_for("!UserStorage.inFlight && UserStorage.unstored().length === 0", 20,
                       "the first tab did not store its changes")
        # The second tab's game keeps its save in memory; a file it writes stays in its page.
        rules_started(other, [SETUP_FAST_CLOCK])
        second.evaluate("FS.writeFile('%s', 'a shift of the second tab'); UserStorage.sync();"
                        " UserStorage.storeUnstored(true)" % OTHER_RECORD)
        second.pump(2.0)
        for page in (first, other):
            saved = stored_file(page, "/user/cgamedata3.cfg")
            check('"god_mode": true' in saved and '"fast_time": true' not in saved,
                  "the stored save is not the first tab's: %s" % saved)
            check(stored_file(page, RECORD) == "a shift of the first tab", "the second tab lost the first one's record")
            check(stored_file(page, OTHER_RECORD) == "", "the second tab stored a file of its own")

        clean_console(b)
        clean_console(second)
        b.send("Page.navigate", url="about:blank")
        b.pump(1.0)
        check(not second.evaluate("UserStorage.ours"), "the second tab took over the folder it had not read")
        other.open(reload=True)
        check(second.evaluate("UserStorage.ours"), "a reloaded tab alone did not become the writer")
        saved = save_file(other)
        check(other.read_file(RECORD) == "a shift of the first tab" and '"god_mode": true' in saved and
              '"fast_time": true' not in saved, "the reloaded tab did not read what the first one stored: %s" % saved)

        # Now the writer: a file it read and the game removed goes from IndexedDB too, one
        # stored there since by another page stays.
        second.evaluate(PUT_ELSEWHERE)
        second.evaluate("FS.unlink('%s'); UserStorage.sync()" % RECORD)
        other.wait_for("!UserStorage.inFlight && UserStorage.unstored().length === 0", 20,
                       "the writer did not store the removal")
        check(stored_file(other, RECORD) == "", "a file the game removed stayed in IndexedDB")
        check(stored_file(other, ELSEWHERE) == "stored by another page", "a sync deleted a file it had not read")
    finally:
        if second:
            second.close()
        b.close()


# Stand-ins, before the page's scripts, for a browser whose IndexedDB is missing or full.
NO_INDEXED_DB = "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});"
REFUSED_WRITES = """
window.refuseWrites = true;
(function () {
  var put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function () {
    if (window.refuseWrites) throw new DOMException('the test refuses writes', 'QuotaExceededError');
    return put.apply(this, arguments);
  };
})();
"""


def a_browser_without_indexed_db(url, out):
    """The game plays, says once that progress may not be kept, and keeps its settings over a
    reload in local storage."""
    b = Browser()
    try:
        prepare(b, COUNT_BANNER + NO_INDEXED_DB)
        page = Page(b, url)
        to_menu(page, out, "no_indexed_db")
        b.screenshot(os.path.join(out, "no_indexed_db_menu.png"))
        check(notice(page) == "mm_not_kept", "the menu does not say progress may not be kept: %s" % notice(page))
        rules_started(page, [SETUP_NO_LIFE_LOSS])
        page.open(reload=True)
        check('"god_mode": true' in save_file(page), "the rules were not kept for the next visit: %s" % save_file(page))
        clean_console(b)
    finally:
        b.close()


def quota(size):
    """The page's storage quota set to `size` bytes (None: the browser's own again)."""
    def set_quota(browser, url):
        origin = url.split("/watchpost.html")[0]
        browser.send("Storage.overrideQuotaForOrigin", origin=origin, **({} if size is None else {"quotaSize": size}))
    return set_quota


def refuse_writes(refuse):
    def set_refusal(browser, url):
        browser.evaluate("window.refuseWrites = %s" % ("true" if refuse else "false"))
    return set_refusal


# IndexedDB refusing the page's writes, and letting them go through again: each write
# throwing as it is asked (QuotaExceededError), or the transaction given up by the browser
# (a quota of a few bytes).
REFUSALS = [("throwing_put", REFUSED_WRITES, lambda browser, url: None, refuse_writes(False)),
            ("quota", "", quota(16), quota(None))]


def a_browser_refusing_writes(url, out):
    """Each write refused: tried a few times, one error, told on the menu, nothing left in flight;
    once writes go through again, the next save stores everything and the notice goes."""
    for name, script, refuse, allow in REFUSALS:
        b = Browser()
        try:
            prepare(b, COUNT_BANNER + script)
            refuse(b, url)
            page = Page(b, url)
            to_menu(page, out, name)
            page.wait_for("UserStorage.failing && !UserStorage.inFlight", 20, "%s: the refused write was not given up on" % name)
            page.wait_trace(r" menu_notice key=mm_not_stored$", 5, "%s: the menu does not say the game is not stored" % name)
            b.screenshot(os.path.join(out, name + "_menu.png"))
            given_up = [text for kind, text in b.console() if "does not store the save" in text]
            check(len(given_up) == 1, "%s: not one error for the refused writes: %s" % (name, given_up))
            allow(b, url)
            rules_started(page, [SETUP_NO_LIFE_LOSS])
            page.wait_for("!UserStorage.failing && !UserStorage.inFlight && UserStorage.unstored().length === 0", 20,
                          "%s: the save was not stored once writes went through" % name)
            check('"god_mode": true' in stored_file(page, "/user/cgamedata3.cfg"), "%s: the rules are not stored" % name)
            clean_console(b, allowed=["does not store the save"])
        finally:
            b.close()


if __name__ == "__main__":
    run((two_tabs_on_one_profile, a_browser_without_indexed_db, a_browser_refusing_writes))
