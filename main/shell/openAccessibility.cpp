#include "AppDelegate.h"

namespace {

// The Accessibility list of the Privacy & Security settings; the desktop layer maps it.
constexpr const char* kAccessibilitySettings =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

}  // namespace

void AppDelegate::openAccessibility() {
  platform::Workspace::shared().openURL(kAccessibilitySettings);
}
