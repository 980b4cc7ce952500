"""The web page's start and frame cost in headless Chromium: bytes downloaded before the
start screen, time from navigation to the game's first frame on localhost and on a
line throttled to 20 Mbit/s (DevTools network emulation; the page's start button pressed
as soon as it shows), and the frame callback's own time at the start screen and at the desk (a shift of russian_town),
with the longest callbacks of the whole runs (the first frame, the map's loading, straight into a shift and
as a player comes to it, through the menus). Build the page first (scripts/build-web).

    /usr/bin/python3 bench/web_page.py [BUILD_WEB_DIR] [RUNS]
"""

import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from devtools import Browser, PageServer  # noqa: E402

# Each frame of the game's main loop timed by the hooks emscripten calls around it.
FRAME_TIMES = """
window.frameTimes = [];
window.firstFrameAt = 0;
(function () {
  var m;
  Object.defineProperty(window, 'Module', { configurable: true, get: function () { return m; },
    set: function (v) {
      var begun = 0;
      v.preMainLoop = function () { begun = performance.now(); };
      v.postMainLoop = function () {
        if (!window.firstFrameAt) window.firstFrameAt = performance.now();
        window.frameTimes.push(performance.now() - begun);
      };
      // An input script for the game, written into the page's files before it starts.
      if (window.benchInput) v.preRun = (v.preRun || []).concat([function () {
        FS.writeFile('/tmp/bench.input', window.benchInput);
      }]);
      m = v;
    } });
})();
"""

# From the start screen to a shift through the menus, as a player on the page's first visit
# goes (the page's language screen passes by itself): the play menu, the map, the setup's start.
MENUS_INPUT = "500 tap down\n510 tap enter\n550 tap tab\n560 tap enter\n580 tap right\n590 tap enter\n" \
              "630 pad_tap y\n640 pad_tap a\n"
MENUS_SECONDS = 20.0

LINE_20_MBIT = {"offline": False, "latency": 20, "downloadThroughput": 20e6 / 8, "uploadThroughput": 5e6 / 8}


def one_start(url, line, arguments=(), menus=False):
    b = Browser()
    try:
        if menus:
            arguments = ["--input", "/tmp/bench.input", "--trace", "/tmp/bench.trace"]
            b.send("Page.addScriptToEvaluateOnNewDocument", source="window.benchInput = %s;" % json.dumps(MENUS_INPUT))
        b.send("Page.addScriptToEvaluateOnNewDocument", source="window.watchpostArguments = %s;" % list(arguments))
        b.send("Network.enable")
        b.send("Network.setCacheDisabled", cacheDisabled=True)
        if line:
            b.send("Network.emulateNetworkConditions", **line)
        b.send("Page.addScriptToEvaluateOnNewDocument", source=FRAME_TIMES)
        b.send("Page.navigate", url=url)
        deadline = time.time() + 300
        # The start button appears when the page has all it needs; it is pressed at once.
        while not b.evaluate("!!document.getElementById('start') && !document.getElementById('start').hidden"):
            if time.time() > deadline:
                raise RuntimeError("the page was not ready within 300 s")
            b.pump(0.05)
        b.evaluate("document.getElementById('start').click()")
        while not b.evaluate("window.firstFrameAt > 0"):
            if time.time() > deadline:
                raise RuntimeError("no frame within 300 s")
            b.pump(0.05)
        first = b.evaluate("window.firstFrameAt")
        downloaded = sum(e["params"]["encodedDataLength"] for e in b.events
                         if e["method"] == "Network.loadingFinished")
        # The desk loads its map within its first frames; the last 100 are the frame as played.
        b.pump(MENUS_SECONDS if menus else 10.0 if arguments else 5.0)
        frames = b.evaluate("window.frameTimes")
        if menus and "map_loaded" not in b.evaluate("FS.readFile('/tmp/bench.trace', {encoding: 'utf8'})"):
            raise RuntimeError("the way through the menus loaded no map: the menus changed, mend MENUS_INPUT")
        return first / 1000, downloaded, frames
    finally:
        b.close()


def print_frames(where, frames):
    frames = sorted(frames)
    print("%-10s frame callback %.2f ms median, %.2f ms at the 95th percentile (%d frames)"
          % (where, statistics.median(frames), frames[int(len(frames) * 0.95)], len(frames)))


def print_worst(where, runs):
    """The longest frame callbacks of whole runs (the first frame, the loading) and how many pass a frame."""
    frames = [f for run in runs for f in run]
    worst = sorted(frames, reverse=True)
    print("%-10s longest frame callbacks %s ms; %d of %d frames over 16.7 ms"
          % (where, ", ".join("%.1f" % f for f in worst[:5]), sum(f > 1000 / 60 for f in frames), len(frames)))


def main():
    web = sys.argv[1] if len(sys.argv) > 1 else "build/web"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    server = PageServer(web)
    url = server.url + "watchpost.html"
    try:
        for name, line in (("localhost", None), ("20 Mbit/s", LINE_20_MBIT)):
            results = [one_start(url, line) for _ in range(runs)]
            starts = [r[0] for r in results]
            print("%-10s first frame %.2f s (median of %d; %.2f..%.2f), %.1f MB downloaded before it"
                  % (name, statistics.median(starts), runs, min(starts), max(starts), results[0][1] / 1e6))
            if line is None:
                print_frames("start", [f for r in results for f in r[2][-100:]])
                print_worst("start", [r[2] for r in results])
        desk = [one_start(url, None, ["--shift", "russian_town"])[2] for _ in range(runs)]
        print_frames("desk", [f for run in desk for f in run[-100:]])
        print_worst("loading", desk)
        print_worst("via menus", [one_start(url, None, menus=True)[2] for _ in range(runs)])
    finally:
        server.close()


if __name__ == "__main__":
    main()
