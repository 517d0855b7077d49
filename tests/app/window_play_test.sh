#!/usr/bin/env bash
# Plays the real window as a person would: under Xvfb, real mouse events sent through the X server drag
# the first waiting truck onto the first dock of a fresh game, open the settings, switch the music off and
# close the popup; Escape quits. The saved game must show money earned from the truck's load, and the
# music switch off. Skipped (exit 77) when Xvfb, xdotool or sqlite3 is missing.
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
drag() { # through window points "x,y ..."
  local first=$1; shift
  xdotool mousemove --window "$window" "${first%,*}" "${first#*,}" sleep 0.1 mousedown 1 sleep 0.1
  local from=$first
  for to in "$@"; do
    local x0=${from%,*} y0=${from#*,} x1=${to%,*} y1=${to#*,}
    for i in $(seq 1 12); do
      xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12)) sleep 0.02
    done
    from=$to
  done
  xdotool sleep 0.1 mouseup 1 sleep 0.3
}
# In the 540 x 960 window of the first level: the first truck waits at the right end of the road; the
# first dock is the second cell of the dock row, its drop zone two cells nearer. Down to the dock row,
# along it, into the zone.
drag 475,240 475,412 81,412 81,480
sleep 12 # the truck drives in and the workers pack its load
# The settings button (top right), the music switch, close.
click 492 48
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
money=$(sqlite3 "$store" "select value from prefs where key='MoneyDouble'")
awk -v m="$money" 'BEGIN { exit !(m > 300) }' || fail "no money earned (MoneyDouble $money): the truck was not sent"
echo "ok"
