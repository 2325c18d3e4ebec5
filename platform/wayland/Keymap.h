#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The virtual keyboard's own keymap: nothing of the user's keymap is read or changed. Fixed
// keys for the keystrokes (Control, Left, C) and one plain key, on its first level, per keysym
// of the texts typed in this round.
namespace wayland {

// Linux input codes; the keymap's codes are these plus 8 (xkbCode).
inline constexpr std::uint32_t kControlKey = 29;
inline constexpr std::uint32_t kLeftKey = 105;
inline constexpr std::uint32_t kCKey = 46;
// A key without a symbol: pressing it makes the compositor hand our keymap to the target
// before any key that types.
inline constexpr std::uint32_t kSilentKey = 1;
// Another, whose press marks how far a target has read.
inline constexpr std::uint32_t kMarkKey = 2;
constexpr std::uint32_t xkbCode(std::uint32_t key) { return key + 8; }

struct Keymap {
  std::string text;                            // XKB text form
  std::map<xkb_keysym_t, std::uint32_t> keys;  // keysym to Linux input code
};

// How many keysyms of text fit into one keymap beside the fixed keys.
std::size_t keysPerRound();

// The text cut where a round's keymap would need more keys than it holds.
std::vector<std::u32string_view> rounds(std::u32string_view text);

// `kept` with keys for the keysyms it lacks, each of its own keys where it was: a target on
// Xwayland reads a key in the keymap it has fetched by then, which may be a later one. Those
// beyond keysPerRound() are left out.
Keymap withKeysyms(const Keymap& kept, const std::set<xkb_keysym_t>& keysyms);

}  // namespace wayland
