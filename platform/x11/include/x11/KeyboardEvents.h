#pragma once

#include <memory>

#include "platform/Platform.h"

namespace x11 {

// Typing here runs on the main loop after postToPid has returned; this says when it is over.
class KeyboardEvents : public platform::KeyboardEvents {
 public:
  // Whether something posted is still being typed or waits its turn. Once false, all of it was
  // typed or handed back, and the user's modifiers, locks, group and key map are back (but for
  // the codes kept bound a while for a target that may read its keys late).
  virtual bool typing() const = 0;
};

// Types into the focused window through XTest, from the main loop; a terminal's copy
// keystroke copies its PRIMARY selection into `pasteboard` instead of sending Control+C.
// What goes wrong is said in `log`. Without a display it posts nothing.
std::shared_ptr<KeyboardEvents> makeKeyboardEvents(std::shared_ptr<platform::Pasteboard> pasteboard,
                                                   std::shared_ptr<platform::SystemLog> log);

}  // namespace x11
