# "--type" types its text into the target; "--wrap" wraps the target's selection in brackets.
source "$(dirname "$0")/session.sh"

# Control characters other than Tab, line feed and carriage return have no key: they are left
# out, and standard error says which.
start_target
start_tastova --type $'ə \e„x“\x7f' 2> >(tee "$scratch/said" >&2)
wait_for "the typed text" grep -qF "ə „x“" "$received"
wait_for "the word about the controls left out" grep -qF \
  "Tastova: --type lässt 2 Steuerzeichen aus: U+001B, U+007F." "$scratch/said"
is_active "$target_window" || fail "typing moved the focus"
kill "$tastova_pid"; wait "$tastova_pid" 2>/dev/null || true

# With nothing selected the wrap types the opening bracket; the copy keystroke before it must
# not interrupt the terminal, or the bracket would never arrive.
: >"$received"
start_tastova --wrap
wait_for "the opening bracket" grep -qF "[" "$received"
echo "switches: passed"
