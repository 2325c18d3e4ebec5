#!/usr/bin/env bash
# Page benchmark: query latency of the palette's search over the whole character index, in
# Debian's Chromium (the page tests' modules must be installed: scripts/setup-page.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BENCH_BUILD_DIR:-$root/build/default}"
cmake --build "$build" --target tastova_web >/dev/null
PAGE_DIR="$build/Tastova.app/Contents/Resources/web" exec node "$root/bench/page-search.mjs"
