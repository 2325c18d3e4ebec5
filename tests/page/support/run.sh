#!/bin/sh
# Runs the page tests, all or the files given; without their modules it says how to install
# them instead of failing on a missing import.
cd "$(dirname "$0")/.." || exit 1
if [ ! -d node_modules/playwright-core ]; then
  echo "page tests: playwright-core is not installed. Run: bash scripts/setup-page.sh" >&2
  echo "  (or only the modules: cd tests/page && npm ci --no-audit --no-fund)" >&2
  exit 1
fi
exec node --test "$@"
