#include "bridge/copyInstead.h"

#include "AppDelegate.h"

namespace bridge {

const char* reasonTitle(const char* title) {
  return platform::Accessibility::shared().reachesEveryApplication() ? title : kCannotTypeTitle;
}

void copyInstead(AppDelegate& delegate, const char* title, const std::string& text) {
  delegate.copy(text);
  delegate.toast(title, text);
}

}  // namespace bridge
