// Posting keyboard events needs no permission on X11, only the XTest extension; a Wayland
// session without X11 offers no way to post them.
#include <X11/extensions/XTest.h>

#include "XDisplay.h"
#include "posix/AccessibilitySettings.h"
#include "x11/Accessibility.h"

namespace x11 {
namespace {

bool xTestAvailable() {
  auto display = x11::openDisplay();
  int event = 0, error = 0, major = 0, minor = 0;
  return display && XTestQueryExtension(display.get(), &event, &error, &major, &minor);
}

const platform::Alert kNothingToGrant{
    "Keine Freigabe nötig",
    "Unter X11 tippt Tastova über die Erweiterung XTest des X-Servers. Dafür braucht es keine "
    "Freigabe in den Einstellungen.",
    {}};
// Names what is missing and where it is usually switched off, so the user can switch it on.
const platform::Alert kNoXTest{
    "Tastova kann hier keine Tasten senden",
    "Dem X-Server fehlt die Erweiterung XTest. Meist ist sie beim Start des Servers mit "
    "„-extension XTEST“ oder in der xorg.conf (Abschnitt „Extensions“, Option „XTEST“ "
    "„Disable“) abgeschaltet. Bis sie wieder an ist, legt Tastova die Zeichen in die "
    "Zwischenablage.",
    {}};

class Accessibility : public platform::Accessibility {
 public:
  bool isProcessTrusted() override { return trusted_; }
  // There is nothing the user could grant: no prompt.
  bool isProcessTrustedWithPrompt() override { return trusted_; }
  // The desktop's settings cannot give what X11 does not need or lacks: a note comes first.
  platform::PermissionSettings permissionSettings() override {
    return {.link = {},
            .program = posix::sessionAccessibilitySettings(),
            .note = trusted_ ? kNothingToGrant : kNoXTest};
  }
  std::string untrustedReason() override { return "XTest fehlt im X-Server"; }
  // Terminals leave Control+V to the program in them and paste with Shift as well.
  std::string pasteByHand() override {
    return "mit Strg+V einfügen, im Terminal mit Strg+Umschalt+V";
  }

 private:
  bool trusted_ = xTestAvailable();
};

}  // namespace

std::shared_ptr<platform::Accessibility> makeAccessibility() {
  return std::make_shared<Accessibility>();
}

}  // namespace x11
