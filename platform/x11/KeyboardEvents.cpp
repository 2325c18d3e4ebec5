// Keyboard events of the original keyboard, typed on this desktop through XTest.
#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <deque>
#include <optional>
#include <utility>

#include "KeyCodes.h"
#include "KeySession.h"
#include "LingeringBindings.h"
#include "SelectionReader.h"
#include "TargetSync.h"
#include "TerminalWindows.h"
#include "XDisplay.h"
#include "XEventSource.h"
#include "platform/Pasteboard.h"
#include "platform/PlainKeyboardEvent.h"
#include "platform/SystemLog.h"
#include "typing/Characters.h"
#include "x11/KeyboardEvents.h"
#include "x11/XProperties.h"

namespace x11 {
namespace {

using Event = platform::PlainKeyboardEvent;

// A window that can take the focus: managed, and shown.
bool hasViewableWindow(Display* display, platform::Pid pid) {
  auto window = x11::windowOfPid(display, pid);
  XWindowAttributes attributes{};
  return window && XGetWindowAttributes(display, *window, &attributes) &&
         attributes.map_state == IsViewable;
}

std::u16string utf16(std::u32string_view text) {
  std::u16string units;
  for (char32_t c : text) {
    if (c >= 0x10000) {
      units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      units += static_cast<char16_t>(c);
    }
  }
  return units;
}

// One session types at a time; events for another process wait their turn, in the order
// posted, as the clicks that made them came.
class Keyboard : public x11::KeyboardEvents {
 public:
  Keyboard(std::shared_ptr<platform::Pasteboard> pasteboard,
           std::shared_ptr<platform::SystemLog> log)
      : display_(x11::openDisplay()), pasteboard_(std::move(pasteboard)), log_(std::move(log)) {
    if (!display_) return;
    sync_.emplace(display_.get());
    watch_.emplace(display_.get(), [this](XEvent& event) { sync_->handle(event); });
  }
  // The process is ending: the user's keyboard map comes back at once, and what was not typed
  // is handed back.
  ~Keyboard() override {
    std::u32string rest = session_ ? session_->abandon() : std::u32string();
    session_.reset();
    for (const auto& [pid, event] : later_)
      if (event.keyDown && event.units) rest += typing::characters(*event.units).text;
    later_.clear();
    lingering_.restore();
    handBack(rest);
  }
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  std::unique_ptr<platform::KeyboardEvent> createKeyboardEvent(platform::KeyCode code,
                                                               bool keyDown) override {
    if (!display_) return nullptr;
    return std::make_unique<Event>(code, keyDown);
  }

  // X11 delivers key events to the focused window, not to a process: events for a process
  // without a window are refused, and those for one whose window does not get the focus are
  // handed back rather than typed into another one.
  bool postToPid(platform::Pid pid, const platform::KeyboardEvent& posted) override {
    const auto& event = static_cast<const Event&>(posted);
    if (!display_) return false;
    // In a terminal, Control+C interrupts the program running in it.
    if (event.code == platform::kKeyCodeC && (event.flags & platform::kCommandFlag) &&
        !event.units && isTerminalProcess(display_.get(), pid)) {
      if (event.keyDown) copyTerminalSelection();
      return true;
    }
    const bool continues = session_ && session_->pid() == pid && session_->busy();
    if (!continues && !hasViewableWindow(display_.get(), pid)) return false;
    if (!session_) session_ = startSession(pid);
    if (session_->pid() != pid || !later_.empty())
      later_.push_back({pid, event});
    else
      apply(event);
    return true;
  }

  void setUntypedHandler(UntypedHandler handler) override { untyped_ = std::move(handler); }

  // A session is dropped in its last call, once the user's state is back.
  bool typing() const override { return session_ || !later_.empty(); }

 private:
  std::unique_ptr<KeySession> startSession(platform::Pid pid) {
    return std::make_unique<KeySession>(
        display_.get(), pid, *sync_, lingering_,
        [log = log_](const std::string& line) { log->log(line); },
        [this](std::u32string rest) { ended(std::move(rest)); });
  }

  void apply(const Event& event) {
    if (event.units) {
      if (!event.keyDown) return;
      const typing::Characters characters = typing::characters(*event.units);
      if (characters.loneSurrogates)
        log_->log("Tastova: Ein einzelnes Surrogat im Text wird ausgelassen.");
      session_->type(characters.text);
    } else if (!event.keyDown) {
      session_->release();
    } else if (auto key = keyOf(event.code)) {
      session_->press(key->keysym, modifierKeysyms(event.flags));
    }
  }

  // From the session's last call: it may go now. The next process's events start the next,
  // before the handler may post more.
  void ended(std::u32string rest) {
    session_.reset();
    if (!later_.empty()) {
      session_ = startSession(later_.front().first);
      while (!later_.empty() && later_.front().first == session_->pid()) {
        apply(later_.front().second);
        later_.pop_front();
      }
    }
    handBack(rest);
  }

  void handBack(const std::u32string& rest) {
    if (!rest.empty() && untyped_) untyped_(utf16(rest));
  }

  // A terminal's selection is its PRIMARY selection; copying it is what the copy keystroke
  // would have done.
  void copyTerminalSelection() {
    Display* display = display_.get();
    x11::SelectionReader reader(display, XA_PRIMARY,
                                x11::SelectionReader::Clock::now() + kPatience);
    auto text = reader.convert(x11::atom(display, "UTF8_STRING"));
    if (text && !text->bytes.empty()) pasteboard_->setString(text->bytes);
  }

  static constexpr std::chrono::milliseconds kPatience{1000};
  x11::DisplayPtr display_;
  std::shared_ptr<platform::Pasteboard> pasteboard_;
  std::shared_ptr<platform::SystemLog> log_;
  std::optional<TargetSync> sync_;
  LingeringBindings lingering_;
  std::optional<EventWatch> watch_;
  UntypedHandler untyped_;
  std::unique_ptr<KeySession> session_;
  std::deque<std::pair<platform::Pid, Event>> later_;
};

}  // namespace

std::shared_ptr<KeyboardEvents> makeKeyboardEvents(std::shared_ptr<platform::Pasteboard> pasteboard,
                                                   std::shared_ptr<platform::SystemLog> log) {
  return std::make_shared<Keyboard>(std::move(pasteboard), std::move(log));
}

}  // namespace x11
