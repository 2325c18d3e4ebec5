#pragma once

#include <string>

class AppDelegate;

namespace bridge {

inline constexpr const char* kNoTargetTitle = "Kein Zielprogramm, kopiert: ";
// The platform's reason why keys cannot be posted, as a notice's title.
std::string notTrustedTitle();

// What the user gets when `text` cannot be typed: the text on the pasteboard, to paste by
// hand, and the notice titled `title` in the page.
void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text);

}  // namespace bridge
