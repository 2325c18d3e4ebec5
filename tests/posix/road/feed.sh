# Sourced by the road scripts, which define T, host, support and fail().
expect_line() { grep -qxF -- "$2" "$1" || fail "no line \"$2\" in $1"; }
# Polls COMMAND until it succeeds, for at most 60 seconds.
wait_for() {
  i=0
  until sh -c "$1"; do
    i=$((i + 1))
    [ "$i" -le 600 ] || fail "timed out waiting for: $1"
    sleep 0.1
  done
}
# The feed offers v2.0 with the ASSETS (JSON objects, comma-separated) on a loopback HTTPS
# server for host, serving T/root, stopped when the script ends.
serve_feed() {
  mkdir -p "$T/root/repos/olvenhart/tastova/releases"
  printf '{"tag_name": "v2.0", "body": "**Neu**", "assets": [%s]}' "$1" \
    > "$T/root/repos/olvenhart/tastova/releases/latest"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$host" \
    -addext "subjectAltName=DNS:$host,IP:127.0.0.1" -keyout "$T/key.pem" -out "$T/cert.pem" 2>/dev/null
  /usr/bin/python3 "$support/https_server.py" "$T/cert.pem" "$T/key.pem" "$T/root" 443 > "$T/port" &
  server=$!
  trap 'kill $server 2>/dev/null || true' EXIT
  wait_for "[ -s $T/port ]"
}
