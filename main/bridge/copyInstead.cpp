/*
 * Words the notices for text that could not be typed, and copies that text before showing it under
 * such a title.
 */
#include "bridge/copyInstead.h"

#include "AppDelegate.h"

namespace bridge {

namespace {

// "COPIED: ", with how to paste by hand where the desktop says.
std::string withPasteKeys(const std::string& copied) {
  const std::string keys = platform::Accessibility::shared().pasteByHand();
  // For "X, kopiert", no hint gives "X, kopiert: " and a hint "H" gives "X, kopiert – H: ".
  return copied + (keys.empty() ? "" : " – " + keys) + ": ";
}

}  // namespace

std::string copiedTitle(const std::string& reason) { return withPasteKeys(reason + ", kopiert"); }

std::string noTargetTitle() { return copiedTitle("Kein Zielprogramm"); }

std::string untypedRestTitle() {
  // Bypasses copiedTitle, whose ", kopiert" would repeat what this sentence already says.
  return withPasteKeys("Nicht alles getippt, der Rest ist kopiert");
}

std::string notTrustedTitle() {
  return copiedTitle(platform::Accessibility::shared().untrustedReason());
}

std::string reasonTitle(std::string title) {
  return platform::Accessibility::shared().reachesEveryApplication()
             ? title
             : copiedTitle("Tippen hier nicht möglich");
}

void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text) {
  // Copied first, because the notice speaks of the copy as done.
  delegate.copy(text);
  delegate.toast(title, text);
}

}  // namespace bridge
