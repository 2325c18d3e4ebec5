#!/bin/sh
# Usage: isolated.sh HOST COMMAND...
# Runs COMMAND in private mount and network namespaces: only loopback, HOST resolving to
# 127.0.0.1 and a private /tmp (the trees named in TASTOVA_VISIBLE stay visible). Nothing of the machine's own files or network is touched.
set -eu
if [ "${TASTOVA_ISOLATED:-}" != 1 ]; then
  exec env TASTOVA_ISOLATED=1 unshare --mount --net --propagation private "$0" "$@"
fi
host="$1"
shift
ip link set lo up
# The project's trees may lie under /tmp (a fresh clone): keep those visible through the
# private /tmp, reached through the old one bound at /mnt.
mkdir -p /mnt
mount --rbind /tmp /mnt
mount -t tmpfs -o mode=1777 tmpfs /tmp
old_ifs=$IFS
IFS=:
for tree in ${TASTOVA_VISIBLE:-}; do
  case "$tree" in
    /tmp/*) mkdir -p "$tree" && mount --bind "/mnt${tree#/tmp}" "$tree" ;;
  esac
done
IFS=$old_ifs
printf '127.0.0.1 localhost %s\n::1 localhost\n' "$host" > /tmp/hosts
mount --bind /tmp/hosts /etc/hosts
exec "$@"
