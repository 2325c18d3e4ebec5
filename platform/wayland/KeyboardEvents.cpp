// Keyboard events of the original keyboard, typed through our virtual keyboard into the
// toplevel of the target application, once the compositor has activated it.
#include "KeyboardEvents.h"

#include <optional>
#include <string>

#include "platform/PlainKeyboardEvent.h"
#include "platform/SystemLog.h"
#include "typing/Characters.h"
#include "typing/Terminals.h"

namespace wayland {
namespace {

using Event = platform::PlainKeyboardEvent;

std::optional<std::uint32_t> keyOf(platform::KeyCode code) {
  if (code == platform::kKeyCodeLeftArrow) return kLeftKey;
  if (code == platform::kKeyCodeC) return kCKey;
  return std::nullopt;
}

}  // namespace

Keyboard::Keyboard(std::shared_ptr<Toplevels> toplevels, std::unique_ptr<TypingSession> session,
                   std::unique_ptr<PrimarySelection> primary,
                   std::shared_ptr<platform::Pasteboard> pasteboard,
                   std::shared_ptr<platform::SystemLog> log)
    : pasteboard_(std::move(pasteboard)),
      log_(std::move(log)),
      toplevels_(std::move(toplevels)),
      session_(std::move(session)),
      primary_(std::move(primary)) {}

std::unique_ptr<platform::KeyboardEvent> Keyboard::createKeyboardEvent(platform::KeyCode code,
                                                                       bool keyDown) {
  return std::make_unique<Event>(code, keyDown);
}

void Keyboard::setUntypedHandler(UntypedHandler handler) {
  session_->onUntyped = std::move(handler);
}

// As on X11, a key-down posts the whole stroke and its key-up has nothing left to do. The keys
// are queued for the session, which sends them from the main loop once the target's toplevel is
// the activated one, and hands back what it could not type.
bool Keyboard::postToPid(platform::Pid pid, const platform::KeyboardEvent& posted) {
  const auto& event = static_cast<const Event&>(posted);
  auto app = toplevels_->application(pid);
  if (!app || app->isTerminated()) return false;
  if (!event.keyDown) return true;
  // In a terminal, Control+C interrupts the program running in it: its selection is read
  // instead, which is what the keystroke copies elsewhere.
  const bool copies =
      event.code == platform::kKeyCodeC && (event.flags & platform::kCommandFlag) && !event.units;
  if (copies && primary_ && typing::isTerminal({app->appId()})) {
    primary_->copyToClipboard();
    return true;
  }
  if (event.units) {
    auto characters = typing::characters(*event.units);
    if (characters.loneSurrogates)
      log_->log("Typing left out " + std::to_string(characters.loneSurrogates) +
                " lone surrogate(s) of a text");
    session_->type(pid, std::move(characters.text));
  } else if (auto key = keyOf(event.code)) {
    session_->tap(pid, *key, (event.flags & platform::kCommandFlag) != 0);
  }
  return true;
}

}  // namespace wayland
