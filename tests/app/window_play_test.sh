#!/usr/bin/env bash
# Plays the real window as a person would: under Xvfb, real mouse events sent through the X server open
# the settings, switch the music off and close the popup; Escape quits. The game must have saved both the
# game and the switch. Skipped (exit 77) when Xvfb or xdotool is missing.
set -euo pipefail
crateworks="$1"
command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v sqlite3 >/dev/null || {
  echo "Xvfb, xdotool or sqlite3 missing: skipped"
  exit 77
}
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/game.log" >&2 2>/dev/null || true; exit 1; }

# A free display number, chosen by the server itself.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 800x1100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"
export SDL_AUDIODRIVER=dummy
# In a sanitizer build, the X11, GL and D-Bus libraries the window loads keep allocations past exit;
# leak checks of our own drawing and input run in the in-process tests.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

SDL_VIDEO_X11_WMCLASS=crateworks "$crateworks" --data-dir "$work/data" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Crateworks$' | head -1) || fail "no window"
sleep 1 # the first frames

click() { # window point
  xdotool mousemove --window "$window" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1 sleep 0.4
}
# A vertical drag scrolls the view; then the settings button (top right), the music switch, close.
xdotool mousemove --window "$window" 270 300 mousedown 1
for y in 340 380 420 460 500; do xdotool mousemove --window "$window" 270 "$y" sleep 0.03; done
xdotool mouseup 1 sleep 0.3
click 460 40
click 370 400
click 270 650
sleep 0.6
xdotool windowfocus --sync "$window" key Escape || true
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$game_pid" 2>/dev/null; then fail "the game did not quit on Escape"; fi
wait "$game_pid" || fail "the game exited non-zero"
game_pid=""

store="$work/data/prefs.sqlite3"
[[ -s "$store" ]] || fail "no preference store"
[[ "$(sqlite3 "$store" "select count(*) from prefs where key='game-data'")" == "1" ]] || fail "game not saved"
[[ "$(sqlite3 "$store" "select value from prefs where key='musicState'")" == "0" ]] || fail "music switch not stored off"
echo "ok"
