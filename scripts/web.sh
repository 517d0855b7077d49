#!/usr/bin/env bash
# The browser build: installs what is missing (Debian's emscripten and header libraries, the web folder's
# npm packages), builds web/ with the "web" preset into build-web/site/, a folder of static files (the
# game's page index.html with its .js, .wasm and packed content .data, and the simulator's sim.html).
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build, then serve the folder on http://127.0.0.1:PORT/ (default 8080)
#   scripts/web.sh --test [NATIVE] build, then run the browser tests (headless Chromium; NATIVE is the
#                                  native crateworks binary whose sim the browser's must match)
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(cmake ninja-build emscripten libglm-dev nlohmann-json3-dev libfmt-dev libtweeny-dev libcli11-dev libtinygltf-dev
  libstb-dev fonts-dejavu-extra python3)
[[ "${1:-}" == "--test" ]] && packages+=(chromium)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
# The packages' own install scripts are not run: only SQLite's source and the browser driver are used,
# and the driver uses Debian's chromium (no browser is downloaded).
if [[ ! -f web/node_modules/.package-lock.json || web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  (cd web && npm ci --ignore-scripts --no-audit --no-fund)
fi
cmake --preset web >/dev/null
cmake --build --preset web
site=build-web/site
echo "built: $site ($(du -sh "$site" | cut -f1))"
case "${1:-}" in
  --serve)
    port=${2:-8080}
    echo "serving http://127.0.0.1:$port/ (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
    ;;
  --test)
    exec node tests/web/browser/web_test.mjs "$site" "${2:-}"
    ;;
esac
