#!/usr/bin/env python3
"""Peak memory of the game's window, split by owner, and a window step against a headless one.

    bench/window_memory.py [--build DIR] [--display :N] [--level 6] [--seconds 180] [--seed 1]

Three runs of the same level and seed, the bot playing:
  window    `crateworks watch` in a real window on the X display given (SDL's x11 driver; on a machine
            without a GPU, Mesa's llvmpipe), played in real time;
  headless  `crateworks watch --headless`: the same play with no window and no GL, as fast as it goes;
  picture   `crateworks screenshot --bot`: the same play drawn offscreen through the headless GL context.
For each it prints the peak resident memory (the kernel's own maximum of the process), and for the window
what its mappings held after the last frame by owner: the GL driver's libraries (LLVM, Mesa), the
program, other libraries, the malloc heap and anonymous memory (where both the game's state and the
driver's buffers and textures live), stacks. The heap in use when the game had started (no window yet)
is the game's state; what it grows by once the window and the renderer are built is the window's.
The resident split of a moment is what the kernel keeps in memory then: on a machine short of memory it
drops clean pages of the libraries (LLVM's first). For the heap by who allocated it, run the window under
heaptrack (`heaptrack crateworks watch ...`, then `heaptrack_print --print-peaks 1`).
Without --display a private Xvfb is started (on a display it picks itself) and stopped at the end.
Not a CI step: the window plays in real time.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import threading
import time


def mb(kilobytes):
    return f"{kilobytes / 1024:7.1f} MB"


def start_xvfb():
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.terminate()
        sys.exit("Xvfb did not start")
    return server, ":" + number


def resident_by_owner(pid):
    """The child's smaps split as the game splits its own (largest mappings' owners)."""
    owners = {}
    owner = None
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            for line in smaps:
                if line.startswith("Rss:"):
                    owners[owner] = owners.get(owner, 0) + int(line.split()[1])
                elif "-" in line.split(" ", 1)[0] and ":" not in line.split(" ", 1)[0]:
                    fields = line.split(None, 5)
                    path = fields[5].strip() if len(fields) > 5 else ""
                    owner = owner_of(path)
    except OSError:
        return {}
    return owners


def owner_of(path):
    if path in ("", "[heap]"):
        return "heap and anonymous"
    if path == "[stack]":
        return "stacks"
    if "libLLVM" in path or "libz3" in path:
        return "GL driver: LLVM"
    if any(part in path for part in ("libgallium", "_dri.so", "/dri/", "mesa", "libglapi", "libEGL", "libGL.",
                                     "libGLX", "libGLdispatch", "/SYSV")):
        return "GL driver: Mesa"
    if path.endswith("/crateworks"):
        return "crateworks"
    return "kernel" if path.startswith("[") else "other libraries and files"


def run(command, env, sample=False):
    """Runs a command to its end; its output, its peak resident kilobytes and (sampled) its largest split."""
    child = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    largest = {}
    out = []
    reader = threading.Thread(target=lambda: out.append(child.stdout.read()))
    reader.start()
    while True:
        # Reaped here (not by Popen), so the kernel's figure of the child's peak comes with it.
        pid, status, usage = os.wait4(child.pid, os.WNOHANG if sample else 0)
        if pid:
            break
        owners = resident_by_owner(child.pid)
        if sum(owners.values()) > sum(largest.values()):
            largest = owners
        time.sleep(0.1)
    child.returncode = os.waitstatus_to_exitcode(status)
    reader.join()
    if child.returncode != 0:
        sys.exit(f"{' '.join(command)} failed ({child.returncode}): {child.stderr.read()}")
    return out[0], usage.ru_maxrss, largest


def print_owners(owners):
    for name, kilobytes in sorted(owners.items(), key=lambda item: -item[1]):
        print(f"    {name:<28} {mb(kilobytes)}")


def print_driver_share(owners):
    driver = sum(kilobytes for name, kilobytes in owners.items() if name.startswith("GL driver"))
    print(f"    = the GL driver's libraries {mb(driver).strip()}, the rest {mb(sum(owners.values()) - driver).strip()} "
          "(the driver's own heap is in the rest)")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-release", help="build folder holding app/crateworks")
    parser.add_argument("--display", help="X display to open the window on (default: a private Xvfb)")
    parser.add_argument("--level", type=int, default=6)
    parser.add_argument("--seconds", type=float, default=180.0, help="simulated seconds the bot plays")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    crateworks = os.path.join(args.build, "app", "crateworks")
    if not os.access(crateworks, os.X_OK):
        sys.exit(f"{crateworks}: no such program (build it first)")
    server = None
    display = args.display
    if not display:
        server, display = start_xvfb()
    base = dict(os.environ, SDL_AUDIODRIVER="dummy")
    play = ["--level", str(args.level), "--seconds", str(args.seconds), "--seed", str(args.seed)]
    try:
        window_out, window_peak, window_owners = run([crateworks, "watch", *play],
                                                     dict(base, DISPLAY=display, SDL_VIDEODRIVER="x11"), sample=True)
        headless_out, headless_peak, _ = run([crateworks, "watch", "--headless", *play], base)
        with tempfile.TemporaryDirectory() as scratch:
            _, picture_peak, picture_owners = run(
                [crateworks, "screenshot", "--bot", "--level", str(args.level), "--seconds", str(args.seconds),
                 "--out", os.path.join(scratch, "picture.png")], base, sample=True)
    finally:
        if server:
            server.terminate()
            server.wait()

    window = json.loads(window_out)
    headless = json.loads(headless_out)
    memory = window["memory"]
    print(f"level {args.level}, seed {args.seed}, {args.seconds:g} simulated seconds played by the bot")
    print(f"peak resident: window {mb(window_peak)}, headless {mb(headless_peak)}, "
          f"offscreen picture {mb(picture_peak)}")
    print("window at its largest (sampled ten times a second), resident by owner:")
    print_owners(window_owners)
    print_driver_share(window_owners)
    print("window after its last frame (read by the game itself), resident by owner:")
    print_owners(memory["last_frame"].get("resident_by_owner_kb", {}))
    started = memory["game_started"]["heap_in_use_kb"]
    ready = memory["renderer_ready"]["heap_in_use_kb"]
    last = memory["last_frame"]["heap_in_use_kb"]
    print(f"  heap in use: game started {mb(started)}, window and renderer built {mb(ready)} "
          f"(+{mb(ready - started).strip()}), last frame {mb(last)} (+{mb(last - ready).strip()} while playing)")
    print("offscreen picture at its largest, resident by owner:")
    print_owners(picture_owners)
    print_driver_share(picture_owners)
    for key, what in (("step_ms", "wall"), ("step_cpu_ms", "thread CPU")):
        ratio = window[key] / headless[key] if headless[key] > 0 else float("inf")
        print(f"a step ({what} time): window {window[key]:.4f} ms, headless {headless[key]:.4f} ms ({ratio:.2f}x)")
    print(f"  in the window, the first step of a frame {window['first_step_of_frame_ms']:.4f} ms, the steps after it "
          f"in the same frame {window['later_step_ms']:.4f} ms (wall)")
    print("  the step's systems (wall time):")
    for name in window["step_systems_ms"]:
        print(f"    {name:<14} window {window['step_systems_ms'][name]:.4f} ms, "
              f"headless {headless['step_systems_ms'][name]:.4f} ms")


if __name__ == "__main__":
    main()
