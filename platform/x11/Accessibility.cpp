// Posting keyboard events needs no permission on X11, only the XTest extension; a Wayland
// session without X11 offers no way to post them.
#include <X11/extensions/XTest.h>

#include "XDisplay.h"
#include "x11/Accessibility.h"

namespace x11 {
namespace {

bool xTestAvailable() {
  auto display = x11::openDisplay();
  int event = 0, error = 0, major = 0, minor = 0;
  return display && XTestQueryExtension(display.get(), &event, &error, &major, &minor);
}

class Accessibility : public platform::Accessibility {
 public:
  bool isProcessTrusted() override { return trusted_; }
  // There is nothing the user could grant: no prompt.
  bool isProcessTrustedWithPrompt() override { return trusted_; }

 private:
  bool trusted_ = xTestAvailable();
};

}  // namespace

std::shared_ptr<platform::Accessibility> makeAccessibility() {
  return std::make_shared<Accessibility>();
}

}  // namespace x11
