#!/usr/bin/env bash
# Usage: scripts/release.sh SECRET_KEY PUBLIC_KEY OUT_DIR [BUNDLE]
# Makes the Linux release assets the updater installs: OUT_DIR/Tastova-VERSION-linux-ARCH.tar.xz
# (the bundle Tastova.app at its top) and its minisign signature beside it (….tar.xz.minisig),
# checked against PUBLIC_KEY before the script ends. Without BUNDLE it builds and installs a
# release whose updates are verified with PUBLIC_KEY and packs the installed bundle.
# SECRET_KEY and PUBLIC_KEY are minisign key files (minisign -G); minisign asks for the
# password of an encrypted secret key.
set -euo pipefail
[ $# -ge 3 ] || { sed -n '2,2s/^# //p' "$0" >&2; exit 2; }
secret="$1" public="$2" out="$3" bundle="${4:-}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
key="$(sed -n 2p "$public")"
[ -n "$key" ] || { echo "release: no key in $public" >&2; exit 1; }

if [ -z "$bundle" ]; then
  build="$root/build/release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTASTOVA_UPDATE_PUBLIC_KEY="$key"
  cmake --build "$build" --target tastova
  rm -rf "$build/staging"
  cmake --install "$build" --prefix "$build/staging" --strip
  bundle="$build/staging/lib/tastova/Tastova.app"
fi
[ "$(basename "$bundle")" = Tastova.app ] || { echo "release: $bundle is no Tastova.app" >&2; exit 1; }
version="$(tr -d '\n' < "$bundle/Contents/Info.plist" |
  sed -n 's|.*<key>CFBundleShortVersionString</key>[[:space:]]*<string>\([^<]*\)</string>.*|\1|p')"
[ -n "$version" ] || { echo "release: no version in $bundle" >&2; exit 1; }

mkdir -p "$out"
archive="$out/Tastova-$version-linux-$(uname -m).tar.xz"
# Names, owners and times that say nothing about the machine the release was made on.
tar --create --xz --file "$archive" --directory "$(dirname "$bundle")" --sort=name \
  --owner=0 --group=0 --numeric-owner --format=posix --pax-option=delete=atime,delete=ctime \
  Tastova.app
minisign -S -s "$secret" -m "$archive" -x "$archive.minisig" -t "Tastova $version linux $(uname -m)"
minisign -V -q -p "$public" -m "$archive" -x "$archive.minisig"
echo "$archive"
