#include "bridge/copyInstead.h"

#include "AppDelegate.h"

namespace bridge {

std::string copiedTitle(const std::string& reason) {
  const std::string keys = platform::Accessibility::shared().pasteByHand();
  return reason + ", kopiert" + (keys.empty() ? "" : " – " + keys) + ": ";
}

std::string noTargetTitle() { return copiedTitle("Kein Zielprogramm"); }

std::string notTrustedTitle() {
  return copiedTitle(platform::Accessibility::shared().untrustedReason());
}

std::string reasonTitle(std::string title) {
  return platform::Accessibility::shared().reachesEveryApplication()
             ? title
             : copiedTitle("Tippen hier nicht möglich");
}

void copyInstead(AppDelegate& delegate, const std::string& title, const std::string& text) {
  delegate.copy(text);
  delegate.toast(title, text);
}

}  // namespace bridge
