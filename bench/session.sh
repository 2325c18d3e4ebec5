# The benchmark's steps inside the X session (see bench/run.sh).
set -euo pipefail
bench_typing="$1"; shift
export LANG=C.UTF-8 LC_ALL=C.UTF-8

if [ "${1:-}" != "--idle" ]; then
  echo "== Typing into a GTK text field (time until it holds the whole text, wrong characters)"
  "$bench_typing" "$@"
fi

echo
echo "== Palette latency (window viewable; content: its pixels first equal the palette at rest)"
"$BENCH_LATENCY" "$TASTOVA_BUNDLE/Contents/MacOS/Tastova"

echo
echo "== The application at rest"
bash "$(dirname "$0")/idle.sh" "$TASTOVA_BUNDLE/Contents/MacOS/Tastova"
