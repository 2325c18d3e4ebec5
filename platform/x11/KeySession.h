#pragma once

#include <X11/Xlib.h>
#include <glib.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "KeyboardMap.h"
#include "LingeringBindings.h"
#include "SpareKeys.h"
#include "TargetSync.h"
#include "platform/Types.h"

// One run of synthesized typing on the XTest device for one process, driven by the main loop:
// it waits for the process's window to hold the focus, then sends its keys in bursts, each
// once the target has read the last where it can say so, and never waits in a call. While
// it types, the modifiers the user holds and the locks (Caps Lock) are off, so that every key
// types its plain level; at its end the target catches up, spare codes get their empty
// mapping back (a while later for a target that cannot confirm it caught up) and the
// modifiers return. Once a target that confirms its reading stops reading (hung, or its
// window gone), nothing more is typed: its queued keys must read with the codes as they are.
namespace x11 {

class KeySession {
 public:
  // `ended` gets the text that was not typed (empty when all was), from the main loop; the
  // session may be dropped in it.
  using Ended = std::function<void(std::u32string untyped)>;
  KeySession(Display* display, platform::Pid pid, TargetSync& sync, LingeringBindings& lingering,
             std::function<void(const std::string&)> log, Ended ended);
  // Stops where it is: the codes and modifiers are the user's again at once.
  ~KeySession();
  KeySession(const KeySession&) = delete;
  KeySession& operator=(const KeySession&) = delete;

  platform::Pid pid() const { return pid_; }
  // Whether it has keys still to send.
  bool busy() const;
  // Types each character; one the keyboard cannot produce at all is left out. Consecutive
  // texts share bindings.
  void type(std::u32string_view text);
  // Presses the key of a keysym, the modifier keysyms held first; release() lets them go.
  void press(KeySym keysym, std::vector<KeySym> modifiers);
  void release();
  // The text not typed yet; the session types nothing more.
  std::u32string abandon();

 private:
  struct Step {
    enum class Kind { text, press, release } kind;
    std::u32string text;
    KeySym keysym = NoSymbol;
    std::vector<KeySym> modifiers;
  };

  void begin();
  void schedule();
  static gboolean onStep(gpointer self);
  void burst();
  // Types the next stretch of text; false when the target must catch up first.
  bool typeSome(Step& step, unsigned& presses);
  bool pressKey(const Step& step);
  void awaitTarget();
  void onTargetRead(Reading reading);
  void end();
  void stop(const std::string& why);
  std::u32string untyped() const;
  void restoreUserState();

  std::map<KeySym, KeyStroke> bindRound(const std::set<KeySym>& keysyms);
  void press(KeyCode code, bool down);
  void strike(const KeyStroke& stroke);
  void shift(bool down);
  void level3(bool down);
  // Presses or releases a modifier key that stays down across strokes.
  void hold(KeySym modifier, bool down, bool& held);
  void lockGroup(unsigned group);
  void releasePressed();

  Display* display_;
  platform::Pid pid_;
  TargetSync& sync_;
  LingeringBindings& lingering_;
  std::function<void(const std::string&)> log_;
  Ended ended_;

  std::deque<Step> steps_;
  std::size_t position_ = 0;  // in the first step's text
  std::size_t roundEnd_ = 0;  // where the bindings of the current round end
  std::map<KeySym, KeyStroke> round_;
  bool started_ = false;  // the target had the focus, the user's state is put aside
  bool waiting_ = false;  // for the focus or the target
  bool ending_ = false;
  bool over_ = false;
  guint step_ = 0;

  std::optional<Window> target_;  // the window active at the start
  bool confirms_ = false;
  KeyboardMap map_;
  std::unique_ptr<SpareKeys> spare_;
  std::vector<KeyCode> heldKeys_;
  std::vector<KeyCode> pressed_;  // by press(), modifiers first
  unsigned lockedModifiers_ = 0;
  unsigned lockedGroup_ = 0;
  unsigned groupAtStart_ = 0;
  unsigned group_ = 0;
  unsigned sincePause_ = 0;
  unsigned pressesSinceWait_ = 0;
  bool shiftDown_ = false;
  bool level3Down_ = false;
};

}  // namespace x11
