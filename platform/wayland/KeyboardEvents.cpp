// Keyboard events of the original keyboard, typed through our virtual keyboard into the
// toplevel of the target application, once the compositor has activated it.
#include <optional>

#include "KeyboardEvents.h"
#include "platform/PlainKeyboardEvent.h"
#include "typing/Characters.h"

namespace wayland {
namespace {

using Event = platform::PlainKeyboardEvent;

std::optional<std::uint32_t> keyOf(platform::KeyCode code) {
  if (code == platform::kKeyCodeLeftArrow) return kLeftKey;
  if (code == platform::kKeyCodeC) return kCKey;
  return std::nullopt;
}

}  // namespace

Keyboard::Keyboard(std::shared_ptr<Toplevels> toplevels, std::unique_ptr<VirtualKeyboard> keyboard)
    : toplevels_(std::move(toplevels)), keyboard_(std::move(keyboard)) {}

std::unique_ptr<platform::KeyboardEvent> Keyboard::createKeyboardEvent(platform::KeyCode code,
                                                                       bool keyDown) {
  return std::make_unique<Event>(code, keyDown);
}

// As on X11, a key-down posts the whole stroke and its key-up has nothing left to do. Keys go
// to whatever has the keyboard: they wait until the target's toplevel is the activated one,
// and are not typed at all when it does not become so.
bool Keyboard::postToPid(platform::Pid pid, const platform::KeyboardEvent& posted) {
  const auto& event = static_cast<const Event&>(posted);
  auto app = toplevels_->application(pid);
  if (!app || app->isTerminated() || !toplevels_->activate(*app)) return false;
  if (!event.keyDown) return true;
  if (event.units)
    keyboard_->type(typing::characters(*event.units).text);
  else if (auto key = keyOf(event.code))
    keyboard_->tap(*key, (event.flags & platform::kCommandFlag) != 0);
  return true;
}

}  // namespace wayland
