#!/usr/bin/env bash
# The sweep's report with a compared content folder, opened in Debian's headless Chromium through
# playwright-core (installed from the lock file into the build folder; no browser is downloaded).
#   report_browser_test.sh CRATEWORKS BUILD_DIR
set -euo pipefail
crateworks="$1"
here="$(cd "$(dirname "$0")" && pwd)"
modules="$2/browser-tests"
chromium="${CHROMIUM:-$(command -v chromium || true)}"
if ! command -v node >/dev/null || ! command -v npm >/dev/null || [[ ! -x "$chromium" ]]; then
  echo "skipped: node, npm or chromium is missing (scripts/deps.sh installs them; CHROMIUM names another)"
  exit 77
fi
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [[ ! -d "$modules/node_modules" ]]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --silent)
fi
cp "$here/report_page.js" "$modules/"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Three minutes of level 1 hold purchases, gifts and a wait; two seeds draw bands, the copy a second series.
cp -r "$here/../../content" "$work/content"
"$crateworks" sim --levels 1-1 --minutes 3 --seeds 1-2 --compare "$work/content" --report "$work/report.html" \
  >/dev/null
CHROMIUM="$chromium" node "$modules/report_page.js" "$work/report.html" 2
