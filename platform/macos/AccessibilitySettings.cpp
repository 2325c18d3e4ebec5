/*
 * Supplies a settings link alone: the program is left empty and the note absent.
 */
#include "macos/AccessibilitySettings.h"

namespace macos {

platform::PermissionSettings accessibilitySettings() {
  return {.link = "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility",
          .program = {},
          .note = std::nullopt};
}

}  // namespace macos
