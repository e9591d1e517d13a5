#!/usr/bin/env python3
"""Runs the benchmarks behind the speed figures with repetitions and prints one line per figure:
its name, the median over the repetitions (min and max beside it), the target, the floor (the
least work that gives the same result, measured in the same run) and whether the target holds.
A report, not a test: nothing here fails on a missed target.

  bench/figures.py [BUILD_DIR] [--repetitions N] [--only WORD] [--cpu N]

Each benchmark program runs once per figure group with --benchmark_repetitions, pinned to one
core with taskset when it is there (--cpu, default 2), but the programs whose frames wait for art
painted on helper threads (start-up, the map); the machine's load average is printed
before and after, as timings on a shared machine are only as good as its load. The headless
play figures run the level runner itself (not pinned: its helper threads run beside it), up to
three times each."""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

# name, program, benchmark run name, value ('time' or a counter), unit, target (op, number),
# floor (program, run name, value) or None.
FIGURES = [
    ("first frame of level 1433, fresh process", "startup", "BM_LevelFirstFrameFreshProcess/floor:0", "time", "ms",
     ("<=", 150), ("startup", "BM_LevelFirstFrameFreshProcess/floor:1", "time")),
    ("first frame of level 1433, fresh process, art cache cold", "startup", "BM_LevelFirstFrameColdArtCache/floor:0",
     "time", "ms", ("<=", 150), ("startup", "BM_LevelFirstFrameColdArtCache/floor:1", "time")),
    ("start-up to the first drawn frame", "startup", "BM_StartupFirstFrame/floor:0", "time", "ms",
     ("<=", 150), ("startup", "BM_StartupFirstFrame/floor:1", "time")),
    ("level frame, level 1 (tutorial up), 720x1280", "level-frame", "BM_LevelFrame/level:1/landscape:0", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:1/landscape:0", "floor_ms")),
    ("level frame, level 1 (tutorial up), 1280x720", "level-frame", "BM_LevelFrame/level:1/landscape:1", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:1/landscape:1", "floor_ms")),
    ("level frame, level 120 (boss), 720x1280", "level-frame", "BM_LevelFrame/level:120/landscape:0", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:120/landscape:0", "floor_ms")),
    ("level frame, level 120 (boss), 1280x720", "level-frame", "BM_LevelFrame/level:120/landscape:1", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:120/landscape:1", "floor_ms")),
    ("level frame, level 1433, 720x1280", "level-frame", "BM_LevelFrame/level:1433/landscape:0", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:1433/landscape:0", "floor_ms")),
    ("level frame, level 1433, 1280x720", "level-frame", "BM_LevelFrame/level:1433/landscape:1", "time", "ms",
     ("<=", 3), ("level-frame", "BM_LevelFrame/level:1433/landscape:1", "floor_ms")),
    ("frame with 1,000 balls", "render", "BM_SoftwareFrame_UnchangedLabels/balls:1000", "time", "ms",
     ("<=", 5), ("render", "BM_SoftwareFrameFloor/balls:1000", "time")),
    ("rolling tick, 300 balls", "level-tick", "BM_TickRolling", "time", "us",
     ("<=", 3), ("level-tick", "BM_PlainArrayTick/combo:0", "time")),
    ("combo tick", "level-tick", "BM_TickResolvingCombo", "time", "us",
     ("<=", 10), ("level-tick", "BM_PlainArrayTick/combo:1", "time")),
    ("allocations in a steady rolling tick", "level-tick", "BM_TickRolling", "allocations_per_tick", "",
     ("<=", 0), None),
    ("headless play, 50 levels spread over the map (x real time)", "level-play", "BM_HeadlessSample", "times_real_time",
     "x", (">=", 1500), ("level-play", "BM_HeadlessSampleTicksFloor", "times_cpu_time")),
    ("peak memory, screenshot run of level 1433, 720x1280", "startup", "BM_LevelScreenshotMemory/landscape:0/floor:0",
     "max_rss_mb", "MB", ("<=", 64), ("startup", "BM_LevelScreenshotMemory/landscape:0/floor:1", "max_rss_mb")),
    ("peak memory, screenshot run of level 1433, 1280x720", "startup", "BM_LevelScreenshotMemory/landscape:1/floor:0",
     "max_rss_mb", "MB", ("<=", 64), ("startup", "BM_LevelScreenshotMemory/landscape:1/floor:1", "max_rss_mb")),
    ("peak memory, the same run in a played data folder (the map)", "startup",
     "BM_PlayedFolderScreenshotMemory/floor:0", "max_rss_mb", "MB", ("<=", 64),
     ("startup", "BM_PlayedFolderScreenshotMemory/floor:1", "max_rss_mb")),
    ("peak memory, first frame of level 1433 (24 frames)", "startup", "BM_LevelFirstFrameFreshProcess/floor:0",
     "max_rss_mb", "MB", ("<=", 64), ("startup", "BM_LevelFirstFrameFreshProcess/floor:1", "max_rss_mb")),
    ("level load, 2 paths", "level-load", "BM_LoadLevel/paths:2", "time", "ms", ("<=", 3), None),
    ("level load, 1 path", "level-load", "BM_LoadLevel/paths:1", "time", "ms", ("<=", 3), None),
    ("map scrolling, mean frame", "map-frame", "BM_MapFrameScrolling/500/1", "time", "ms",
     ("<=", 3), ("map-frame", "BM_MapFrameFloor/12", "time")),
    ("map scrolling, slowest frame", "map-frame", "BM_MapFrameScrolling/500/1", "worst_ms", "ms",
     ("<=", 16.7), ("map-frame", "BM_MapFrameFloor/12", "time")),
    ("map scrolling, slowest frame in processor time", "map-frame", "BM_MapFrameScrolling/500/1", "worst_cpu_ms",
     "ms", ("<=", 16.7), ("map-frame", "BM_MapFrameFloor/12", "time")),
    ("whole content generation", "level-load", "BM_GenerateWholeContent", "time", "s", ("<=", 10), None),
]

# Figures of a whole command rather than a benchmark: name, command (from the build folder),
# target (op, number). Headless play is game seconds (the runner's ticks x 0.02 s) over the
# whole command's wall time, the levels played one after another in one process; the same over
# its processor time (user + system) is printed below it.
COMMANDS = [
    ("headless play, levels 1-200, one process (x real time)",
     ["tools/level-runner/level-runner", "1", "200", "--trace"], (">=", 1500)),
    ("headless play, levels 2141-2340, one process (x real time)",
     ["tools/level-runner/level-runner", "2141", "2340", "--trace"], (">=", 1500)),
]
# The floor beside the commands' figures: the level ticks alone over processor time.
COMMAND_FLOOR = ("level-play", "BM_HeadlessSampleTicksFloor", "times_cpu_time")
COMMAND_REPETITIONS = 3

# Repetitions per program (the slow ones fewer).
REPETITIONS = {"level-play": 1, "startup": 1, "level-load": 3}
UNITS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def plain_name(run_name):
    """The run name without the parts the library adds for options (iterations, minimum time,
    manual time, repetitions)."""
    parts = [p for p in run_name.split("/")
             if not p.startswith(("iterations:", "min_time:", "repeats:")) and p not in ("manual_time", "real_time")]
    return "/".join(parts)


def run_program(build, program, names, repetitions, cpu):
    exe = os.path.join(build, "bench", program, f"bench_{program}")
    if not os.access(exe, os.X_OK):
        print(f"  (no {exe}: not built)")
        return None
    bases = sorted({n.split("/")[0] for n in names})
    cmd = [exe, "--benchmark_filter=^(" + "|".join(bases) + ")(/|$)", "--benchmark_format=json",
           f"--benchmark_repetitions={repetitions}"]
    # A frame that makes new art waits for the helper threads that paint it; pinned to one core
    # they would run one after another and the slowest frame would measure a one-core machine.
    if shutil.which("taskset") and cpu is not None and program not in ("startup", "map-frame"):
        cmd = ["taskset", "-c", str(cpu)] + cmd
    run = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        data = json.loads(run.stdout)
    except json.JSONDecodeError:
        print(f"  ({program}: no report, exit code {run.returncode})")
        return None
    values = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type") != "iteration" or b.get("error_occurred"):
            continue
        values.setdefault(plain_name(b["run_name"]), []).append(b)
    return values


def value_of(entries, what, unit):
    """Min, median, max of one value over the repetitions."""
    out = []
    for b in entries:
        if what == "time":
            scale = UNITS[b["time_unit"]] / UNITS.get(unit, 1.0)
            out.append(b["real_time"] * scale)
        elif what in b:
            out.append(b[what])
    if not out:
        return None
    return min(out), statistics.median(out), max(out)


def run_command(build, cmd):
    """Wall and processor seconds of one run of a level-runner command and the game seconds it
    played, or None when it is not built or fails."""
    exe = os.path.join(build, cmd[0])
    if not os.access(exe, os.X_OK):
        print(f"  (no {exe}: not built)")
        return None
    before = os.times()
    start = time.monotonic()
    run = subprocess.run([exe] + cmd[1:], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    wall = time.monotonic() - start
    after = os.times()
    if run.returncode != 0:
        print(f"  ({' '.join(cmd)}: exit code {run.returncode})")
        return None
    ticks = sum(int(m) for m in re.findall(r"ticks (\d+)", run.stdout))
    processor = (after.children_user - before.children_user) + (after.children_system - before.children_system)
    return wall, processor, ticks * 0.02


def fmt(v):
    return f"{v:.3g}" if abs(v) < 100 else f"{v:.0f}"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--repetitions", type=int, default=5)
    ap.add_argument("--only", default="")
    ap.add_argument("--cpu", type=int, default=2)
    args = ap.parse_args()
    figures = [f for f in FIGURES if args.only.lower() in f[0].lower()]
    wanted = {}
    for f in figures:
        wanted.setdefault(f[1], set()).add(f[2])
        if f[6]:
            wanted.setdefault(f[6][0], set()).add(f[6][1])
    commands = [c for c in COMMANDS if args.only.lower() in c[0].lower()]
    if commands:
        wanted.setdefault(COMMAND_FLOOR[0], set()).add(COMMAND_FLOOR[1])
    print(f"load average before: {load_average()}")
    results = {}
    for program, names in wanted.items():
        reps = min(args.repetitions, REPETITIONS.get(program, args.repetitions))
        print(f"  running bench_{program} ({reps} repetitions)...", flush=True)
        results[program] = run_program(args.build, program, names, reps, args.cpu) or {}
    measured = {}
    for name, cmd, _ in commands:
        times = min(args.repetitions, COMMAND_REPETITIONS)
        print(f"  running {' '.join(cmd)} ({times} times)...", flush=True)
        runs = [r for r in (run_command(args.build, cmd) for _ in range(times)) if r]
        measured[name] = runs
    print(f"load average after: {load_average()}")
    print(f"{'figure':64} {'median':>10} {'(min-max)':>17} {'target':>10} {'floor':>9}  holds")
    for name, program, run, what, unit, (op, target), floor in figures:
        got = value_of(results.get(program, {}).get(run, []), what, unit)
        floor_text = "-"
        if floor:
            fv = value_of(results.get(floor[0], {}).get(floor[1], []), floor[2], unit if floor[2] == "time" else "")
            if fv:
                floor_text = fmt(fv[1])
        if not got:
            print(f"{name:64} {'(none)':>10} {'':>17} {op + fmt(target) + unit:>10} {floor_text:>9}  -")
            continue
        lo, med, hi = got
        holds = med <= target if op == "<=" else med >= target
        spread = f"({fmt(lo)}-{fmt(hi)})"
        print(f"{name:64} {fmt(med) + unit:>10} {spread:>17} {op + fmt(target) + unit:>10} {floor_text:>9}  "
              f"{'yes' if holds else 'no'}")
    command_floor = value_of(results.get(COMMAND_FLOOR[0], {}).get(COMMAND_FLOOR[1], []), COMMAND_FLOOR[2], "")
    command_floor_text = fmt(command_floor[1]) if command_floor else "-"
    for name, _, (op, target) in commands:
        runs = measured.get(name, [])
        if not runs:
            print(f"{name:64} {'(none)':>10} {'':>17} {op + fmt(target) + 'x':>10} {command_floor_text:>9}  -")
            continue
        for label, index in (("", 0), (name.replace("x real time", "x processor time"), 1)):
            ratios = [game / r[index] for r in runs for game in [r[2]] if r[index] > 0]
            if not ratios:
                continue
            med = statistics.median(ratios)
            spread = f"({fmt(min(ratios))}-{fmt(max(ratios))})"
            if label:
                print(f"{label:64} {fmt(med) + 'x':>10} {spread:>17} {'-':>10} {'-':>9}  -")
            else:
                holds = med <= target if op == "<=" else med >= target
                print(f"{name:64} {fmt(med) + 'x':>10} {spread:>17} {op + fmt(target) + 'x':>10} "
                      f"{command_floor_text:>9}  {'yes' if holds else 'no'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
