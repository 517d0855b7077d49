#!/usr/bin/env bash
# Plays the real window as a person would: under Xvfb, the game starts behind its splash (seen on the screen
# when ImageMagick is there); then real mouse events sent through the X server drag
# the first waiting truck of a fresh game onto the shape that lights up while it is held (found on the
# screen when ImageMagick's import is there), open the settings, switch the music off and close them with
# Escape (the game stays), open the first dock's popup and close it with a tap beside it; then Escape,
# with no popup open, quits. The saved game must show money earned from the truck's load, and the music
# switch off. Skipped (exit 77) when Xvfb, xdotool or sqlite3 is missing.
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
# The game starts behind its splash: the splash's backdrop covers the window while the services start and
# the level loads, then fades out over the game. Without import, the splash's longest wait.
splash_shown() { # 0 when the window's corner has the backdrop's colour, 1 when not, 2 when it can't look
  command -v import >/dev/null && command -v convert >/dev/null || return 2
  import -window "$window" -depth 8 "$work/frame.ppm" 2>/dev/null || return 2
  local rgb
  rgb=$(convert "$work/frame.ppm" -format '%[fx:int(255*p{20,20}.r)] %[fx:int(255*p{20,20}.g)] %[fx:int(255*p{20,20}.b)]' info:) || return 2
  set -- $rgb
  (( $1 >= 25 && $1 <= 46 && $2 >= 35 && $2 <= 57 && $3 >= 58 && $3 <= 80 ))
}
seen=""
for _ in $(seq 30); do
  if splash_shown; then seen=1; break; elif (( $? == 2 )); then seen=blind; break; fi
  sleep 0.1
done
case "$seen" in
  1)
    for _ in $(seq 100); do splash_shown || break; sleep 0.1; done
    splash_shown && fail "the splash did not give way to the game"
    sleep 1 ;; # the rest of the fade
  blind) sleep 6 ;;
  *) fail "the window did not open on the splash" ;;
esac

click() { # window point
  xdotool mousemove --window "$window" "$1" "$2" sleep 0.1 mousedown 1 sleep 0.15 mouseup 1 sleep 0.4
}
moves() { # from the last point through window points "x,y ...", the button as it is
  local from=$1; shift
  for to in "$@"; do
    local x0=${from%,*} y0=${from#*,} x1=${to%,*} y1=${to#*,}
    for i in $(seq 1 12); do
      xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12)) sleep 0.02
    done
    from=$to
  done
}
escape() { xdotool windowfocus --sync "$window" key Escape || true; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
# The centre of the highlight-yellow pixels on the window now, "x,y"; empty when none or no import.
lit_shape() {
  command -v import >/dev/null && command -v python3 >/dev/null || return 0
  import -window "$window" -depth 8 "$work/held.ppm" 2>/dev/null || return 0
  python3 - "$work/held.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
parts, pos = [], 0
while len(parts) < 4:  # P6, width, height, maximum
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    parts.append(data[pos:end]); pos = end
pos += 1
w, h = int(parts[1]), int(parts[2])
xs = ys = n = 0
for y in range(h):
    for x in range(w):
        r, g, b = data[pos + 3 * (y * w + x):pos + 3 * (y * w + x) + 3]
        if r > 209 and g > 178 and 102 < b < 166 and r - b > 63:  # the zone's fill over the floor
            xs += x; ys += y; n += 1
if n > 100:
    print(f"{xs // n},{ys // n}")
PY
}
# In the 540 x 960 window of the first level: the first truck waits at the right end of the road; the
# first dock is the second cell of the dock row. Held, the truck lights up the dock's drop zone, which is
# where the drag has to end; without a way to look, the zone's known middle.
xdotool mousemove --window "$window" 475 240 sleep 0.1 mousedown 1 sleep 0.1
moves 475,240 475,412 160,412
sleep 0.2
zone=$(lit_shape)
if [[ -n "$zone" ]]; then
  zx=${zone%,*} zy=${zone#*,}
  (( zx > 40 && zx < 130 && zy > 430 && zy < 530 )) || fail "the lit shape is at $zone, not at the first dock's drop zone"
else
  zone=81,480
fi
moves 160,412 "$zone"
xdotool sleep 0.1 mouseup 1 sleep 0.3
sleep 12 # the truck drives in and the workers pack its load
# The settings button (top right), the music switch; Escape closes the settings and the game goes on.
click 492 48
click 370 400
escape
sleep 1
alive || fail "Escape quit the game with the settings open"
# The first dock's popup, closed with a tap beside it (its own close button is not needed).
click 97 411
sleep 0.4
click 480 880
sleep 0.6
# No popup is open now: Escape quits.
escape
for _ in $(seq 50); do alive || break; sleep 0.1; done
if alive; then fail "the game did not quit on Escape with every popup closed"; fi
wait "$game_pid" || fail "the game exited non-zero"
game_pid=""

store="$work/data/prefs.sqlite3"
[[ -s "$store" ]] || fail "no preference store"
[[ "$(sqlite3 "$store" "select count(*) from prefs where key='game-data'")" == "1" ]] || fail "game not saved"
[[ "$(sqlite3 "$store" "select value from prefs where key='musicState'")" == "0" ]] || fail "music switch not stored off"
money=$(sqlite3 "$store" "select value from prefs where key='MoneyDouble'")
awk -v m="$money" 'BEGIN { exit !(m > 300) }' || fail "no money earned (MoneyDouble $money): the truck was not sent"
echo "ok"
