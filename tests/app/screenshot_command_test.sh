#!/usr/bin/env bash
# `crateworks screenshot` writes a PNG of the asked size without a display, keeps the game's analytics off the
# console, and refuses bad options with a message naming the option.
set -euo pipefail
crateworks="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }

"$crateworks" --data-dir "$work/data" screenshot --level 2 --seconds 2 --size 270x480 --out "$work/shot.png" \
  --verbose >"$work/out.txt" 2>"$work/err.txt" || { cat "$work/err.txt"; fail "screenshot exited non-zero"; }
# Analytics events go to the services' files, never to the console as warnings.
if grep -q "Analytics Event\|LevelStarted" "$work/err.txt"; then cat "$work/err.txt"; fail "analytics on stderr"; fi
[[ -s "$work/shot.png" ]] || fail "no picture written"
signature=$(od -An -tx1 -N8 "$work/shot.png" | tr -d ' \n')
[[ "$signature" == "89504e470d0a1a0a" ]] || fail "not a PNG ($signature)"
# IHDR: width and height, big-endian, at bytes 16..23.
size=$(od -An -tu1 -j16 -N8 "$work/shot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[[ "$size" == "270x480" ]] || fail "picture is $size, wanted 270x480"
# A picture never touches the player's saved game.
[[ ! -e "$work/data/prefs.sqlite3" ]] || fail "the screenshot wrote a preference store"

# A wrong command line exits 2, naming the option; nothing is written.
expect_refusal() {
  local option="$1"; shift
  local status=0
  "$crateworks" screenshot "$@" >"$work/out.txt" 2>&1 || status=$?
  [[ $status -eq 2 ]] || { cat "$work/out.txt"; fail "exit $status, wanted 2: $*"; }
  grep -q -- "$option" "$work/out.txt" || { cat "$work/out.txt"; fail "message does not name $option"; }
}
expect_refusal --size --level 1 --seconds 0 --out "$work/x.png" --size 0x10
expect_refusal --size --level 1 --seconds 0 --out "$work/x.png" --size 540by960
expect_refusal "--level: must be a whole number from 1 to 6" --seconds 0 --out "$work/x.png" --level 99
expect_refusal "--level: must be a whole number from 1 to 6" --seconds 0 --out "$work/x.png" --level 0
expect_refusal "--out is required" --level 1 --seconds 0
expect_refusal "--level is required" --seconds 1 --out "$work/x.png"
expect_refusal "--seconds is required" --level 1 --out "$work/x.png"
expect_refusal "--out: must name a .png file" --level 1 --seconds 0 --out "$work/x.jpg"
[[ ! -e "$work/x.png" && ! -e "$work/x.jpg" ]] || fail "a refused command wrote a picture"
echo "ok"
