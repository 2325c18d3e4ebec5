#!/bin/sh
# Usage: isolated.sh HOST COMMAND...
# Runs COMMAND in private mount and network namespaces: only loopback, HOST resolving to
# 127.0.0.1 and a private /tmp. Nothing of the machine's own files or network is touched.
set -eu
if [ "${TASTOVA_ISOLATED:-}" != 1 ]; then
  exec env TASTOVA_ISOLATED=1 unshare --mount --net --propagation private "$0" "$@"
fi
host="$1"
shift
ip link set lo up
mount -t tmpfs -o mode=1777 tmpfs /tmp
printf '127.0.0.1 localhost %s\n::1 localhost\n' "$host" > /tmp/hosts
mount --bind /tmp/hosts /etc/hosts
exec "$@"
