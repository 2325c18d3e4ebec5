while kill -0 "$1" 2>/dev/null; do sleep 0.2; done
rm -rf "$2.alt"; [ -e "$2" ] && mv "$2" "$2.alt"
if /usr/bin/ditto "$3" "$2"; then rm -rf "$2.alt"; else rm -rf "$2"; [ -e "$2.alt" ] && mv "$2.alt" "$2"; fi
/usr/bin/open "$2"
rm -rf "$4"