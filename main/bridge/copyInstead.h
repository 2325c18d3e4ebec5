#pragma once

#include <string>

class AppDelegate;

namespace bridge {

// A notice's title: "REASON, kopiert: ", with how to paste by hand where the desktop says.
std::string copiedTitle(const std::string& reason);
// There is no target to type into.
std::string noTargetTitle();
// What was typed before the keys stopped stays where it went; the rest is to be pasted.
std::string untypedRestTitle();
// The platform's reason why keys cannot be posted.
std::string notTrustedTitle();
// `title`, or the out-of-reach title on a desktop where missing trust or a missing target
// may only mean that the target's window is one we cannot reach: the user pastes by hand.
std::string reasonTitle(std::string title);

// What the user gets when `text` cannot be typed: the text on the pasteboard, to paste by
// hand, and the notice titled `title` in the page.
void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text);

}  // namespace bridge
