# On an X server without XTest nothing can be typed: the text goes to the clipboard, and the
# notice names what is missing, so the user knows what to switch on.
source "$(dirname "$0")/session.sh"

xdpyinfo -queryExtensions | grep -q XTEST && fail "the server still offers XTest"
# Watched from the start: the switch types 1.5 s after the launch and the notice lasts five
# seconds, which a watcher started once the palette shows could miss on a loaded machine.
"$tastova" --type "ə" &
tastova_pid=$!
started+=("$tastova_pid")
/usr/bin/python3 "$(dirname "$0")/page_notice.py" "$tastova_pid" 30 "XTest fehlt im X-Server, kopiert:" "ə" ||
  fail "no notice naming the missing XTest"
[ "$(xclip -selection clipboard -o)" = "ə" ] || fail "the text is not on the clipboard"
echo "no_xtest: passed"
