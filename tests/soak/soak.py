#!/usr/bin/env python3
"""Soak: plays whole shifts headless, several in each game process, with random input and
random rules on both maps, until at least --shifts shifts have ended, and checks every one.

Each process gets its own plan (map, rules, input script; tests/soak/plan.py) drawn from
the soak's seed, so `--seed S` plays the very same processes again. A process passes when
it exits 0 with nothing on stderr from the sanitizers and no logged error, every shift in
its trace keeps its counters (tests/soak/trace_check.py), and, when it stopped at the desk,
its state dump holds the counters the trace gave. Everything a process wrote stays in
OUT/pNNN (input.txt, trace.txt, dump.json, stderr.txt) with its command line in command.txt.
"""

import argparse
import collections
import json
import os
import random
import shlex
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from plan import Plan, save_file, rule_args  # noqa: E402
from trace_check import TraceError, check_trace  # noqa: E402

# Frames a process runs: room for a few shifts of the slow clock (43,200 frames each).
FRAMES = 100000
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:")


class ProcessFailed(Exception):
    pass


def run_process(args, number, plan):
    out = os.path.join(args.out, f"p{number:03d}")
    user = os.path.join(out, "user")
    os.makedirs(user)
    with open(os.path.join(user, "cgamedata3.cfg"), "w") as f:
        f.write(save_file(plan.saved_rules))
    with open(os.path.join(out, "input.txt"), "w") as f:
        f.write(plan.input)
    command = [args.bin, "--headless", "--data-root", args.data, "--user-dir", user,
               "--seed", str(plan.game_seed), "--frames", str(plan.frames), "--shift", plan.map,
               *rule_args(plan.rules), "--input", os.path.join(out, "input.txt"),
               "--trace", os.path.join(out, "trace.txt"), "--dump", os.path.join(out, "dump.json")]
    with open(os.path.join(out, "command.txt"), "w") as f:
        f.write(shlex.join(command) + "\n")
    with open(os.path.join(out, "stderr.txt"), "w") as err:
        code = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=err).returncode
    with open(os.path.join(out, "stderr.txt"), errors="replace") as f:
        stderr = f.read()
    found = [m for m in SANITIZER_MARKS if m in stderr]
    errors = [line for line in stderr.splitlines() if line.startswith("[error]")]
    if code != 0 or found or errors:
        raise ProcessFailed(f"exit code {code}; {', '.join(found) or 'no sanitizer report'}; "
                            f"logged errors: {errors[:3]}; see {out}/stderr.txt")
    try:
        shifts = check_trace(os.path.join(out, "trace.txt"))
    except TraceError as e:
        raise ProcessFailed(str(e)) from None
    check_dump(os.path.join(out, "dump.json"), shifts)
    return shifts


def check_dump(path, shifts):
    """A process stopped at the desk: the anomaly system counts what the trace counted."""
    with open(path) as f:
        dump = json.load(f)
    if dump.get("screen") != "the_game" or not shifts:
        return
    shift, counters = shifts[-1], dump["anomaly_system"]
    expected = {"anomaly_count_final": shift.appeared, "fixed_anomalies": shift.fixed,
                "anomaly_count": shift.appeared - shift.fixed, "active": len(shift.standing)}
    got = dict(counters, active=len(counters["active"]))
    wrong = {k: (got[k], v) for k, v in expected.items() if got[k] != v}
    if wrong:
        raise ProcessFailed(f"the dump's counters (dump, trace) disagree with the trace: {wrong}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--shifts", type=int, default=3)
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(2**32)
    print(f"soak seed {seed} ({args.shifts} shifts; replay with --seed {seed})", flush=True)
    os.makedirs(args.out, exist_ok=True)
    seeds = random.Random(seed)
    outcomes, maps = collections.Counter(), collections.Counter()
    started, number = time.monotonic(), 0
    # A process that ends no shift (a stray Esc on the main menu quits) is tried past.
    while sum(outcomes[k] for k in ("won", "lost", "left")) < args.shifts:
        number += 1
        if number > 3 * args.shifts + 3:
            print("FAIL: the processes end too few shifts", file=sys.stderr)
            return 1
        plan = Plan(seeds.randrange(2**63), FRAMES)
        try:
            shifts = run_process(args, number, plan)
        except ProcessFailed as e:
            print(f"FAIL: process {number} ({plan.describe()}): {e}", file=sys.stderr)
            print(f"  replay: {open(os.path.join(args.out, f'p{number:03d}', 'command.txt')).read().strip()}",
                  file=sys.stderr)
            return 1
        for s in shifts:
            outcomes[s.outcome()] += 1
            if s.ended:
                maps[s.map] += 1
        print(f"process {number}: {plan.describe()}: " +
              (", ".join(f"{s.map} {s.outcome()} {s.fixed}/{s.appeared}" for s in shifts) or "no shift"),
              flush=True)
    ended = sum(maps.values())
    print(f"soak seed {seed}: {ended} shifts ended in {number} processes in {time.monotonic() - started:.0f} s "
          f"({', '.join(f'{m} {n}' for m, n in sorted(maps.items()))}; "
          f"{', '.join(f'{k} {v}' for k, v in sorted(outcomes.items()))})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
