// Which layers a Wayland session gets.
#include "wayland/Session.h"

#include <gdk/gdk.h>
#include <gdk/gdkwayland.h>

#include <cstdlib>
#include <cstring>

#include "KeyboardEvents.h"
#include "Workspace.h"

namespace wayland {
namespace {

// Trusted where our keys reach every window, or where the other layer's reach Xwayland's.
class Accessibility : public platform::Accessibility {
 public:
  // `x11` must not be null: even where our keys reach every window, the settings and the texts
  // come from it.
  Accessibility(bool typesEverywhere, std::shared_ptr<platform::Accessibility> x11)
      : typesEverywhere_(typesEverywhere), x11_(std::move(x11)) {}
  bool isProcessTrusted() override { return typesEverywhere_ || x11_->isProcessTrusted(); }
  // Shows no prompt; it gives the same answer as the plain check.
  bool isProcessTrustedWithPrompt() override { return isProcessTrusted(); }
  // Stays false where only the other layer is trusted, as its keys do not reach native Wayland
  // windows.
  bool reachesEveryApplication() override { return typesEverywhere_; }
  platform::PermissionSettings permissionSettings() override { return x11_->permissionSettings(); }
  std::string untrustedReason() override { return x11_->untrustedReason(); }
  std::string pasteByHand() override { return x11_->pasteByHand(); }

 private:
  bool typesEverywhere_;
  std::shared_ptr<platform::Accessibility> x11_;
};

// A variable set to an empty string counts as unset.
bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

}  // namespace

bool isSession() {
  const char* type = std::getenv("XDG_SESSION_TYPE");
  const bool wayland = named("WAYLAND_DISPLAY") || (type && !std::strcmp(type, "wayland"));
  GdkDisplay* display = gdk_display_get_default();
  // The environment alone is not enough: GDK may run on Xwayland inside a Wayland session, and
  // then this is false. It is also false until GDK has opened its default display.
  return wayland && display && GDK_IS_WAYLAND_DISPLAY(display);
}

// GDK names our toplevels by the program's class.
Layers makeLayers(Layers x11, XwaylandReading reading,
                  std::shared_ptr<platform::Pasteboard> pasteboard,
                  std::shared_ptr<platform::SystemLog> log) {
  auto connection = Connection::open();
  auto toplevels = Toplevels::track(connection, gdk_get_program_class());
  // Typing needs both the toplevels and a virtual keyboard. If either is missing, `keyboard` is
  // null, and the X11 keyboard and workspace are handed on unchanged below.
  auto keyboard = toplevels ? VirtualKeyboard::create(connection, std::move(reading)) : nullptr;
  Layers layers;
  // Noted now, because `keyboard` is moved away further down.
  const bool typesEverywhere = keyboard != nullptr;
  layers.accessibility = std::make_shared<Accessibility>(typesEverywhere, x11.accessibility);
  if (!typesEverywhere) {
    layers.keyboardEvents = std::move(x11.keyboardEvents);
    layers.workspace = std::move(x11.workspace);
    return layers;
  }
  // The order of these arguments does not matter for `pasteboard`: std::move only passes a
  // reference here, and the pointer is taken inside make_shared, after watch() has received its
  // copy. The session, the keyboard and the workspace share one set of toplevels.
  layers.keyboardEvents = std::make_shared<Keyboard>(
      toplevels, std::make_unique<TypingSession>(connection, toplevels, std::move(keyboard), log),
      PrimarySelection::watch(connection, pasteboard), std::move(pasteboard), log);
  layers.workspace = makeWorkspace(std::move(toplevels), std::move(x11.workspace));
  return layers;
}

}  // namespace wayland
