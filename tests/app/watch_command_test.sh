#!/usr/bin/env bash
# The bot's play watched: with no window it runs the seconds asked in 1/60 s steps and reports what a step
# cost and the memory by owner; in a real window (under Xvfb, when it is there) the same play closes by
# itself after the same steps, having drawn frames, and its memory split names the program.
set -euo pipefail
crateworks="$1"
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=dummy
fail() { echo "FAIL: $*" >&2; cat "$work/out.json" >&2 2>/dev/null || true; exit 1; }
# check FILE: the summary of a 2-second run of level 1.
check() {
  grep -q '"steps": 120,' "$1" || fail "not 120 steps"
  grep -Eq '"step_cpu_ms": [0-9]' "$1" || fail "no step cost"
  grep -Eq '"updates": [0-9]' "$1" || fail "no split of the step"
  grep -Eq '"peak_kb": [1-9][0-9]{3,}' "$1" || fail "no peak memory"
  grep -Eq '"crateworks": [1-9]' "$1" || fail "the program's own share missing"
}

(unset DISPLAY; timeout 60 "$crateworks" watch --headless --level 1 --seconds 2 >"$work/out.json") ||
  fail "the headless watch failed"
check "$work/out.json"
grep -q '"window": false' "$work/out.json" || fail "not marked headless"

command -v Xvfb >/dev/null || { echo "ok (no Xvfb: the window's run not tried)"; exit 0; }
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 800x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
# In a sanitizer build, the X11, GL and D-Bus libraries the window loads keep allocations past exit.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
DISPLAY=":$(head -1 "$work/display")" SDL_VIDEODRIVER=x11 \
  timeout 60 "$crateworks" watch --level 1 --seconds 2 >"$work/out.json" || fail "the window's watch failed"
check "$work/out.json"
grep -Eq '"frames_drawn": [1-9]' "$work/out.json" || fail "no frame drawn"
grep -q '"GL driver' "$work/out.json" || fail "the GL driver's share missing"
echo "ok"
