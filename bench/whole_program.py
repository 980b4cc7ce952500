#!/usr/bin/env python3
"""Whole-program figures, each side by side with its floor, in one run.

    bench/whole_program.py BUILD_DIR DATA_ROOT [--runs N] [--shift-seconds S]

Runs inside one X server (scripts/bench starts it). Every program is started
with bench_present_clock preloaded, which logs the monotonic clock and the
main thread's CPU clock at every presented frame, so:

  - start-up is the time from starting the program to its first presented
    frame (teardown and the frame-rate hold are not in it), as wall-clock time
    and as CPU time of all the program's threads (which a loaded machine
    inflates far less); the game and the bare window alternate, N runs each;
  - a frame's cost is the main thread's CPU time between two presents, which
    other work on the machine does not inflate; the scripted shift shows every
    camera in turn and logs the worst frame against the median one, and the
    worst frame of the loading screen;
  - peak memory is the resident high-water mark of each program.

Prints one JSON object of the figures on stdout.
"""

import argparse
import json
import os
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

FRAME_S = 1.0 / 60.0


def run_logged(cmd, env_extra, log_path, preload):
    """Runs cmd to its end; returns (start_ns, [(mono_ns, thread_cpu_ns, process_cpu_ns)], peak_rss_kib)."""
    env = dict(os.environ, LD_PRELOAD=str(preload), BENCH_PRESENT_LOG=str(log_path), SDL_AUDIODRIVER="dummy")
    env.update(env_extra)
    start = time.monotonic_ns()
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    if status != 0:
        raise SystemExit(f"{cmd[0]} ended with status {status}")
    frames = [tuple(map(int, line.split())) for line in Path(log_path).read_text().split("\n") if line]
    return start, frames, usage.ru_maxrss


def startup(bare, game_cmd, runs, preload, work):
    wall = {"bare": [], "game": []}
    cpu = {"bare": [], "game": []}
    rss = {"bare": 0, "game": 0}
    for _ in range(runs):
        for name, cmd in (("bare", [str(bare)]), ("game", game_cmd)):
            start, frames, peak = run_logged(cmd, {}, work / f"{name}.present", preload)
            wall[name].append((frames[0][0] - start) / 1e6)
            cpu[name].append(frames[0][2] / 1e6)
            rss[name] = max(rss[name], peak)
    return wall, cpu, rss


def loaded_present(trace, log):
    """Index of the present that ended the window frame in which the map loaded.

    A window frame runs as many ticks as real time made due (none, one, or several after a
    slow frame), so the trace's tick numbers are not present numbers: the present log gives
    the trace's size at each present instead."""
    end = 0
    for line in Path(trace).read_bytes().splitlines(keepends=True):
        end += len(line)
        parts = line.split()
        if len(parts) > 1 and parts[1] == b"map_loaded":
            return next(i for i, frame in enumerate(log) if frame[3] >= end)
    raise SystemExit("the scripted shift never loaded its map")


def scripted_shift(game, data, seconds, preload, work):
    cameras = 6
    frames = int(seconds * 60)
    script = work / "tour.input"
    lines = ["1 mouse_move 960 1040"]
    # After the loading screen, each camera in turn, then back and forth.
    for i, frame in enumerate(range(150, frames, 90)):
        lines.append(f"{frame} tap {'d' if (i // cameras) % 2 == 0 else 'a'}")
    script.write_text("\n".join(lines) + "\n")
    trace = work / "tour.trace"
    cmd = [str(game), "--data-root", str(data), "--user-dir", str(work / "user"), "--seed", "3",
           "--shift", "russian_town", "--input", str(script), "--frames", str(frames), "--trace", str(trace)]
    _, log, peak = run_logged(cmd, {"BENCH_TRACE_FILE": str(trace)}, work / "tour.present", preload)
    cpu = [(b[1] - a[1]) / 1e6 for a, b in zip(log, log[1:])]
    wall = [(b[0] - a[0]) / 1e6 for a, b in zip(log, log[1:])]
    loaded = loaded_present(trace, log)
    # cpu[i] is the work between presents i and i + 1: the frames up to the one the map
    # loaded in are the loading screen's.
    loading = cpu[: max(1, loaded)]
    shift = cpu[loaded:]
    return {
        "frames": len(log),
        "median_frame_cpu_ms": statistics.median(shift),
        "worst_frame_cpu_ms": max(shift),
        "worst_frame_wall_ms": max(wall[loaded:]),
        "median_frame_wall_ms": statistics.median(wall[loaded:]),
        "worst_loading_frame_cpu_ms": max(loading),
        "peak_rss_kib": peak,
    }


def png_decoded_bytes(data, map_folder):
    """Bytes the pictures of the menus and one map take decoded as RGBA."""
    total = 0
    maps = data / "src" / "maps"
    for png in data.rglob("*.png"):
        rel = png.relative_to(data).parts
        if rel[:3] != ("src", "maps", map_folder) and png.is_relative_to(maps) and len(rel) > 3:
            continue
        with open(png, "rb") as f:
            head = f.read(24)
        if head[:8] == b"\x89PNG\r\n\x1a\n":
            w, h = struct.unpack(">II", head[16:24])
            total += w * h * 4
    return total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("data")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--shift-seconds", type=float, default=30.0)
    args = ap.parse_args()
    build, data = Path(args.build).resolve(), Path(args.data).resolve()
    preload = build / "bench" / "libbench_present_clock.so"
    game, bare = build / "watchpost", build / "bench" / "bench_bare_window"
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        game_cmd = [str(game), "--data-root", str(data), "--user-dir", str(work / "user"), "--seed", "1",
                    "--frames", "2"]
        run_logged(game_cmd, {}, work / "warm.present", preload)  # first start writes the user folder
        wall, cpu, rss = startup(bare, game_cmd, args.runs, preload, work)
        shift = scripted_shift(game, data, args.shift_seconds, preload, work)
    out = {
        "startup_ms": {k: {"median": statistics.median(v), "min": min(v)} for k, v in wall.items()},
        "startup_cpu_ms": {k: {"median": statistics.median(v), "min": min(v)} for k, v in cpu.items()},
        "startup_runs": args.runs,
        "startup_peak_rss_kib": rss,
        "shift": shift,
        "decoded_pictures_bytes": png_decoded_bytes(data, "russian_town"),
    }
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
