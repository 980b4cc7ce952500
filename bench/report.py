#!/usr/bin/env python3
"""Turns the benchmark results of one scripts/bench run into one table.

    bench/report.py RESULTS_DIR MARKDOWN_FILE

RESULTS_DIR holds shift.json, statics.json (Google Benchmark's JSON) and
whole.json (bench/whole_program.py). The table is printed and written into
MARKDOWN_FILE between the lines "<!-- bench:begin -->" and "<!-- bench:end -->",
with a description of the machine; the rest of the file is left as it is.
"""

import json
import os
import platform
import subprocess
import sys
from pathlib import Path

BEGIN, END = "<!-- bench:begin -->", "<!-- bench:end -->"
SHIFT_FRAMES = 43_200


def benchmarks(path):
    return {b["name"]: b for b in json.loads(Path(path).read_text())["benchmarks"]}


def machine():
    cpu = next((l.split(":", 1)[1].strip() for l in Path("/proc/cpuinfo").read_text().splitlines()
                if l.startswith("model name")), platform.processor())
    mem = next(int(l.split()[1]) for l in Path("/proc/meminfo").read_text().splitlines() if l.startswith("MemTotal"))
    load = os.getloadavg()[0]
    try:
        mesa = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libgl1-mesa-dri"],
                              capture_output=True, text=True).stdout or "?"
    except OSError:
        mesa = "?"
    return (f"{cpu}, {os.cpu_count()} cores, {mem / 1024 / 1024:.0f} GB; {platform.system()} "
            f"{platform.release()}; Mesa {mesa} (software GL) under Xvfb; load average {load:.1f} at the run")


def startup_rows(whole):
    """The game's start-up against its floors. Its window shows black as it opens, so its first
    presented frame is set against the bare window; the start screen's first frame (the second
    present) against the bare window too, and against its own GL work replayed (what Mesa must do
    for that frame whatever program asks it)."""
    out = []
    figures = (("game", "bare", "bare window", "start-up to the first presented frame (the window's black)", "<= 1.2"),
               ("start_screen", "bare", "bare window", "start-up to the start screen's first frame", "-"),
               ("start_screen", "replay", "that frame's GL work replayed",
                "start-up to the start screen's first frame against its own GL work replayed", "<= 1.2"))
    for figure, floor, floor_name, what, target in figures:
        for clock, times in (("CPU of all threads", whole["startup_cpu_ms"]), ("wall clock", whole["startup_ms"])):
            f, g = times[floor], times[figure]
            out.append((f"{what}, {clock} (median; min)",
                        f"{floor_name} {f['median']:.0f} ms; {f['min']:.0f}", f"{g['median']:.0f} ms; {g['min']:.0f}",
                        f"{g['median'] / f['median']:.2f}", target))
    return out


def rows(shift, statics, whole):
    out = startup_rows(whole)
    t = whole["shift"]
    out.append(("worst frame of a scripted shift touring every camera, main-thread CPU",
                f"median frame {t['median_frame_cpu_ms']:.2f} ms", f"{t['worst_frame_cpu_ms']:.1f} ms",
                f"{t['worst_frame_cpu_ms'] / t['median_frame_cpu_ms']:.1f}", "<= 2"))
    out.append(("worst frame of the loading screen, main-thread CPU", "one frame, 16.7 ms",
                f"{t['worst_loading_frame_cpu_ms']:.1f} ms", f"{t['worst_loading_frame_cpu_ms'] / 16.7:.2f}", "<= 1"))
    f = whole["busiest_camera"]["frame_cpu_ms"]
    out.append((f"frame on the busiest camera (camera {whole['busiest_camera']['camera']}), main-thread CPU "
                "(median; min of the runs' medians)",
                f"its GL work replayed {f['replay']['median']:.2f} ms; {f['replay']['min']:.2f}",
                f"{f['game']['median']:.2f} ms; {f['game']['min']:.2f}",
                f"{f['game']['median'] / f['replay']['median']:.2f}", "<= 1.05"))
    for name, b in shift.items():
        if name.startswith("BM_WholeShift/"):
            ms = b["cpu_time"]
            out.append((f"whole headless shift, {name.split('/')[1]}, CPU of the process", "-",
                        f"{ms:.0f} ms", f"{SHIFT_FRAMES / 60 / (ms / 1000):.0f}x real time", ">= 3000x"))
    growth = {int(b["anomaly_copies"]): b for b in shift.values() if "anomaly_copies" in b}
    if growth:
        ks = sorted(growth)
        base = growth[ks[0]]
        out.append(("headless shift with each anomaly object x1 / x3 / x10 / x30: CPU",
                    f"x1: {base['cpu_time']:.0f} ms", " / ".join(f"{growth[k]['cpu_time']:.0f}" for k in ks) + " ms",
                    " / ".join(f"{growth[k]['cpu_time'] / base['cpu_time']:.1f}" for k in ks), "linear in the nodes"))
        out.append(("... and the nodes in the tree", f"x1: {base['nodes']:.0f}",
                    " / ".join(f"{growth[k]['nodes']:.0f}" for k in ks),
                    " / ".join(f"{growth[k]['nodes'] / base['nodes']:.1f}" for k in ks), "-"))
    for name, b in statics.items():
        if name.startswith("BM_NoiseFrames_cpu"):
            out.append(("the static's ten frames, CPU (made by background jobs, not the main thread)", "-",
                        f"{b['cpu_time']:.0f} ms", "-", "off the first frame's path"))
    floor_kib = whole["decoded_pictures_bytes"] / 1024 + whole["startup_peak_rss_kib"]["bare"]
    out.append(("peak memory of the scripted shift", f"decoded pictures + bare window {floor_kib / 1024:.0f} MB",
                f"{t['peak_rss_kib'] / 1024:.0f} MB", f"{t['peak_rss_kib'] / floor_kib:.2f}", "<= 1.5"))
    return out


def table(rows_):
    lines = ["| figure | floor | ours | ratio | target |", "|---|---|---|---|---|"]
    lines += ["| " + " | ".join(r) + " |" for r in rows_]
    return "\n".join(lines)


def main():
    results, doc = Path(sys.argv[1]), Path(sys.argv[2])
    text = table(rows(benchmarks(results / "shift.json"), benchmarks(results / "statics.json"),
                      json.loads((results / "whole.json").read_text())))
    block = f"{BEGIN}\nMachine: {machine()}.\n\n{text}\n{END}"
    print(text)
    old = doc.read_text() if doc.exists() else ""
    if BEGIN in old and END in old:
        new = old[: old.index(BEGIN)] + block + old[old.index(END) + len(END):]
    else:
        new = old + ("\n" if old else "") + block + "\n"
    doc.write_text(new)


if __name__ == "__main__":
    main()
