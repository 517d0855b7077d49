#!/usr/bin/env bash
# `crateworks events` prints every good line of the analytics files and skips, with a count on stderr, lines
# the services never write: a member of the wrong kind, or nesting a million deep.
set -euo pipefail
crateworks="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/data/analytics"
{
  echo '{"service":"firebase","seq":1,"utc":639087312000000000,"kind":"event","name":"First"}'
  python3 -c 'print("{\"a\":" * 1000000 + "1" + "}" * 1000000)'
  echo '{"service":5,"seq":2,"kind":"event"}'
  echo '{"service":"firebase","seq":3,"utc":"abc","kind":"event"}'
  echo 'not json'
  echo '{"service":"firebase","seq":4,"utc":639087312010000000,"kind":"event","name":"Second"}'
} >"$work/data/analytics/firebase.jsonl"

status=0
"$crateworks" --data-dir "$work/data" events >"$work/out.txt" 2>"$work/err.txt" || status=$?
[[ $status -eq 0 ]] || { cat "$work/err.txt"; fail "events exited $status"; }
[[ $(wc -l <"$work/out.txt") -eq 2 ]] || { cat "$work/out.txt"; fail "expected the two good events"; }
grep -q '"name":"First"' "$work/out.txt" || fail "first event missing"
grep -q '"name":"Second"' "$work/out.txt" || fail "second event missing"
grep -q '^4 unreadable line(s) skipped$' "$work/err.txt" || { cat "$work/err.txt"; fail "no count of skipped lines"; }
echo "ok"
