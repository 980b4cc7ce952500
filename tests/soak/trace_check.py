"""Reads a game trace (--trace) and checks the counters of every shift in it.

A shift runs from "screen name=the_game" to the next screen. In it:
- an anomaly is fixed only while it stands, and comes up again only after its fix, so
  the fixed never outnumber the appeared, one by one and in all; the same for the camera
  malfunction;
- reports go out one at a time, each answered once for its category and camera, and a
  fix comes only with a report that found something, on that report's camera;
- at most one of shift_won and shift_lost; a shift that ends with either is followed by
  the result screen, which shows its result exactly once: won or lost as the shift ended,
  at the time it ended, with the fixed and appeared counts of this shift. A shift left for
  the main menu has no result.
A shift still on the desk when the trace ends, or whose result screen had not shown the
result yet, is unfinished: checked as far as it went, not counted as ended.
"""

import shlex


class TraceError(Exception):
    pass


def read_events(path):
    events = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = shlex.split(line)
            if len(words) < 2:
                continue
            # Bare words ("window_focus in") carry nothing the counters need.
            fields = dict(w.partition("=")[::2] for w in words[2:] if "=" in w)
            events.append((int(words[0]), words[1], fields))
    return events


class Shift:
    def __init__(self, number, frame, game_map):
        self.number = number
        self.start = frame
        self.map = game_map
        self.appeared = 0
        self.fixed = 0
        self.standing = {}  # anomaly key -> camera
        self.malfunction = None  # camera of the standing malfunction
        self.pending_report = None  # (category, camera)
        self.fix_due = None  # (frame, camera) of a report that found something
        self.end = None  # (event, time)
        self.left_for = None  # the screen that followed the desk
        self.result = None

    def fail(self, frame, what):
        raise TraceError(f"shift {self.number} ({self.map}, from frame {self.start}), frame {frame}: {what}")

    def take_fix(self, frame, camera):
        if self.fix_due is None:
            self.fail(frame, "a fix without a report that found something")
        if self.fix_due != (frame, camera):
            self.fail(frame, f"a fix on camera {camera} for the report {self.fix_due}")
        self.fix_due = None
        self.fixed += 1

    def on_desk(self, frame, name, f):
        """An event while the desk is up (and, for the counters, until the result shows)."""
        if self.fix_due and self.fix_due[0] != frame:
            self.fail(frame, f"the report of frame {self.fix_due[0]} found something and fixed nothing")
        if name == "anomaly_activated":
            if f["key"] in self.standing:
                self.fail(frame, f"{f['key']} came up again while it stood")
            self.standing[f["key"]] = f["camera"]
            self.appeared += 1
        elif name == "anomaly_fixed":
            if self.standing.get(f["key"]) != f["camera"]:
                self.fail(frame, f"{f['key']} fixed on camera {f['camera']} while not standing there")
            del self.standing[f["key"]]
            self.take_fix(frame, f["camera"])
        elif name == "malfunction_activated":
            if self.malfunction is not None:
                self.fail(frame, "a second malfunction while one stood")
            self.malfunction = f["camera"]
            self.appeared += 1
        elif name == "malfunction_fixed":
            if self.malfunction != f["camera"]:
                self.fail(frame, f"malfunction fixed on camera {f['camera']}; standing: {self.malfunction}")
            self.malfunction = None
            self.take_fix(frame, f["camera"])
        elif name == "report_sent":
            if self.pending_report:
                self.fail(frame, "a report sent while another was pending")
            self.pending_report = (f["category"], f["camera"])
        elif name == "report_result":
            if self.pending_report != (f["category"], f["camera"]):
                self.fail(frame, f"result of a report not sent: {f}; pending: {self.pending_report}")
            self.pending_report = None
            if f["found"] == "true":
                self.fix_due = (frame, f["camera"])
        elif name in ("shift_won", "shift_lost"):
            if self.end:
                self.fail(frame, f"{name} after {self.end[0]}")
            self.end = (name, f["time"])
        if self.fixed > self.appeared:
            self.fail(frame, f"{self.fixed} fixed, only {self.appeared} appeared")

    def on_result(self, frame, f):
        if self.result:
            self.fail(frame, "the result shown a second time")
        self.result = f
        won = self.end[0] == "shift_won"
        expected = {"won": "true" if won else "false", "time": self.end[1],
                    "fixed": str(self.fixed), "appeared": str(self.appeared)}
        if f != expected:
            self.fail(frame, f"result {f}, the shift gave {expected}")

    @property
    def ended(self):
        return self.left_for == "menu" or self.result is not None

    def outcome(self):
        if self.result:
            return "won" if self.result["won"] == "true" else "lost"
        return "left" if self.left_for == "menu" else "unfinished"


def check_trace(path):
    """The shifts of one trace, in order; raises TraceError at the first broken counter."""
    shifts, desk, awaiting = [], None, None
    game_map = None
    for frame, name, f in read_events(path):
        if name == "map_loaded":
            game_map = f["map"]
        elif name == "screen":
            screen = f["name"]
            if desk:
                desk.left_for = screen
                if screen == "win_or_lose" and not desk.end:
                    desk.fail(frame, "the result screen without a win or a loss")
                if screen != "win_or_lose" and desk.end:
                    desk.fail(frame, f"{desk.end[0]}, then {screen} instead of the result screen")
                awaiting, desk = (desk if screen == "win_or_lose" else None), None
            elif awaiting:
                if not awaiting.result:
                    awaiting.fail(frame, f"the result screen left for {screen} before it showed the result")
                awaiting = None
            if screen == "the_game":
                desk = Shift(len(shifts) + 1, frame, game_map)
                shifts.append(desk)
        elif name == "result":
            # A won shift's result screen shows its result as it enters, just before the
            # screen line of the same frame.
            ended = awaiting or (desk if desk and desk.end else None)
            if not ended:
                raise TraceError(f"frame {frame}: a result with no shift ended")
            ended.on_result(frame, f)
        elif desk or (awaiting and not awaiting.result):
            (desk or awaiting).on_desk(frame, name, f)
    return shifts
