#!/usr/bin/env bash
# Builds the Debian package and installs it with apt, which also brings the libraries it needs.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
sudo_if_needed() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
package="$(cd build/default && cpack | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p')"
[ -f "$package" ] || { echo "install: cpack made no package" >&2; exit 1; }
sudo_if_needed apt-get install -y "$package"
