#include "AppDelegate.h"

void AppDelegate::key(platform::KeyCode code, platform::Pid pid, platform::EventFlags flags) {
  auto& events = platform::KeyboardEvents::shared();
  for (const bool keyDown : {true, false}) {
    // An event the platform cannot create is skipped; its partner is still posted.
    if (auto event = events.createKeyboardEvent(code, keyDown)) {
      event->setFlags(flags);
      events.postToPid(pid, *event);
    }
  }
}
