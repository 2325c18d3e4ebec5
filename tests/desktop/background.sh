# Where the page paints nothing, the palette shows its window's background (the light theme's
# near-white here), not black: the web view draws without compositing and must not wipe it.
source "$(dirname "$0")/session.sh"

start_tastova
wait_for "the page" page_drawn
read -r r g b < <(panel_pixel 2 "${first_entry[1]}")
[ "$r" -gt 200 ] && [ "$g" -gt 200 ] && [ "$b" -gt 200 ] ||
  fail "the margin beside the first entry is $r $g $b, not the window's light background"
echo "background: passed"
