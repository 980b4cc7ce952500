#!/usr/bin/env python3
"""Prints the part of a trace that one shift made, for comparing a shift with its replay.

It starts at the shift's `shift_start` line and ends with the result screen's `result`
line (or the trace's end). Frames are counted from the step that brought the loading
screen up, the shift's tick 0, so a shift started from the menu and its replay started
from the command line compare line by line. Left out: the replay's own lines, and what
the screen that started the shift still did in tick 0 (the setup's save, its gate), and
the save with which the result screen enters the player's records (a watched replay is
no new shift and enters none).

usage: shift_trace.py TRACE [N]   (N: the Nth shift of the trace, from 1; default 1)
"""
import sys


def shift_lines(path, number=1):
    with open(path, encoding="utf-8", errors="replace") as f:
        lines = [line.rstrip("\n") for line in f]
    starts = [i for i, line in enumerate(lines) if line.split(" ")[1:2] == ["shift_start"]]
    if len(starts) < number:
        sys.exit(f"{path}: no shift number {number}")
    out, base = [], None
    for line in lines[starts[number - 1]:]:
        frame, _, rest = line.partition(" ")
        event = rest.split(" ")[0]
        if event in ("replay_start", "replay_end"):
            continue
        if event == "shift_start" and out:
            break
        if base is None and rest == "screen name=loading":
            base = int(frame)
        if base is None and event != "shift_start":
            continue
        if event == "result" and out and out[-1] == (int(frame), "save"):
            out.pop()
        out.append((int(frame), rest))
        if event == "result":
            break
    if base is None:
        sys.exit(f"{path}: the shift never brought the loading screen up")
    return [f"{frame - base} {rest}" for frame, rest in out]


if __name__ == "__main__":
    for line in shift_lines(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 1):
        print(line)
