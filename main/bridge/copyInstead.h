#pragma once

#include <string>

class AppDelegate;

namespace bridge {

inline constexpr const char* kNoTargetTitle = "Kein Zielprogramm, kopiert: ";
// Where some windows are out of reach whatever the user grants: they paste by hand.
inline constexpr const char* kCannotTypeTitle =
    "Tippen hier nicht möglich, kopiert – mit Strg+V einfügen: ";

// What was typed before the keys stopped stays where it went; the rest is to be pasted.
inline constexpr const char* kUntypedRestTitle =
    "Nicht alles getippt, der Rest ist kopiert – mit Strg+V einfügen: ";

// The platform's reason why keys cannot be posted, as a notice's title.
std::string notTrustedTitle();
// `title`, or the out-of-reach title on a desktop where missing trust or a missing target
// may only mean that the target's window is one we cannot reach.
std::string reasonTitle(std::string title);

// What the user gets when `text` cannot be typed: the text on the pasteboard, to paste by
// hand, and the notice titled `title` in the page.
void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text);

}  // namespace bridge
