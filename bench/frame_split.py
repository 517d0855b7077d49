#!/usr/bin/env python3
"""Instructions per frame of the whole-game benchmarks, split by system, counted by callgrind.

    bench/frame_split.py [--build DIR] [--filter REGEX] [--top N]

Runs bench_game_sim_bench under callgrind (optimised build; build-release/ by default). The benchmark counts
only its measured frames and dumps each window by name, so the table covers exactly those frames: the same
code and seed give the same figures whatever else the machine is doing. Each window prints its
instructions per frame, the frame's systems (inclusive, so a line counts what it calls) and the costliest
functions called from the frame.
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile

# A system of the frame and the functions whose inclusive cost it is (summed; they do not nest).
SYSTEMS = [
    ("input and scene loads", ["engine::Input::BeginFrame()", "engine::SceneManager::Update()"]),
    ("Start and Update", ["engine::Engine::RunUpdates()"]),
    ("routines", ["engine::RoutineScheduler::ResumeFrame()"]),
    ("tweens", ["engine::TweenManager::Update("]),
    ("LateUpdate", ["engine::Engine::RunLateUpdates()", "*::LateUpdate()"]),
    ("end-of-frame routines", ["engine::RoutineScheduler::ResumeEndOfFrame()"]),
    ("destroys", ["engine::Engine::FlushDestroys()"]),
    ("truck bot", ["WarehouseBot::Tick("]),
    ("HUD player", ["HudAutoPlayer::Tick("]),
    ("tutorial follower", ["TutorialFollower::Tick("]),
    ("run's timeline", ["LevelTimeline::Observe("]),
]
# Costs that cut across the systems.
ACROSS = [
    ("Transform world reads", ["engine::Transform::position()", "engine::Transform::rotation()",
                               "engine::Transform::localToWorldMatrix()"]),
    ("dynamic_cast", ["__dynamic_cast"]),
]

LINE = re.compile(r"^\s*([\d,]+)\s+\(\s*[\d.]+%\)\s+(.*?)(?:\s+\[[^\]]*\])?$")
# The file part in front of a function's name ("???:" without line tables), not a scope's "::".
FILE_PART = re.compile(r"^(?:\?\?\?|[^\s:]*\.(?:cpp|cc|c|h|hpp|tcc)|[^\s:]*/[^\s:]*):(?!:)")


def inclusive_costs(dump):
    out = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", dump],
                         check=True, capture_output=True, text=True).stdout
    costs = {}
    total = 0
    for line in out.splitlines():
        if line.endswith("PROGRAM TOTALS"):
            total = int(line.split()[0].replace(",", ""))
            continue
        m = LINE.match(line)
        if m:
            name = FILE_PART.sub("", m.group(2).strip())
            costs[name] = max(costs.get(name, 0), int(m.group(1).replace(",", "")))
    return total, costs


def matches(name, pattern):
    # "*::Hook()" stands for every override of a hook, for when the pass that calls them was inlined.
    return name.endswith(pattern[1:]) if pattern.startswith("*") else name.startswith(pattern)


def summed(costs, patterns):
    # A "*" pattern is a fallback: counted only when the named passes are not in the profile.
    named = [p for p in patterns if not p.startswith("*")]
    total = sum(c for name, c in costs.items() if any(matches(name, p) for p in named))
    if total == 0:
        total = sum(c for name, c in costs.items() if any(matches(name, p) for p in patterns))
    return total


def window_of(dump):
    with open(dump, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("desc: Trigger:"):
                m = re.search(r"Client Request: (.*) frames=(\d+)", line)
                if m:
                    return m.group(1), int(m.group(2))
            if line.startswith("events:"):
                break
    return None, 0


def print_window(name, frames, total, costs, top):
    per = lambda c: c / frames
    print(f"\n== {name}: {frames} frames, {per(total):,.0f} instructions per frame")
    print(f"{'system':28} {'instr/frame':>12} {'share':>7}")
    for label, patterns in SYSTEMS + [("--", [])] + ACROSS:
        if label == "--":
            print("   across the systems:")
            continue
        c = summed(costs, patterns)
        print(f"{label:28} {per(c):12,.0f} {100.0 * c / max(total, 1):6.1f}%")
    print(f"\n{'costliest functions (inclusive)':60} {'instr/frame':>12}")
    skip = ("Simulation::StepFrame", "engine::Engine::Step", "0x", "benchmark::", "main", "(below main)",
            "_start", "__libc_start", "std::function", "std::_Function")
    shown = 0
    for fn, c in sorted(costs.items(), key=lambda kv: -kv[1]):
        if any(fn.startswith(s) for s in skip) or fn.startswith("???"):
            continue
        print(f"{fn[:60]:60} {per(c):12,.0f}")
        shown += 1
        if shown >= top:
            break


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-release")
    parser.add_argument("--filter", default="WholeGame/level/6", help="which benchmark cases (a regex)")
    parser.add_argument("--top", type=int, default=25)
    args = parser.parse_args()
    bench = os.path.join(args.build, "bench", "bench_game_sim_bench")
    if not os.path.exists(bench):
        sys.exit(f"{bench}: not built (cmake -DCMAKE_BUILD_TYPE=Release, target bench_game_sim_bench)")
    with tempfile.TemporaryDirectory() as folder:
        out = os.path.join(folder, "callgrind.out")
        subprocess.run(["valgrind", "--tool=callgrind", "--collect-atstart=no", f"--callgrind-out-file={out}",
                        bench, f"--benchmark_filter={args.filter}"], check=True,
                       stderr=subprocess.DEVNULL)
        dumps = sorted(glob.glob(out + ".*"), key=lambda p: int(p.rsplit(".", 1)[1]))
        for dump in dumps:
            name, frames = window_of(dump)
            if not name or frames == 0:
                continue
            total, costs = inclusive_costs(dump)
            print_window(name, frames, total, costs, args.top)


if __name__ == "__main__":
    main()
