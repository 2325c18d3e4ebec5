# A build tree of the generator a plain "cmake -B build" picks, Unix Makefiles, renders the icons
# the program depends on: Make, unlike Ninja, makes no folder for a custom command's output.
# Usage: make_build.sh SOURCE_DIR BUILD_DIR (made afresh).
set -euo pipefail
source_dir="$1" build="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$build"
cmake -S "$source_dir" -B "$build" -G "Unix Makefiles" >/dev/null
cmake --build "$build" --target tastova_icons
for picture in "$build"/linux/icons/{16,22,24,32,48,64,128,256}/tastova.png \
  "$build/Tastova.app/Contents/Resources/tastova.png"; do
  [ -s "$picture" ] || fail "no $picture"
done
rm -rf "$build"
echo "make build: passed"
