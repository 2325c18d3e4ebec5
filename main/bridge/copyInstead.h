#pragma once

#include <string>

class AppDelegate;

namespace bridge {

inline constexpr const char* kNotTrustedTitle = "Bedienungshilfen fehlen, kopiert: ";
inline constexpr const char* kNoTargetTitle = "Kein Zielprogramm, kopiert: ";

// What the user gets when `text` cannot be typed: the text on the pasteboard, to paste by
// hand, and the notice titled `title` in the page.
void copyInstead(AppDelegate& delegate, const char* title, const std::string& text);

}  // namespace bridge
