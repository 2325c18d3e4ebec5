#!/usr/bin/env bash
# Fails when a C++ file of the tree is not formatted by clang-format, or when the palette page,
# its tests or its benchmark break ESLint's rules or Prettier's format (both from the locked
# page tooling in tests/page, installed by scripts/setup-page.sh).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
git ls-files -co --exclude-standard '*.cpp' '*.h' | xargs -r clang-format --dry-run --Werror

tools=tests/page/node_modules/.bin
if [ ! -x "$tools/eslint" ] || [ ! -x "$tools/prettier" ]; then
  echo "check-format: ESLint and Prettier are not installed. Run: bash scripts/setup-page.sh" >&2
  exit 1
fi
page=(resources/web tests/page bench)
"$tools/eslint" --config tests/page/eslint.config.js --max-warnings 0 "${page[@]}"
"$tools/prettier" --config tests/page/.prettierrc.json --check --log-level warn \
  "resources/web/*.{js,css,html}" "tests/page/**/*.js" "bench/*.mjs"
