# "--type" types its text into the target, also handed to the instance already running; "--wrap"
# wraps the target's selection in brackets.
source "$(dirname "$0")/session.sh"

# Control characters other than Tab, line feed and carriage return have no key: they are left
# out, and standard error says which.
start_target
start_tastova --type $'ə \e„x“\x7f' 2> >(tee "$scratch/said" >&2)
wait_for "the typed text" grep -qF "ə „x“" "$received"
wait_for "the word about the controls left out" grep -qF \
  "Tastova: --type lässt 2 Steuerzeichen aus: U+001B, U+007F." "$scratch/said"
is_active "$target_window" || fail "typing moved the focus"

# While it runs, a later launch's switches are handed over and typed by the running instance.
: >"$received"
timeout 30 "$tastova" --type "zwei „y“" || fail "the handed-over --type exited with $?"
wait_for "the handed-over text" grep -qF "zwei „y“" "$received"
[ "$(own_panel && echo "$panel")" ] || fail "the running instance's palette is gone"
kill "$tastova_pid"; wait "$tastova_pid" 2>/dev/null || true

# With nothing selected the wrap types the opening bracket; the copy keystroke before it must
# not interrupt the terminal, or the bracket would never arrive.
: >"$received"
start_tastova --wrap
wait_for "the opening bracket" grep -qF "[" "$received"
echo "switches: passed"
