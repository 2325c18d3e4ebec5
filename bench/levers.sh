#!/usr/bin/env bash
# The application's memory 15 s after start under each environment lever, in turns, inside a
# private X session: PROGRAM ROUNDS. Prints the "alone" and PSS figures of bench/idle.sh and the
# PSS of each process in MB.
set -uo pipefail
if [ "${1:-}" != --inside ]; then
  exec bash "$(dirname "$0")/../scripts/xsession.sh" bash "$0" --inside "$@"
fi
program="$2" rounds="$3"
idle="$(dirname "$0")/idle.sh"
levers=(none JSC_useJIT=0 JSC_forceRAMSize=67108864 GALLIUM_DRIVER=softpipe MALLOC_ARENA_MAX=2
  WEBKIT_SKIA_CPU_PAINTING_THREADS=0 WEBKIT_DISABLE_DMABUF_RENDERER=1)
for round in $(seq 1 "$rounds"); do
  for lever in "${levers[@]}"; do
    settings=()
    [ "$lever" != none ] && settings=("$lever")
    out=$(env "${settings[@]}" bash "$idle" "$program" --memory-only 2>&1)
    printf '%-36s %s | %s | %s\n' "$lever" "$(grep -o 'alone: [0-9]* MB' <<<"$out")" \
      "$(grep -o 'PSS [0-9]* MB' <<<"$out")" \
      "$(awk '$2 ~ /Tastova|WebKitWeb|WebKitNet/ {printf "%s %d ", $2, $4 / 1024}' <<<"$out")"
  done
done
