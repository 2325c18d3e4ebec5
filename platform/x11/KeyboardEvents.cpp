// Keyboard events of the original keyboard, typed on this desktop through XTest.
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <glib.h>

#include <utility>

#include "KeyCodes.h"
#include "KeySession.h"
#include "SelectionReader.h"
#include "TargetSync.h"
#include "XDisplay.h"
#include "platform/PlainKeyboardEvent.h"
#include "typing/Characters.h"
#include "typing/Terminals.h"
#include "x11/KeyboardEvents.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

using Event = platform::PlainKeyboardEvent;

// In a terminal, Control+C interrupts the program running in it.
bool isTerminal(Display* display, platform::Pid pid) {
  auto window = x11::windowOfPid(display, pid);
  if (!window) return false;
  const std::vector<std::string> names = x11::windowClass(display, *window);
  return typing::isTerminal({names.begin(), names.end()});
}

class Keyboard : public platform::KeyboardEvents {
 public:
  Keyboard() : display_(x11::openDisplay()) {}
  ~Keyboard() override {
    if (idle_) g_source_remove(idle_);
    endSession();
    KeySession::restoreUnconfirmed();
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  std::unique_ptr<platform::KeyboardEvent> createKeyboardEvent(platform::KeyCode code,
                                                               bool keyDown) override {
    if (!display_) return nullptr;
    return std::make_unique<Event>(code, keyDown);
  }

  bool postToPid(platform::Pid pid, const platform::KeyboardEvent& posted) override {
    const auto& event = static_cast<const Event&>(posted);
    if (!display_) return false;
    if (event.code == platform::kKeyCodeC && (event.flags & platform::kCommandFlag) &&
        !event.units && isTerminal(display_.get(), pid)) {
      if (event.keyDown) copyTerminalSelection();
      return true;
    }
    if (!focused(pid)) return false;
    if (event.units) {
      if (event.keyDown) session().type(typing::characters(*event.units).text);
    } else if (!event.keyDown) {
      session().release();
    } else if (auto key = keyOf(event.code)) {
      session().press(key->keysym, modifierKeysyms(event.flags));
    }
    return true;
  }

  void setUntypedHandler(UntypedHandler handler) override { untyped_ = std::move(handler); }

 private:
  // X11 delivers key events to the focused window, not to a process: events for a process
  // whose window does not get the focus are dropped rather than typed into another one.
  bool focused(platform::Pid pid) {
    if (focusedPid_ == pid) return true;
    if (!waitForFocus(display_.get(), pid)) return false;
    session();
    focusedPid_ = pid;
    return true;
  }

  // The session lasts while the main loop is busy, so that one text's chunks share it; what
  // it holds back is typed when the loop goes idle.
  KeySession& session() {
    if (!session_) {
      session_ = std::make_unique<KeySession>(display_.get());
      idle_ = g_idle_add(endSessionAtIdle, this);
    }
    return *session_;
  }

  static gboolean endSessionAtIdle(gpointer data) {
    auto* self = static_cast<Keyboard*>(data);
    self->idle_ = 0;
    self->endSession();
    return G_SOURCE_REMOVE;
  }

  void endSession() {
    if (session_) session_->flush();
    session_.reset();
    focusedPid_ = 0;
  }

  // A terminal's selection is its PRIMARY selection; copying it is what the copy keystroke
  // would have done.
  void copyTerminalSelection() {
    Display* display = display_.get();
    x11::SelectionReader reader(display, XA_PRIMARY,
                                x11::SelectionReader::Clock::now() + kPatience);
    auto text = reader.convert(x11::atom(display, "UTF8_STRING"));
    if (text && !text->bytes.empty()) platform::Pasteboard::general().setString(text->bytes);
  }

  static constexpr std::chrono::milliseconds kPatience{1000};
  x11::DisplayPtr display_;
  UntypedHandler untyped_;
  std::unique_ptr<KeySession> session_;
  guint idle_ = 0;
  platform::Pid focusedPid_ = 0;
};

}  // namespace

std::shared_ptr<platform::KeyboardEvents> makeKeyboardEvents() {
  return std::make_shared<Keyboard>();
}

}  // namespace x11
