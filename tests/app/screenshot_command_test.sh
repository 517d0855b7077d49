#!/usr/bin/env bash
# `crateworks screenshot` writes a PNG of the asked size without a display, and refuses bad options with
# a message naming the option.
set -euo pipefail
crateworks="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }

"$crateworks" --data-dir "$work/data" screenshot --level 2 --seconds 2 --size 270x480 --out "$work/shot.png" \
  >"$work/out.txt" 2>&1 || { cat "$work/out.txt"; fail "screenshot exited non-zero"; }
[[ -s "$work/shot.png" ]] || fail "no picture written"
signature=$(od -An -tx1 -N8 "$work/shot.png" | tr -d ' \n')
[[ "$signature" == "89504e470d0a1a0a" ]] || fail "not a PNG ($signature)"
# IHDR: width and height, big-endian, at bytes 16..23.
size=$(od -An -tu1 -j16 -N8 "$work/shot.png" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
[[ "$size" == "270x480" ]] || fail "picture is $size, wanted 270x480"
# A picture never touches the player's saved game.
[[ ! -e "$work/data/prefs.sqlite3" ]] || fail "the screenshot wrote a preference store"

expect_refusal() {
  local option="$1"; shift
  if "$crateworks" screenshot "$@" >"$work/out.txt" 2>&1; then fail "accepted: $*"; fi
  grep -q -- "$option" "$work/out.txt" || { cat "$work/out.txt"; fail "message does not name $option"; }
}
expect_refusal --size --out "$work/x.png" --size 0x10
expect_refusal --size --out "$work/x.png" --size 540by960
expect_refusal --level --out "$work/x.png" --level 99
expect_refusal --level --out "$work/x.png" --level 0
expect_refusal --out --level 1
echo "ok"
