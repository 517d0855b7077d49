#!/usr/bin/env bash
# Whether two builds of the game play the same: the checksum (the saved game and every playfield object's
# name, active flag, position and rotation) of a seeded run of every level, side by side.
#   scripts/same-play.sh OLD_CRATEWORKS NEW_CRATEWORKS [MINUTES] [SEED]   (20 minutes, seed 1 by default)
# Exits 1 when any level differs. Use it for a change that must not move the game (a faster layout, a
# different wait), with the old build kept aside.
set -euo pipefail
old=$1 new=$2 minutes=${3:-20} seed=${4:-1}
checksum() {
  "$1" sim --level "$2" --seed "$seed" --minutes "$minutes" --checksum 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["checksum"])'
}
status=0
for level in 1 2 3 4 5 6; do
  a=$(checksum "$old" "$level") b=$(checksum "$new" "$level")
  if [[ "$a" == "$b" ]]; then verdict=same; else verdict=DIFFERENT; status=1; fi
  echo "level $level, $minutes minutes: $a $b $verdict"
done
exit $status
