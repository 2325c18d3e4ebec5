#!/usr/bin/env bash
# Runs a command inside a private headless Wayland session: sway (wlroots) or weston, with
# Xwayland unless asked not to. Usage: wlsession.sh [--sway|--weston] [--without-xwayland]
# [--size WxH] COMMAND [ARG…]. The session ends with the command. Inside it WAYLAND_DISPLAY and
# DISPLAY (Xwayland, where there is one) are set, and for sway SWAYSOCK. A session asked for
# Xwayland that comes up without it fails, showing the compositor's log, before the command runs.
#
# sway refuses to run as root: a root caller runs the session and the command as the
# unprivileged user "tastova-wayland", made on first use. A bundle in $TASTOVA_BUNDLE that this
# user cannot read is copied to a place it can.
set -euo pipefail

# A session killed from outside (a test's time-out ends this script with SIGKILL) must not leave
# its compositor behind. The session runs as a process group of its own, and a watchdog ends
# that group, and removes the session's folder, once this script ends in any way: it waits for
# the end of a pipe whose writing end only this script holds. The watchdog has a session of its
# own too, so that signals to this script's group (timeout(1) sends them) do not end it first.
if [ -z "${WLSESSION_RUNTIME:-}" ]; then
  WLSESSION_RUNTIME="$(mktemp -d)"
  mkfifo "$WLSESSION_RUNTIME/alive"
  # As root the session gets a mount namespace of its own, for its own X socket folder (below).
  private=()
  [ "$(id -u)" -ne 0 ] || private=(unshare --mount --propagation private)
  WLSESSION_RUNTIME="$WLSESSION_RUNTIME" setsid "${private[@]}" bash "$0" "$@" &
  session=$!
  setsid bash -c 'trap "" HUP INT TERM
    read -r _ <"$1/alive" || true
    kill -KILL -- "-$2" 2>/dev/null || true
    rm -rf "$1"' watchdog "$WLSESSION_RUNTIME" "$session" </dev/null >/dev/null 2>&1 &
  exec 3>"$WLSESSION_RUNTIME/alive"
  rm "$WLSESSION_RUNTIME/alive"
  wait "$session"
  exit $?
fi

compositor=sway size=1280x800 xwayland=1
while [ $# -gt 0 ]; do
  case "$1" in
    --sway) compositor=sway; shift ;;
    --weston) compositor=weston; shift ;;
    --without-xwayland) xwayland=0; shift ;;
    --size) size="$2"; shift 2 ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || {
  echo "usage: wlsession.sh [--sway|--weston] [--without-xwayland] [--size WxH] COMMAND [ARG…]" >&2
  exit 2
}

session_user=tastova-wayland
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  id "$session_user" >/dev/null 2>&1 ||
    useradd --system --create-home --home-dir "/var/lib/$session_user" --shell /usr/sbin/nologin \
      --comment "Tastova test sessions" "$session_user" 2>/dev/null ||
    id "$session_user" >/dev/null # another session may have made it just now
  as_user=(setpriv --reuid="$(id -u "$session_user")" --regid="$(id -g "$session_user")"
    --init-groups env HOME="/var/lib/$session_user" USER="$session_user" LOGNAME="$session_user")
fi

runtime="$WLSESSION_RUNTIME"
unset WLSESSION_RUNTIME
# X servers killed elsewhere leave their sockets in /tmp/.X11-unix; weston's Xwayland takes a
# display whose lock is stale, fails to bind over the socket left there, and crashes. The
# session's X servers put their sockets in a folder of its own (their abstract sockets and lock
# files, shared with every other server, keep the display numbers apart).
[ "$(id -u)" -ne 0 ] || mount -t tmpfs -o mode=1777 wlsession-x11 /tmp/.X11-unix
chmod 700 "$runtime"
[ ${#as_user[@]} -eq 0 ] || chown "$session_user:" "$runtime"
export XDG_RUNTIME_DIR="$runtime"
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
compositor_pid= xvfb_pid=
cleanup() {
  [ -z "$compositor_pid" ] || kill "$compositor_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# A checkout inside a folder the session user cannot enter (a home folder, or one that mktemp -d
# made) keeps the command's scripts and programs from it. In the session's own mount namespace
# such a folder is covered by one that holds only the ways on to the paths given, each the real
# folder or file; outside the session nothing changes.
open_ways_to() {
  local hidden path folder name next names
  local -A covered=()
  hidden="$(mktemp -d)"
  for path in "$@"; do
    path="$(readlink -f -- "$path")"
    folder=/
    IFS=/ read -ra names <<<"${path#/}"
    for name in "${names[@]}"; do
      next="${folder%/}/$name"
      if [ -z "${covered[$folder]:-}" ] && ! "${as_user[@]}" test -x "$folder"; then
        covered[$folder]="$hidden/${#covered[@]}"
        mkdir "${covered[$folder]}"
        mount --rbind "$folder" "${covered[$folder]}"
        mount -t tmpfs -o mode=755 wlsession-way "$folder"
      fi
      if [ -n "${covered[$folder]:-}" ] && [ ! -e "$next" ]; then
        if [ -d "${covered[$folder]}/$name" ]; then mkdir "$next"; else touch "$next"; fi
        mount --rbind "${covered[$folder]}/$name" "$next"
      fi
      folder="$next"
    done
  done
  # The covered folders' own contents stay out of the session's reach.
  for path in "${covered[@]}"; do umount -R "$path" && rmdir "$path"; done
  rmdir "$hidden"
}
if [ ${#as_user[@]} -gt 0 ]; then
  # What the command is handed: the paths among its words, its working folder and the bundle.
  ways=("$PWD")
  for word in "$@" ${TASTOVA_BUNDLE:+"$TASTOVA_BUNDLE"}; do
    [[ "$word" != /* ]] || [ ! -e "$word" ] || ways+=("$word")
  done
  open_ways_to "${ways[@]}"
  cd "$PWD"
fi

readable_by_user() { [ ${#as_user[@]} -eq 0 ] || "${as_user[@]}" test -r "$1" -a -x "$1"; }
if [ -n "${TASTOVA_BUNDLE:-}" ] && ! readable_by_user "$TASTOVA_BUNDLE/Contents/MacOS/Tastova"; then
  cp -a "$TASTOVA_BUNDLE" "$runtime/Tastova.app"
  chown -R "$session_user:" "$runtime/Tastova.app"
  export TASTOVA_BUNDLE="$runtime/Tastova.app"
fi
readable_by_user "$1" || command -v "$1" >/dev/null ||
  { echo "wlsession: $session_user cannot run $1 (check the folders' permissions)" >&2; exit 2; }

width="${size%x*}" height="${size#*x}"
ready="$runtime/session.env"
case "$compositor" in
  sway)
    # sway exports the session's names to what its configuration starts; that list tells the
    # command where the session is once it is up.
    cat >"$runtime/sway.config" <<EOF
output HEADLESS-1 resolution ${width}x${height}
xwayland $([ "$xwayland" = 1 ] && echo force || echo disable)
exec printf 'export WAYLAND_DISPLAY=%s DISPLAY=%s SWAYSOCK=%s\n' "\$WAYLAND_DISPLAY" "\$DISPLAY" "\$SWAYSOCK" >$ready.tmp && mv $ready.tmp $ready
EOF
    [ ${#as_user[@]} -eq 0 ] || chown "$session_user:" "$runtime/sway.config"
    # wlroots gives Xwayland the first display from 0 to 32 whose lock no live process holds, but
    # clears a dead holder's lock only when it may: not one that root's X servers left when they
    # were killed. Enough of those use the range up, and sway then starts without Xwayland.
    if [ ${#as_user[@]} -gt 0 ]; then
      for lock in /tmp/.X{0..32}-lock; do
        holder="$(tr -dc 0-9 2>/dev/null <"$lock")" || continue
        [[ ! "$holder" =~ ^[0-9]+$ ]] || [ -d "/proc/$holder" ] || rm -f "$lock"
      done
    fi
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
      "${as_user[@]}" sway --config "$runtime/sway.config" >"$runtime/compositor.log" 2>&1 &
    ;;
  weston)
    # weston's headless backend has no seat, which neither clients nor its own Xwayland
    # bridge expect; its X11 backend on a private Xvfb has the server's keyboard and pointer.
    fifo="$runtime/displayfd"
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$fifo" 2>/dev/null &
    xvfb_pid=$!
    read -r number <"$fifo"
    DISPLAY=":$number" "${as_user[@]}" weston --backend=x11-backend.so --use-pixman \
      --socket=wayland-1 --width="$width" --height="$height" --no-config --idle-time=0 \
      $([ "$xwayland" = 1 ] && echo --xwayland) --log="$runtime/compositor.log" >/dev/null 2>&1 &
    ;;
esac
compositor_pid=$!

# Up once its socket (and for sway the list of names, and Xwayland's socket) is there.
up=0
for _ in $(seq 1 400); do
  kill -0 "$compositor_pid" 2>/dev/null || { cat "$runtime/compositor.log" >&2; exit 1; }
  if [ "$compositor" = weston ]; then
    # weston starts Xwayland on the first X client, but names its display at once.
    x="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$runtime/compositor.log" 2>/dev/null || true)"
    [ -S "$runtime/wayland-1" ] && { [ -n "$x" ] || [ "$xwayland" = 0 ]; } &&
      { echo "export WAYLAND_DISPLAY=wayland-1 DISPLAY=$x" >"$ready"; up=1; break; }
  elif [ -s "$ready" ]; then
    source "$ready"
    # sway names Xwayland's display, whose socket wlroots has bound already, before it runs what
    # its configuration starts; no name there means Xwayland could not be set up at all.
    [ "$xwayland" = 0 ] || [ -n "$DISPLAY" ] ||
      { echo "wlsession: sway came up without Xwayland" >&2; cat "$runtime/compositor.log" >&2; exit 1; }
    { [ "$xwayland" = 0 ] || [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ]; } && { up=1; break; }
  fi
  sleep 0.05
done
[ "$up" = 1 ] || { echo "wlsession: $compositor did not come up" >&2; cat "$runtime/compositor.log" >&2; exit 1; }
source "$ready"
export WAYLAND_DISPLAY
if [ -n "$DISPLAY" ]; then export DISPLAY; else unset DISPLAY; fi
[ "$compositor" = weston ] || export SWAYSOCK
export XDG_SESSION_TYPE=wayland

set +e
"${as_user[@]}" dbus-run-session -- "$@"
status=$?
exit "$status"
