/*
 * Chooses the notice title and performs the fallback for insert and wrap when text cannot be
 * typed.
 */
#include "bridge/copyInstead.h"

#include "AppDelegate.h"

namespace bridge {

std::string notTrustedTitle() {
  return platform::Accessibility::shared().untrustedReason() + ", kopiert: ";
}

std::string reasonTitle(std::string title) {
  return platform::Accessibility::shared().reachesEveryApplication() ? title : kCannotTypeTitle;
}

void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text) {
  // Copied first, so the notice never precedes the text it announces.
  delegate.copy(text);
  delegate.toast(title, text);
}

}  // namespace bridge
