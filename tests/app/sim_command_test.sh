#!/usr/bin/env bash
# The command line as a new user meets it: a value out of range is refused naming the range in words, a bad
# tape naming the tape, its line and field before the game starts, and each kind of failure has its exit code.
set -euo pipefail
crateworks="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY
export SDL_AUDIODRIVER=dummy

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect CODE TEXT ARGS...: exits CODE, and stderr holds TEXT (and never CLI11's own range text).
expect() {
  local code="$1" text="$2"; shift 2
  local status=0
  timeout 60 "$crateworks" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
  [[ $status -eq $code ]] || { cat "$work/err.txt"; fail "exit $status, wanted $code: $*"; }
  grep -qF -- "$text" "$work/err.txt" || { cat "$work/err.txt"; fail "no \"$text\": $*"; }
  if grep -q "not in range" "$work/err.txt"; then cat "$work/err.txt"; fail "library range text: $*"; fi
}

usage=2 bad_input=3
minutes="--minutes: must be above 0 and at most 4320 (three simulated days)"
for value in -1 0 nan inf 1e300; do
  expect $usage "$minutes" sim --minutes "$value"
done
expect $usage "--level: must be a whole number from 1 to 6" sim --level 0
expect $usage "--level: must be a whole number from 1 to 6" sim --level 7
expect $usage "--levels 1-9: must be A-B, two levels from 1 to 6" sim --levels 1-9
expect $usage "not expected: --bogus" sim --bogus
expect $usage "--seconds: must be from 0 to 259200 (three simulated days)" \
  screenshot --level 1 --seconds -5 --out "$work/x.png"
expect $usage "--seconds: must be from 0 to 259200" screenshot --level 1 --seconds 1e300 --out "$work/x.png"
expect $usage "--service" events --service nobody

# A bad tape is refused before anything starts: the data folder stays empty, no service has written a line.
tape() { echo "crateworks-input 1 level $1 seed 5 frames $2" >"$work/bad.tape"; }
tape 99 600
expect $bad_input "$work/bad.tape: line 1: level: \"99\" is not one of the game's levels, 1 to 6" \
  --data-dir "$work/data" sim --replay "$work/bad.tape"
tape 1 9223372036854775807
expect $bad_input "$work/bad.tape: line 1: frames" --data-dir "$work/data" sim --replay "$work/bad.tape"
[[ ! -e "$work/data" ]] || { find "$work/data"; fail "the refused tape started the game"; }
mkfifo "$work/fifo.tape"
expect $bad_input "fifo.tape: can't be read as a file" sim --replay "$work/fifo.tape"

# Content with a damaged file is bad input, not a wrong command line.
cp -r "$(dirname "$0")/../../content" "$work/content"
echo '{"oops":' >"$work/content/Resources/MapData.json"
expect $bad_input "problem(s) found" validate --content "$work/content"

# A fresh game's run lists the tutorial's lessons with the simulated minute each was shown.
"$crateworks" sim --minutes 0.2 >"$work/summary.json" || fail "a short run failed"
grep -q '"tutorialSteps":\[{"action":"upgrades_disabled","minute":0.0},{"action":"drag_tutorial","minute":0\.0' \
  "$work/summary.json" || { cat "$work/summary.json"; fail "the summary lacks the tutorial's first lessons"; }

# A run to a level's key says when the built-in cap stopped it, on stderr and in the summary.
"$crateworks" sim --levels 1-1 --cap-minutes-per-level 0.05 >"$work/capped.json" 2>"$work/capped.err" ||
  fail "a capped run failed"
grep -q "stopped at the built-in cap of 0.05 simulated minutes before level 1's key" "$work/capped.err" ||
  { cat "$work/capped.err"; fail "the capped run did not say so"; }
grep -q '"stoppedBy":"cap"' "$work/capped.json" || fail "the summary does not say the cap stopped the run"
"$crateworks" sim --levels 1-1 --minutes 0.05 2>"$work/minutes.err" | grep -q '"stoppedBy":"minutes"' ||
  fail "a run stopped by --minutes is not said to be"
if grep -q "cap" "$work/minutes.err"; then fail "a run stopped by --minutes blamed the cap"; fi

# A tape replays only with the --ads setting and the content folder it was recorded with.
"$crateworks" sim --ads --minutes 0.05 --record "$work/ads.tape" >/dev/null || fail "recording failed"
expect $bad_input "ads.tape: can't be replayed: it was recorded with --ads, this run has no --ads" \
  sim --replay "$work/ads.tape"
expect $bad_input "it was recorded on the shipped content, this run plays content folder $work/content" \
  sim --ads --content "$work/content/" --replay "$work/ads.tape"
"$crateworks" sim --ads --content "$(dirname "$0")/../../content" --replay "$work/ads.tape" >/dev/null ||
  fail "the shipped content named by its path did not replay the tape"

# A sweep gives the same figures whatever the number of worker processes.
sweep() { "$crateworks" sim --levels 1-1 --minutes 0.5 --seeds 1-3 "$@"; }
sweep --jobs 1 >"$work/jobs1.json" || fail "a sweep failed"
sweep --jobs 3 --report "$work/sweep.html" >"$work/jobs3.json" || fail "a sweep with three jobs failed"
python3 - "$work/jobs1.json" "$work/jobs3.json" <<'EOF' || fail "the figures moved with --jobs"
import json, sys
one, three = (json.load(open(path)) for path in sys.argv[1:])
assert (one["sweep"]["jobs"], three["sweep"]["jobs"]) == (1, 3)
del one["sweep"], three["sweep"]
assert one == three, (one, three)
level = one["levels"][0]
assert level["runs"] == 3 and set(level["incomePerMinute"]) == {"p10", "median", "p90"}, level
EOF
grep -q "seeds 1 to 3" "$work/sweep.html" || fail "the sweep's report does not name its seeds"
# --compare plays a second folder on the same seeds; a run that fails is named with its seed and its error.
cp -r "$(dirname "$0")/../../content" "$work/copy"
"$crateworks" sim --minutes 0.05 --seed 4 --compare "$work/copy" >"$work/compare.json" || fail "a compared run failed"
python3 - "$work/compare.json" "$work/copy" <<'EOF' || fail "the summary lacks the compared folder"
import json, os, sys
summary = json.load(open(sys.argv[1]))
assert summary["content"] == "shipped" and summary["seeds"] == {"first": 4, "last": 4}, summary
assert os.path.samefile(summary["compare"]["content"], sys.argv[2]) and summary["compare"]["levels"], summary
EOF
cp -r "$work/copy" "$work/broken"
rm "$work/broken/Resources/Levels/level1.json"
expect 1 "sim: the run of seed 4 failed: " sim --minutes 0.05 --seed 4 --compare "$work/broken"
grep -q "the first level did not load" "$work/err.txt" || fail "the failed run's own error is not quoted"
expect $usage "--record plays one run; it can't go with --seeds or --compare" sim --seeds 1-2 --record "$work/x"
expect $usage "--seeds 5-2: must be A-B" sim --seeds 5-2

# Every command's help ends with the exit codes.
for command in "" validate events services sim screenshot; do
  # shellcheck disable=SC2086
  "$crateworks" $command --help >"$work/help.txt" || fail "--help of '$command' exited non-zero"
  grep -q "2  wrong command line" "$work/help.txt" || fail "--help of '$command' lacks the exit codes"
done
echo "ok"
