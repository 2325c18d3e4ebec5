#!/usr/bin/env bash
# Installs what the palette page's browser tests need: Debian's Chromium,
# Node.js and npm when missing, then the locked test modules of tests/page.
# Idempotent and non-interactive; run as root (or through sudo) on Debian 12.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

# Commands, not package names: Node.js may come from elsewhere with npm inside.
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup-page: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  sudo_if_needed apt-get update -qq
  sudo_if_needed apt-get install -y -qq "${missing[@]}"
fi

cd "$root/tests/page"
npm ci --no-audit --no-fund
