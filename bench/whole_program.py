#!/usr/bin/env python3
"""Whole-program figures, each side by side with its floor, in one run.

    bench/whole_program.py BUILD_DIR DATA_ROOT [--runs N] [--shift-seconds S] [--frame-runs N]
                           [--pictures DIR] [--startup-only]

Runs inside one X server (scripts/bench starts it). Every program is started
with bench_present_clock preloaded, which logs the monotonic clock and the
main thread's CPU clock at every presented frame, so:

  - start-up is the time from starting the program to its first presented
    frame (teardown and the frame-rate hold are not in it), as wall-clock time
    and as CPU time of all the program's threads (which a loaded machine
    inflates far less), set against the bare window; the game's window shows
    black as it opens, so the time to the start screen's first frame (its
    second present) is taken too, against the bare window and against that
    frame's own GL work (everything from the game's first GL call to that
    present, recorded by bench_gl_recorder and played once by
    bench_frame_replay, whose picture must be the game's); the three programs
    alternate, N runs each;
  - a frame's cost is the main thread's CPU time between two presents, which
    other work on the machine does not inflate; the scripted shift shows every
    camera in turn and logs the worst frame against the median one, and the
    worst frame of the loading screen;
  - peak memory is the resident high-water mark of each program;
  - a frame's cost on the busiest camera (the one whose frames draw the most
    quads, found by parking on each in turn with bench_gl_recorder counting)
    is set against its floor: one of its frames recorded by bench_gl_recorder
    and played again and again by bench_frame_replay; the two alternate
    (--frame-runs each), and the replay's picture must be the game's.

Prints one JSON object of the figures on stdout (with --startup-only, of start-up's alone).
"""

import argparse
import json
import os
import statistics
import struct
import subprocess
import tempfile
import time
import zlib
from pathlib import Path

FRAME_S = 1.0 / 60.0
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
CAMERAS = 6  # of russian_town, the map the windowed runs play
# A run parked on one camera: the loading screen, the taps to the camera (by
# tick 170, 2.8 s of ticks, which keep to real time), then the camera until the
# run's last tick. The presents from PARKED_AFTER_S on are all of the camera.
PARKED_AFTER_S = 5.0
SURVEY_TICKS, PARKED_TICKS = 480, 900
SETTLE_S = 0.3  # between two start-ups
RECORD_AFTER_S = 10.0  # the frame recorded, amid those measured
# The replay's first frames build what Mesa builds at a first draw; then as many as the game's.
REPLAY_WARM_FRAMES, REPLAY_FRAMES = 60, 600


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


def startup(programs, runs, preload, work):
    """Each program's start-up, runs times, taking turns in the order given so that the machine's
    drift hits them all alike. programs: name -> (command, {figure: index of the present it times})."""
    figures = [figure for _, presents in programs.values() for figure in presents]
    wall = {figure: [] for figure in figures}
    cpu = {figure: [] for figure in figures}
    rss = {name: 0 for name in programs}
    for _ in range(runs):
        for name, (cmd, presents) in programs.items():
            # The X server tears the last program's window and pictures down after it has exited: a
            # program started at once waits for that (10 ms after the replay's), so each starts later.
            time.sleep(SETTLE_S)
            start, frames, peak = run_logged(cmd, {}, work / f"{name}.present", preload)
            for figure, index in presents.items():
                wall[figure].append((frames[index][0] - start) / 1e6)
                cpu[figure].append(frames[index][2] / 1e6)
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


def tour_command(game, data, frames, work):
    """A windowed shift on russian_town that shows each camera in turn after the loading screen,
    then goes back and forth; and the trace it writes."""
    script = work / "tour.input"
    lines = ["1 mouse_move 960 1040"]
    for i, frame in enumerate(range(150, frames, 90)):
        lines.append(f"{frame} tap {'d' if (i // CAMERAS) % 2 == 0 else 'a'}")
    script.write_text("\n".join(lines) + "\n")
    trace = work / "tour.trace"
    cmd = [str(game), "--data-root", str(data), "--user-dir", str(work / "user"), "--seed", "3",
           "--shift", "russian_town", "--input", str(script), "--frames", str(frames), "--trace", str(trace)]
    return cmd, trace


def scripted_shift(game, data, seconds, preload, work):
    # Mesa keeps the code it builds for each shader and state in a cache on disk: the first
    # shift a machine ever runs builds it all (frames of 30 to 100 ms). One unmeasured tour of
    # every camera first, so the figure does not depend on what ran on the machine before.
    cmd, _ = tour_command(game, data, 150 + 90 * CAMERAS + 60, work)
    run_logged(cmd, {}, work / "tour.present", preload)
    cmd, trace = tour_command(game, data, int(seconds * 60), work)
    _, log, peak = run_logged(cmd, {"BENCH_TRACE_FILE": str(trace)}, work / "tour.present", preload)
    # The window's black is the first present, before the game's first frame: the frames start after it.
    log = log[1:]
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


def parked_run(game, data, camera, ticks, work, name):
    """The command of a shift that moves to camera and stays; checks the trace once it has run."""
    script = work / f"{name}.input"
    # The desk shows camera 0 once the map has loaded (tick 138); one tap a camera on.
    script.write_text("1 mouse_move 960 1040\n" + "".join(f"{150 + 4 * i} tap d\n" for i in range(camera)))
    trace = work / f"{name}.trace"
    cmd = [str(game), "--data-root", str(data), "--user-dir", str(work / "user"), "--seed", "3",
           "--shift", "russian_town", "--input", str(script), "--frames", str(ticks), "--trace", str(trace)]

    def check():
        shown = [l.split()[2] for l in trace.read_text().splitlines() if " camera_switched " in l]
        if not shown or shown[-1] != f"camera={camera}":
            raise SystemExit(f"the parked run never stayed on camera {camera}: {shown}")
    return cmd, check


def stats_lines(path):
    return [tuple(map(int, line.split())) for line in Path(path).read_text().splitlines() if line]


def parked_from(log):
    """The first present of a parked run on its camera."""
    start = log[0][0]
    return next(i for i, line in enumerate(log) if line[0] - start >= PARKED_AFTER_S * 1e9)


def busiest_camera(game, data, preloads, work):
    """The camera whose frames draw the most quads, and each camera's median quads and draw calls."""
    cameras = []
    for camera in range(CAMERAS):
        cmd, check = parked_run(game, data, camera, SURVEY_TICKS, work, "survey")
        _, log, _ = run_logged(cmd, {"BENCH_GL_STATS": str(work / "survey.stats")}, work / "survey.present", preloads)
        check()
        last = stats_lines(work / "survey.stats")[parked_from(log):]
        cameras.append({"camera": camera, "quads": statistics.median(q for _, q, _ in last),
                        "draw_calls": statistics.median(d for d, _, _ in last)})
    return max(cameras, key=lambda c: c["quads"])["camera"], cameras


def ppm_pixels(path):
    """Width, height and RGB bytes of a picture as window_picture.c writes it: "P6\\nW H\\n255\\n" and the
    pixels, whose first bytes may look like white space."""
    data = Path(path).read_bytes()
    head = data.split(b"\n", 3)
    if len(head) < 4 or head[0] != b"P6":
        raise SystemExit(f"{path} is no picture")
    w, h = map(int, head[1].split())
    return w, h, head[3]


def write_png(ppm, png):
    """The recorder's and the replay's pictures, to be looked at."""
    w, h, pixels = ppm_pixels(ppm)
    rows = b"".join(b"\0" + pixels[y * w * 3:(y + 1) * w * 3] for y in range(h))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    Path(png).write_bytes(PNG_SIGNATURE + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                          + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def unknown_gl_calls(game, recorder):
    """GL functions the game links that the recorder does not record (a replay without them is not the game's)."""
    def gl(args):
        out = subprocess.run(["nm", "-D", *args], capture_output=True, text=True, check=True).stdout
        return {line.split()[-1] for line in out.splitlines() if line.split()[-1].startswith("gl")}
    return sorted(gl(["--undefined-only", str(game)]) - gl(["--defined-only", str(recorder)]))


def gl_replay_tools(build, game):
    """The recorder and the replay, once sure that the game links no GL function the recorder does not know."""
    recorder = build / "bench" / "libbench_gl_recorder.so"
    missing = unknown_gl_calls(game, recorder)
    if missing:
        raise SystemExit(f"bench_gl_recorder does not record {', '.join(missing)}: the replay would not be the game's frame")
    return recorder, build / "bench" / "bench_frame_replay"


def record_frame(cmd, after, name, preloads, work):
    """Runs cmd with bench_gl_recorder recording the frame BENCH_GL_RECORD_AFTER=after names, and its
    picture as work/NAME_game.ppm; returns the recording."""
    recording = work / f"{name}.glrec"
    run_logged(cmd, {"BENCH_GL_RECORD": str(recording), "BENCH_GL_RECORD_AFTER": after,
                     "BENCH_GL_PICTURE": str(work / f"{name}_game.ppm")}, work / "record.present", preloads)
    if not recording.exists():
        raise SystemExit(f"bench_gl_recorder wrote no recording of the {name.replace('_', ' ')}")
    return recording


def check_same_picture(name, work, pictures):
    """Refuses a replay whose first picture (work/NAME_replay.ppm) is not the game's (work/NAME_game.ppm);
    keeps both as PNGs in pictures, when given, to be looked at."""
    game_ppm, replay_ppm = work / f"{name}_game.ppm", work / f"{name}_replay.ppm"
    if pictures:
        pictures.mkdir(parents=True, exist_ok=True)
        write_png(game_ppm, pictures / f"{name}_game.png")
        write_png(replay_ppm, pictures / f"{name}_replay.png")
    game_px, replay_px = ppm_pixels(game_ppm)[2], ppm_pixels(replay_ppm)[2]
    if game_px != replay_px:
        differing = sum(a != b for a, b in zip(game_px, replay_px)) / max(1, len(game_px))
        raise SystemExit(f"the replay's picture of the {name.replace('_', ' ')} is not the game's "
                         f"({differing:.1%} of the bytes differ)")


def start_screen_replay(game_cmd, recorder, replay, present_clock, work, pictures):
    """The command that replays all of start-up's GL work to the start screen's first frame: the
    window's black picture (played before the frame, unpresented) and the frame after it, which makes
    the renderer; checked once, untimed, to show the game's picture."""
    recording = record_frame(game_cmd, "0", "start_screen", f"{recorder} {present_clock}", work)
    cmd = [str(replay), str(recording), "--frames", "1"]
    run_logged(cmd + ["--picture", str(work / "start_screen_replay.ppm")], {}, work / "replay.present", present_clock)
    check_same_picture("start_screen", work, pictures)
    return cmd


def frame_floor(game, data, runs, recorder, replay, present_clock, work, pictures):
    """Frame CPU parked on the busiest camera against the replay of one of its frames."""
    preloads = f"{recorder} {present_clock}"
    camera, cameras = busiest_camera(game, data, preloads, work)
    cmd, check = parked_run(game, data, camera, PARKED_TICKS, work, "parked")
    recording = record_frame(cmd, str(RECORD_AFTER_S), "busiest_camera", preloads, work)
    check()
    replay_cmd = [str(replay), str(recording), "--frames", str(REPLAY_WARM_FRAMES + REPLAY_FRAMES),
                  "--picture", str(work / "busiest_camera_replay.ppm")]
    medians = {"replay": [], "game": []}
    for _ in range(runs):
        for name, run in (("replay", replay_cmd), ("game", cmd)):
            _, log, _ = run_logged(run, {}, work / f"{name}.present", present_clock)
            # cpu[i] is the frame presented at log[i + 1].
            cpu = [(b[1] - a[1]) / 1e6 for a, b in zip(log, log[1:])]
            first = REPLAY_WARM_FRAMES if name == "replay" else parked_from(log)
            medians[name].append(statistics.median(cpu[first:]))
        check()
    check_same_picture("busiest_camera", work, pictures)
    return {
        "camera": camera,
        "cameras": cameras,
        "runs": runs,
        "frame_cpu_ms": {k: {"median": statistics.median(v), "min": min(v)} for k, v in medians.items()},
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
        if head[:8] == PNG_SIGNATURE:
            w, h = struct.unpack(">II", head[16:24])
            total += w * h * 4
    return total


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("data")
    ap.add_argument("--runs", type=int, default=10)
    ap.add_argument("--shift-seconds", type=float, default=30.0)
    ap.add_argument("--frame-runs", type=int, default=5, help="runs each of the game parked and its replay")
    ap.add_argument("--pictures", type=Path,
                    help="keep the start screen's first frame's and the busiest camera's pictures and their replays' here as PNGs")
    ap.add_argument("--startup-only", action="store_true",
                    help="only the start-up figures, for work on start-up (not enough for bench/report.py)")
    args = ap.parse_args()
    build, data = Path(args.build).resolve(), Path(args.data).resolve()
    preload = build / "bench" / "libbench_present_clock.so"
    game, bare = build / "watchpost", build / "bench" / "bench_bare_window"
    with tempfile.TemporaryDirectory() as tmp:
        work = Path(tmp)
        game_cmd = [str(game), "--data-root", str(data), "--user-dir", str(work / "user"), "--seed", "1",
                    "--frames", "2"]
        run_logged(game_cmd, {}, work / "warm.present", preload)  # first start writes the user folder
        recorder, replay = gl_replay_tools(build, game)
        replay_cmd = start_screen_replay(game_cmd, recorder, replay, preload, work, args.pictures)
        programs = {"bare": ([str(bare)], {"bare": 0}), "replay": (replay_cmd, {"replay": 0}),
                    "game": (game_cmd, {"game": 0, "start_screen": 1})}
        wall, cpu, rss = startup(programs, args.runs, preload, work)
        out = {
            "startup_ms": {k: {"median": statistics.median(v), "min": min(v)} for k, v in wall.items()},
            "startup_cpu_ms": {k: {"median": statistics.median(v), "min": min(v)} for k, v in cpu.items()},
            "startup_runs": args.runs,
            "startup_peak_rss_kib": rss,
        }
        if not args.startup_only:
            out["shift"] = scripted_shift(game, data, args.shift_seconds, preload, work)
            out["busiest_camera"] = frame_floor(game, data, args.frame_runs, recorder, replay, preload, work,
                                                args.pictures)
            out["decoded_pictures_bytes"] = png_decoded_bytes(data, "russian_town")
    print(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
