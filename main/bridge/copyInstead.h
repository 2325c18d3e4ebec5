#pragma once

#include <string>

class AppDelegate;

namespace bridge {

inline constexpr const char* kNotTrustedTitle = "Bedienungshilfen fehlen, kopiert: ";
inline constexpr const char* kNoTargetTitle = "Kein Zielprogramm, kopiert: ";
// Where some windows are out of reach whatever the user grants: they paste by hand.
inline constexpr const char* kCannotTypeTitle =
    "Tippen hier nicht möglich, kopiert – mit Strg+V einfügen: ";

// `title`, or the out-of-reach title on a desktop where missing trust or a missing target
// may only mean that the target's window is one we cannot reach.
const char* reasonTitle(const char* title);

// What the user gets when `text` cannot be typed: the text on the pasteboard, to paste by
// hand, and the notice titled `title` in the page.
void copyInstead(AppDelegate& delegate, const char* title, const std::string& text);

}  // namespace bridge
